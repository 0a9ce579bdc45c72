/*
 * Character attributes are read from the first selected character through SelectionFormat, or from
 * the document's default font and the editor's palette when the command has no selection. They are
 * written by merging a one-attribute format into the selection, or by changing that default font
 * or palette. Paragraph attributes are read from the first block the selection touches and written
 * by Change, which rewrites every touched block's format inside one edit block. Indents pass
 * between Qt's pixel margins and whole points through the RTF twip conversions, so values
 * round-trip as a loaded document holds them.
 */
#include "TextAttributes.h"

#include "Checked.h"
#include "Rtf.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <algorithm>

namespace {

// A size as the characters hold it: at most the largest a document keeps.
int HeldPoints(int Points)
{
    // This clamps from above only; SetSize turns away sizes of 0 or below before calling it.
    return std::min(Points, RtfMaxPoints);
}

QTextCharFormat SelectionFormat(QTextEdit* E)
{
    const QTextCursor cur = E->textCursor();
    if (!cur.hasSelection())
        return E->currentCharFormat();
    // A cursor reports the format of the character just before its position, so a one-character
    // selection from selectionStart yields the first selected character's format and not the one
    // before it.
    QTextCursor first(E->document());
    first.setPosition(cur.selectionStart());
    first.setPosition(cur.selectionStart() + 1, QTextCursor::KeepAnchor);
    return first.charFormat();
}

// The changes of the selected characters, one attribute each.
QTextCharFormat NameFormat(const QString& Name)
{
    QTextCharFormat f;
    f.setFontFamilies({Name});
    return f;
}

QTextCharFormat SizeFormat(int Points)
{
    QTextCharFormat f;
    f.setFontPointSize(Points);
    return f;
}

QTextCharFormat StyleFormat(unsigned Style)
{
    QTextCharFormat f;
    // Each style attribute is set whether its bit is on or off, so merging this clears the styles
    // left out of Style as well as setting those in it.
    f.setFontWeight(Style & fsBold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(Style & fsItalic);
    f.setFontUnderline(Style & fsUnderline);
    f.setFontStrikeOut(Style & fsStrikeOut);
    return f;
}

QTextCharFormat ColorFormat(const QColor& Color)
{
    QTextCharFormat f;
    f.setForeground(Color);
    return f;
}

unsigned StyleOf(const QFont& Font)
{
    return (Font.bold() ? fsBold : 0u) | (Font.italic() ? fsItalic : 0u) | (Font.underline() ? fsUnderline : 0u)
        | (Font.strikeOut() ? fsStrikeOut : 0u);
}

} // namespace

void TTextAttributes::MergeIntoSelection(const QTextCharFormat& Format)
{
    editor_->textCursor().mergeCharFormat(Format);
}

void TTextAttributes::ChangeDefaultFont(const std::function<void(QFont&)>& Change)
{
    QFont font = editor_->document()->defaultFont();
    Change(font);
    editor_->document()->setDefaultFont(font);
}

QString TTextAttributes::Name() const
{
    if (selection_) {
        const QTextCharFormat f = SelectionFormat(editor_);
        const QStringList families = f.fontFamilies().toStringList();
        // An empty family list or an empty first name falls back to the default font's family.
        if (!families.isEmpty() && !families.first().isEmpty())
            return families.first();
    }
    return editor_->document()->defaultFont().family();
}

void TTextAttributes::SetName(const QString& Name)
{
    if (selection_)
        MergeIntoSelection(NameFormat(Name));
    else
        ChangeDefaultFont([&](QFont& F) { F.setFamilies({Name}); });
}

int TTextAttributes::Size() const
{
    if (selection_) {
        const QTextCharFormat f = SelectionFormat(editor_);
        // Characters in the default size or in a pixel size hold no positive point size, so the
        // default font decides.
        if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
            return static_cast<int>(f.fontPointSize());
    }
    const QFont font = editor_->document()->defaultFont();
    if (font.pointSizeF() > 0)
        return static_cast<int>(font.pointSizeF());
    // A pixel-sized default font counts at 96 pixels per inch: 16 pixels gives 12 points.
    return MulDiv(font.pixelSize(), 72, 96);
}

void TTextAttributes::SetSize(int Points)
{
    if (Points <= 0)
        return;
    if (selection_)
        MergeIntoSelection(SizeFormat(HeldPoints(Points)));
    else
        ChangeDefaultFont([&](QFont& F) { F.setPointSize(HeldPoints(Points)); });
}

unsigned TTextAttributes::Style() const
{
    const QFont def = editor_->document()->defaultFont();
    bool bold = def.bold(), italic = def.italic(), underline = def.underline(), strikeOut = def.strikeOut();
    if (selection_) {
        const QTextCharFormat f = SelectionFormat(editor_);
        if (f.hasProperty(QTextFormat::FontWeight))
            bold = f.fontWeight() >= QFont::DemiBold;
        if (f.hasProperty(QTextFormat::FontItalic))
            italic = f.fontItalic();
        // Underline may be held as an underline style or as the older flag; either one overrides
        // the default.
        if (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
            underline = f.fontUnderline();
        if (f.hasProperty(QTextFormat::FontStrikeOut))
            strikeOut = f.fontStrikeOut();
    }
    return (bold ? fsBold : 0u) | (italic ? fsItalic : 0u) | (underline ? fsUnderline : 0u)
        | (strikeOut ? fsStrikeOut : 0u);
}

void TTextAttributes::SetStyle(unsigned Style)
{
    if (selection_)
        MergeIntoSelection(StyleFormat(Style));
    else
        ChangeDefaultFont([&](QFont& F) {
            F.setBold(Style & fsBold);
            F.setItalic(Style & fsItalic);
            F.setUnderline(Style & fsUnderline);
            F.setStrikeOut(Style & fsStrikeOut);
        });
}

QColor TTextAttributes::Color() const
{
    if (selection_) {
        const QTextCharFormat f = SelectionFormat(editor_);
        if (f.hasProperty(QTextFormat::ForegroundBrush))
            return f.foreground().color();
    }
    // Without a selection the colour is the palette's text colour, the same one SetColor changes.
    return editor_->palette().color(QPalette::Text);
}

void TTextAttributes::SetColor(const QColor& Color)
{
    if (selection_) {
        MergeIntoSelection(ColorFormat(Color));
    } else {
        QPalette pal = editor_->palette();
        pal.setColor(QPalette::Text, Color);
        editor_->setPalette(pal);
    }
}

QFont TTextAttributes::Font() const
{
    QFont font(Name());
    // Font sizes must be positive, so a size of 0 reported as whole points is raised to 1.
    font.setPointSize(std::max(1, Size()));
    const unsigned style = Style();
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
    return font;
}

void TTextAttributes::Assign(const QFont& Font, const QColor& Color)
{
    // Without a selection the four attributes change one after another, the colour through the
    // palette.
    if (!selection_) {
        SetName(Font.family());
        SetSize(Font.pointSize());
        SetStyle(StyleOf(Font));
        SetColor(Color);
        return;
    }
    QTextCharFormat f = NameFormat(Font.family());
    // A pixel-sized font reports a point size of -1, so the selection keeps its sizes.
    if (Font.pointSize() > 0)
        f.merge(SizeFormat(HeldPoints(Font.pointSize())));
    f.merge(StyleFormat(StyleOf(Font)));
    f.merge(ColorFormat(Color));
    // One merge of the combined format makes the four changes a single undo step.
    MergeIntoSelection(f);
}

// ---- paragraphs

namespace {

// Whole points of a length in pixels: the twips held, divided by 20 toward zero.
int Points(qreal Pixels)
{
    // Integer division truncates toward zero: -30 twips gives -1 point, not -2.
    return RtfTwipsFromPixels(Pixels) / 20;
}

qreal Pixels(int Points)
{
    // The product is formed in 64 bits, so it cannot wrap before CheckedInt32 sees it.
    return RtfPixelsFromTwips(CheckedInt32(Points * 20LL));
}

} // namespace

QTextBlock TParaAttributes::First() const
{
    // With no selection this is the caret's paragraph.
    return editor_->document()->findBlock(editor_->textCursor().selectionStart());
}

template <typename F>
void TParaAttributes::Change(F&& Change)
{
    const QTextCursor selection = editor_->textCursor();
    QTextDocument* doc = editor_->document();
    // A selection ending exactly at a paragraph's start still takes that paragraph in.
    const QTextBlock last = doc->findBlock(selection.selectionEnd());
    QTextCursor edit(doc);
    // The edit block groups every paragraph's change into one undo step.
    edit.beginEditBlock();
    for (QTextBlock b = First(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        Change(f);
        QTextCursor(b).setBlockFormat(f);
        if (b == last)
            break;
    }
    edit.endEditBlock();
}

int TParaAttributes::FirstIndent() const
{
    const QTextBlockFormat f = First().blockFormat();
    // Qt puts the first line at leftMargin plus textIndent, the indent being negative when
    // following lines stand further right.
    return Points(f.leftMargin() + f.textIndent());
}

// The following lines keep their offset from the first line.
void TParaAttributes::SetFirstIndent(int Points)
{
    const qreal first = Pixels(Points);
    // With textIndent -10 and 30 asked for, leftMargin becomes 40: first line at 30, following
    // lines still 10 further right.
    Change([first](QTextBlockFormat& F) { F.setLeftMargin(first - F.textIndent()); });
}

int TParaAttributes::LeftIndent() const
{
    // The following lines stand at leftMargin, so their offset from the first line is the negated
    // textIndent.
    return Points(-First().blockFormat().textIndent());
}

// The first line stays where it is.
void TParaAttributes::SetLeftIndent(int Points)
{
    const qreal offset = Pixels(Points);
    Change([offset](QTextBlockFormat& F) {
        // With leftMargin 40, textIndent -10 and an offset of 20, leftMargin becomes 50 and
        // textIndent -20: the first line stays at 30.
        F.setLeftMargin(F.leftMargin() + F.textIndent() + offset);
        F.setTextIndent(-offset);
    });
}

int TParaAttributes::RightIndent() const
{
    return Points(First().blockFormat().rightMargin());
}

void TParaAttributes::SetRightIndent(int Points)
{
    const qreal right = Pixels(Points);
    Change([right](QTextBlockFormat& F) { F.setRightMargin(right); });
}

int TParaAttributes::Alignment() const
{
    // Vertical flags are masked off; left, leading or no horizontal flag all report Left.
    switch (First().blockFormat().alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight:
        return int(TParaAlignment::Right);
    case Qt::AlignHCenter:
        return int(TParaAlignment::Center);
    case Qt::AlignJustify:
        return int(TParaAlignment::Justify);
    default:
        return int(TParaAlignment::Left);
    }
}

void TParaAttributes::SetAlignment(int Alignment)
{
    // Indexed by TParaAlignment value, so this order must follow the enum's.
    static constexpr Qt::Alignment Flags[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    if (Alignment < int(TParaAlignment::Left) || Alignment > int(TParaAlignment::Justify))
        throw ERangeError();
    Change([a = Flags[Alignment]](QTextBlockFormat& F) { F.setAlignment(a); });
}

bool TParaAttributes::Bullets() const
{
    const QTextList* list = First().textList();
    // Only a list whose format RtfIsBulletList accepts counts; numbered lists report false.
    return list && RtfIsBulletList(list->format());
}

void TParaAttributes::SetBullets(bool Bullets)
{
    if (Bullets) {
        // One bulleted list of the touched paragraphs, held as a loaded document holds it.
        editor_->textCursor().createList(RtfListFormat(true));
        return;
    }
    // Dropping the object index takes each paragraph out of its list while its text stays.
    Change([](QTextBlockFormat& F) { F.clearProperty(QTextFormat::ObjectIndex); });
}
