// The export of a page into a new document of the word processor, through its
// WordBasic object; and the command sequences the library's export shares.
#include "GrafExport.h"
#include "LemvGraf.h"

#include "Errors.h"
#include "InstallDir.h"
#include "NumFormat.h"
#include "Win1251.h"

#include <cmath>

namespace {

// Every font set in the document is Times New Roman; only the size varies.
const QString kTimes = QStringLiteral("Times New Roman");

// A command is called by its name, converted from Latin-1, with its arguments passed in order.
void Send(IAutomationObject& W, const char* Command, const QVariantList& Args = {})
{
    W.Call(QString::fromLatin1(Command), Args);
}

} // namespace

bool AskWordBasic8()
{
    // The answer decides in ExportToWord whether Word.Basic.8 or plain Word.Basic is created; the
    // text asks whether WinWord for Office 97 is installed.
    return AskRegistryKey(HKEY_LOCAL_MACHINE, "\\Software\\Classes\\Word.Basic.8",
                          Ansi("Установлен ли WinWord for Office 97?"));
}

void WordFont(IAutomationObject& W, int Points)
{
    Send(W, "Font", { kTimes, Points });
}

void WordInsert(IAutomationObject& W, const std::string& Text)
{
    Send(W, "Insert", { AnsiToQString(Text) });
}

void WordBreaks(IAutomationObject& W, int Count)
{
    for (int i = 0; i < Count; ++i)
        WordInsert(W, "\r");
}

void WordHeading(IAutomationObject& W, const std::string& Heading, const std::string& Title)
{
    // The heading is 20-point bold, then a tab, then the title in 16-point bold, then three
    // paragraph breaks.
    WordFont(W, 20);
    Send(W, "Bold");
    WordInsert(W, Heading);
    WordInsert(W, "\t");
    WordFont(W, 16);
    Send(W, "Bold");
    WordInsert(W, Title);
    WordBreaks(W, 3);
}

void WordPicture(IAutomationObject& W, const std::string& FileName)
{
    Send(W, "InsertPicture", { AnsiToQString(FileName) });
    WordBreaks(W, 3);
}

void WordTable(IAutomationObject& W, int Columns, const QVariant& Rows)
{
    // Only the column count and rows are given; MissingArg fills the other positions so the word
    // processor uses its own values for them.
    const QVariant m = MissingArg();
    Send(W, "TableInsertTable", { m, Columns, Rows, m, m, m, m });
    Send(W, "StartOfColumn");
}

void WordSaveAndClose(IAutomationObject& W, const std::string& FileName)
{
    const QVariant m = MissingArg();
    // The document is saved under WordDocumentName, with 0 as the second argument, and the word
    // processor is then closed.
    Send(W, "FileSaveAs", { AnsiToQString(WordDocumentName(FileName)), 0, m, m, m, m, m, m, m, m });
    Send(W, "AppClose");
}

std::string WordDocumentName(const std::string& FileName)
{
    // A dot counts as the extension only after the last separator: "a.b\x.CNF" gives "a.b\x.DOC",
    // and "a.b\x" gives "a.b\x.DOC" too.
    const size_t name = FileName.find_last_of("\\/:");
    const size_t dot = FileName.rfind('.');
    const bool hasExt = dot != std::string::npos && (name == std::string::npos || dot > name);
    return Cut255((hasExt ? FileName.substr(0, dot) : FileName) + ".DOC");
}

void TGrafForm::ExportToWord(TRecFileGraf* Page, const std::string& FileName)
{
    auto* page = dynamic_cast<TCurrentPage*>(Page);
    if (!page)
        return;
    // Released at the end, also when a command fails.
    const std::unique_ptr<IAutomationObject> word =
        CreateAutomationObject(AskWordBasic8() ? QStringLiteral("Word.Basic.8") : QStringLiteral("Word.Basic"));
    IAutomationObject& W = *word;
    Send(W, "AppShow");
    Send(W, "FileNew");
    const std::string full = Ansi("Фоносемантика текста (полный анализ) - ");
    // Without a Note the page gets a short heading, the picture at FileName and the full heading;
    // with a Note it gets the full heading and a two-column table of scale names and values.
    if (page->Note.empty()) {
        WordHeading(W, Ansi("Фоносемантика текста - "), page->Title);
        WordPicture(W, FileName);
        WordHeading(W, full, page->Title);
    } else {
        WordHeading(W, full, page->Title);
        WordTable(W, 2);
        for (int i = 0; i < page->ScaleList.Count(); ++i) {
            page->CurScaleItem = page->ScaleList.Objects(i);
            if (!page->CurScaleItem)
                throw Exception("В списке шкал нет значения");
            // Scale values at or above SignificantScore take colour 6 and the rest colour 1; each
            // entry fills two cells.
            Send(W, "CharColor", { page->CurScaleItem->Value >= SignificantScore ? 6 : 1 });
            WordInsert(W, page->CurScaleItem->Name);
            Send(W, "NextCell");
            WordInsert(W, FormatFixed(page->CurScaleItem->Value, 5, 2));
            Send(W, "NextCell");
        }
        Send(W, "EndOfDocument");
        WordBreaks(W, 3);
    }

    WordTable(W, 3);
    for (int i = 0; i < page->SoundList.Count(); ++i) {
        page->CurSoundItem = page->SoundList.Objects(i);
        if (!page->CurSoundItem)
            throw Exception("В списке звукобукв нет значения");
        // A sound with an absolute Z of 1 or more takes colour 9; NextCell is sent only between
        // entries, never after the last one.
        Send(W, "CharColor", { std::fabs(page->CurSoundItem->Z) >= 1.0 ? 9 : 1 });
        WordInsert(W, page->SoundList.Strings(i));
        if (i < page->SoundList.Count() - 1)
            Send(W, "NextCell");
    }
    Send(W, "EndOfDocument");

    // After the table come the sound total, syllables and high-share lines, then the two verdicts
    // on one line separated by a tab.
    WordInsert(W, "\t");
    WordBreaks(W, 2);
    WordInsert(W, page->SoundTotalLine);
    WordBreaks(W, 1);
    WordInsert(W, page->SyllablesLine);
    WordBreaks(W, 1);
    WordInsert(W, page->HighShareLine);
    WordBreaks(W, 3);
    WordInsert(W, page->CodingVerdict);
    WordInsert(W, "\t");
    WordInsert(W, page->RhythmVerdict);
    WordSaveAndClose(W, FileName);
}
