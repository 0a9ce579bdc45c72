/*
 * Installs a TBlockLayout on a document, numbering its list markers through RtfListItemText, and
 * returns that layout.
 */
#include "EditorLayout.h"

#include "BlockLayout.h"
#include "Rtf.h"

#include <QTextDocument>

TBlockLayout* UseEditorLayout(QTextDocument& Doc)
{
    auto* layout = new TBlockLayout(&Doc);
    layout->SetMarkerText([](const QTextListFormat& Format, int Index) { return RtfListItemText(Format, Index); });
    Doc.setDocumentLayout(layout);
    return layout;
}
