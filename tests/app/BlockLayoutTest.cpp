// The editor's document layout: the same lines and places as the text
// engine's own layout gives, heights that follow edits anywhere in a long
// document, hit tests at paragraph boundaries, list markers, a paragraph
// taller than the window, a document taller than 2^23 pixels and a letter
// under hundreds of thousands of accents.
#include "BlockLayout.h"
#include "EditorLayout.h"
#include "RichEdit.h"
#include "Rtf.h"

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr qreal kWidth = 400;

std::unique_ptr<QTextDocument> NewDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(12);
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    return doc;
}

// The document laid out by the editor's layout, whole.
TBlockLayout* LayOut(QTextDocument& Doc, qreal Width = kWidth)
{
    Doc.setPageSize(QSizeF(0, 0));
    TBlockLayout* layout = UseEditorLayout(Doc);
    Doc.setTextWidth(Width);
    layout->Complete();
    return layout;
}

QString Words(int N, int Seed)
{
    static const char* const kWords[] = {"звук", "слово", "смысл", "текст", "a", "впечатление", "ночь", "день"};
    QString s;
    for (int i = 0; i < N; ++i) {
        if (i > 0)
            s += u' ';
        s += QString::fromUtf8(kWords[(i * 7 + Seed) % 8]);
    }
    return s;
}

struct LayoutCase {
    const char* name;
    std::function<void(QTextCursor&)> build;
};

void Para(QTextCursor& C, const QString& Text, const QTextBlockFormat& Format = {}, const QTextCharFormat& Chars = {})
{
    if (C.position() > 0 || !C.block().text().isEmpty())
        C.insertBlock(Format, Chars);
    else
        C.setBlockFormat(Format);
    C.insertText(Text, Chars);
}

QTextBlockFormat Margins(qreal Top, qreal Bottom, qreal Left = 0, qreal Right = 0, qreal First = 0)
{
    QTextBlockFormat f;
    f.setTopMargin(Top);
    f.setBottomMargin(Bottom);
    f.setLeftMargin(Left);
    f.setRightMargin(Right);
    f.setTextIndent(First);
    return f;
}

const LayoutCase kCases[] = {
    {"ShortParagraphs", [](QTextCursor& c) { for (int i = 0; i < 20; ++i) Para(c, Words(i % 5, i)); }},
    {"WrappedParagraphs", [](QTextCursor& c) { for (int i = 0; i < 8; ++i) Para(c, Words(40 + i * 13, i)); }},
    {"MarginsCollapse",
     [](QTextCursor& c) {
         Para(c, Words(5, 1), Margins(30, 7));
         Para(c, Words(5, 2), Margins(3, 20));
         Para(c, Words(5, 3), Margins(12, 0));
         Para(c, QString(), Margins(8, 8));
         Para(c, Words(30, 4), Margins(0, 40));
     }},
    {"IndentsAndAlignment",
     [](QTextCursor& c) {
         Para(c, Words(30, 1), Margins(0, 0, 48, 24, 36));
         Para(c, Words(30, 2), Margins(0, 0, 96, 0, -48));
         QTextBlockFormat centred = Margins(0, 0, 10, 10);
         centred.setAlignment(Qt::AlignHCenter);
         Para(c, Words(25, 3), centred);
         QTextBlockFormat justified;
         justified.setAlignment(Qt::AlignJustify);
         Para(c, Words(45, 4), justified);
         QTextBlockFormat right;
         right.setAlignment(Qt::AlignRight);
         Para(c, Words(12, 5), right);
     }},
    {"FontsAndSizes",
     [](QTextCursor& c) {
         QTextCharFormat big, sans;
         big.setFontPointSize(28);
         sans.setFontFamilies({QStringLiteral("Liberation Sans")});
         sans.setFontPointSize(9);
         Para(c, Words(6, 1), {}, big);
         c.insertText(Words(20, 2), sans);
         Para(c, Words(25, 3), {}, sans);
         c.insertText(Words(3, 4), big);
     }},
    {"Lists",
     [](QTextCursor& c) {
         for (int i = 0; i < 6; ++i)
             Para(c, Words(3 + i * 4, i), Margins(0, 0, 48, 0, -24));
         QTextCursor first(c.document()->findBlockByNumber(0));
         first.createList(RtfListFormat(false));
         QTextList* list = first.currentList();
         for (int i = 1; i < 4; ++i)
             list->add(c.document()->findBlockByNumber(i));
         QTextCursor(c.document()->findBlockByNumber(4)).createList(RtfListFormat(true));
     }},
    {"LongWordAndLineBreaks",
     [](QTextCursor& c) {
         Para(c, QString(300, u'ж'));
         Para(c, Words(10, 1) + QChar::LineSeparator + Words(10, 2) + QChar::LineSeparator);
         Para(c, QStringLiteral("\t") + Words(8, 3));
     }},
    // Accents as text has them, a letter under 32 marks, and stacks taller
    // (of marks of one and of two units), which the layout shapes in pieces:
    // the lines stay the same. Each taller stack fits in its line even where
    // the font gives marks a width of their own: one wider than the line may
    // wrap between its pieces, where the engine lets it stand past the edge.
    {"CombiningMarks",
     [](QTextCursor& c) {
         // A variation selector of the supplement: a mark of two units that no
         // font draws, so it has no width anywhere.
         const QString acute(u'\u0301'), selector = QString::fromUcs4(U"\U000E0100");
         Para(c, (QStringLiteral("за") + acute + QStringLiteral("мок и замо") + acute + QStringLiteral("к ")).repeated(12));
         Para(c, Words(5, 1) + QStringLiteral(" ы") + QStringLiteral("\u0301\u0300\u0308\u0306").repeated(8) + u' ' +
                     Words(20, 2));
         Para(c, QStringLiteral("а") + acute.repeated(48) + u' ' + Words(30, 4));
         Para(c, QStringLiteral("о") + selector.repeated(40) + u' ' + Words(20, 5));
         Para(c, Words(8, 6) + QStringLiteral(" о") + acute.repeated(33));
     }},
};

class EditorLayoutGeometry : public ::testing::TestWithParam<LayoutCase> {};

// Every paragraph stands where the text engine's own layout puts it, with
// the same lines.
TEST_P(EditorLayoutGeometry, LinesAndPlacesAreTheTextEnginesOwn)
{
    auto doc = NewDocument();
    QTextCursor cursor(doc.get());
    GetParam().build(cursor);
    std::unique_ptr<QTextDocument> own(doc->clone());
    own->setDocumentMargin(0);
    own->setTextWidth(kWidth);
    TBlockLayout* layout = LayOut(*doc);

    ASSERT_EQ(doc->blockCount(), own->blockCount());
    for (QTextBlock a = doc->begin(), b = own->begin(); a.isValid(); a = a.next(), b = b.next()) {
        SCOPED_TRACE(a.blockNumber());
        const QRectF ra = layout->blockBoundingRect(a), rb = own->documentLayout()->blockBoundingRect(b);
        EXPECT_EQ(ra, rb);
        ASSERT_EQ(a.layout()->lineCount(), b.layout()->lineCount());
        for (int i = 0; i < a.layout()->lineCount(); ++i) {
            const QTextLine la = a.layout()->lineAt(i), lb = b.layout()->lineAt(i);
            EXPECT_EQ(la.position(), lb.position()) << "line " << i;
            EXPECT_EQ(la.textStart(), lb.textStart()) << "line " << i;
            EXPECT_EQ(la.textLength(), lb.textLength()) << "line " << i;
        }
    }
    EXPECT_EQ(layout->documentSize(), own->documentLayout()->documentSize());
}

INSTANTIATE_TEST_SUITE_P(Documents, EditorLayoutGeometry, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A document longer than what is laid out at once: lines of a few words, some
// paragraphs wrapping.
std::unique_ptr<QTextDocument> LongDocument(int Lines)
{
    auto doc = NewDocument();
    QString text;
    for (int i = 0; i < Lines; ++i)
        text += Words(i % 97 == 0 ? 60 : 1 + i % 6, i) + u'\n';
    doc->setPlainText(text);
    return doc;
}

// The tops of every paragraph, as the layout places them.
std::vector<qreal> Tops(QTextDocument& Doc)
{
    std::vector<qreal> tops;
    for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next())
        tops.push_back(Doc.documentLayout()->blockBoundingRect(b).top());
    return tops;
}

// After each edit the places and the size are those of a layout made afresh
// for the edited text.
TEST(EditorLayoutEdits, HeightsFollowEditsInTheMiddleOfALongDocument)
{
    struct {
        const char* Name;
        std::function<void(QTextCursor&)> Edit;
    } edits[] = {
        {"break in the middle", [](QTextCursor& c) { c.insertBlock(); }},
        {"a paragraph grows to lines", [](QTextCursor& c) { c.insertText(Words(80, 3)); }},
        {"margins change", [](QTextCursor& c) { c.setBlockFormat(Margins(25, 15, 30)); }},
        {"deleted across many paragraphs",
         [](QTextCursor& c) {
             c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 3000);
             c.removeSelectedText();
         }},
        {"pasted many paragraphs",
         [](QTextCursor& c) {
             QString many;
             for (int i = 0; i < 2000; ++i)
                 many += Words(3, i) + u'\n';
             c.insertText(many);
         }},
        {"last paragraph emptied",
         [](QTextCursor& c) {
             c.movePosition(QTextCursor::End);
             c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
             c.removeSelectedText();
         }},
    };
    auto doc = LongDocument(20000);
    ASSERT_GT(doc->characterCount(), TBlockLayout::SyncLength);
    TBlockLayout* layout = LayOut(*doc);
    for (const auto& e : edits) {
        SCOPED_TRACE(e.Name);
        QTextCursor c(doc->findBlockByNumber(doc->blockCount() / 2));
        c.movePosition(QTextCursor::EndOfWord);
        e.Edit(c);
        layout->Complete();
        std::unique_ptr<QTextDocument> fresh(doc->clone());
        TBlockLayout* again = LayOut(*fresh);
        EXPECT_EQ(Tops(*doc), Tops(*fresh));
        EXPECT_EQ(layout->documentSize(), again->documentSize());
        int64_t lines = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            lines += b.layout()->lineCount();
        EXPECT_EQ(layout->FirstLineOf(doc->lastBlock()) + doc->lastBlock().layout()->lineCount(), lines);
    }
}

// A paragraph of many lines keeps its bounds from its layout on; they follow
// every edit and width, and go to no other paragraph.
TEST(EditorLayoutEdits, BoundsOfAParagraphOfManyLinesFollowEdits)
{
    const auto expectBounds = [](TBlockLayout& Layout, const QTextDocument& Doc) {
        for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next()) {
            const QRectF kept = Layout.blockBoundingRect(b);
            QRectF own = b.layout()->boundingRect();
            own.moveTopLeft(b.layout()->position());
            EXPECT_EQ(kept, own) << b.blockNumber();
        }
    };
    struct {
        const char* Name;
        std::function<void(QTextDocument&)> Edit;
    } edits[] = {
        {"longer", [](QTextDocument& d) { QTextCursor(d.findBlockByNumber(1)).insertText(Words(3000, 5)); }},
        {"cut to a few lines",
         [](QTextDocument& d) {
             QTextCursor c(d.findBlockByNumber(1));
             c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
             c.removeSelectedText();
             c.insertText(Words(30, 1));
         }},
        {"many lines again, then removed with the paragraph before",
         [](QTextDocument& d) {
             QTextCursor c(d.findBlockByNumber(1));
             c.insertText(Words(6000, 2));
             c.movePosition(QTextCursor::Start);
             c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
             c.removeSelectedText();
             c.insertText(Words(40, 4));
         }},
        {"a paragraph of many lines pasted", [](QTextDocument& d) { QTextCursor(&d).insertText(Words(5000, 3) + u'\n'); }},
        {"narrower", [](QTextDocument& d) { d.setTextWidth(kWidth / 2); }},
    };
    auto doc = NewDocument();
    doc->setPlainText(Words(20, 0) + u'\n' + Words(6000, 1) + u'\n' + Words(20, 2));
    TBlockLayout* layout = LayOut(*doc);
    ASSERT_GT(doc->findBlockByNumber(1).layout()->lineCount(), 256);
    expectBounds(*layout, *doc);
    for (const auto& e : edits) {
        SCOPED_TRACE(e.Name);
        e.Edit(*doc);
        layout->Complete();
        expectBounds(*layout, *doc);
    }
}

// Before the layout has reached a paragraph, asking for it lays it out and
// places it below the estimated ones; the rest follows between events.
TEST(EditorLayoutEdits, AParagraphFarDownIsLaidOutWhenAskedFor)
{
    auto doc = LongDocument(20000);
    doc->setPageSize(QSizeF(0, 0));
    TBlockLayout* layout = UseEditorLayout(*doc);
    doc->setTextWidth(kWidth);
    EXPECT_FALSE(layout->IsComplete());
    const QTextBlock last = doc->lastBlock();
    const QRectF rect = layout->blockBoundingRect(last);
    EXPECT_GT(last.layout()->lineCount(), 0);
    EXPECT_GT(rect.top(), 0);
    EXPECT_EQ(layout->hitTest(QPointF(1, rect.center().y()), Qt::FuzzyHit), last.position());
    layout->Complete();
    EXPECT_TRUE(layout->IsComplete());
    EXPECT_EQ(layout->blockBoundingRect(last).bottom(), layout->documentSize().height());
}

// A point on a paragraph's first or last line, in the space above a
// paragraph (which belongs to it), left or right of the text, above or below all of it.
TEST(EditorLayoutHits, PointsAtParagraphBoundariesFindTheirPositions)
{
    auto doc = NewDocument();
    QTextCursor c(doc.get());
    Para(c, Words(40, 1), Margins(0, 20));
    Para(c, Words(3, 2), Margins(10, 0, 30));
    Para(c, QString(), Margins(0, 0));
    TBlockLayout* layout = LayOut(*doc);
    const QTextBlock first = doc->begin(), second = first.next(), third = second.next();
    const QRectF r1 = layout->blockBoundingRect(first), r2 = layout->blockBoundingRect(second);
    const QTextLine lastOfFirst = first.layout()->lineAt(first.layout()->lineCount() - 1);
    struct {
        const char* Name;
        QPointF Point;
        int Fuzzy, Exact;
    } cases[] = {
        {"start of the first line", {0.5, 2}, 0, 0},
        {"left of an indented line", {5, r2.top() + 2}, second.position(), -1},
        {"right of the last line of a paragraph", {kWidth - 1, r1.top() + lastOfFirst.y() + 2},
         first.position() + first.length() - 1, -1},
        {"in the space above a paragraph", {31, r1.bottom() + 5}, second.position(), -1},
        {"start of the second paragraph", {30.5, r2.top() + 2}, second.position(), second.position()},
        {"the empty last paragraph", {200, layout->blockBoundingRect(third).center().y()}, third.position(), -1},
        {"above everything", {50, -30}, first.layout()->lineAt(0).xToCursor(50), -1},
        {"below everything", {50, layout->documentSize().height() + 100}, third.position(), -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        EXPECT_EQ(layout->hitTest(k.Point, Qt::FuzzyHit), k.Fuzzy);
        EXPECT_EQ(layout->hitTest(k.Point, Qt::ExactHit), k.Exact);
    }
}

// The caret's rectangle at the end of one paragraph and the start of the next
// is on their own lines, as the editor asks for it through the block's place.
TEST(EditorLayoutHits, CaretAtBoundariesStandsOnItsOwnLine)
{
    auto doc = LongDocument(100);
    TBlockLayout* layout = LayOut(*doc);
    for (int n : {0, 1, 50, 99}) {
        SCOPED_TRACE(n);
        const QTextBlock b = doc->findBlockByNumber(n);
        const QRectF rect = layout->blockBoundingRect(b);
        const QTextLine firstLine = b.layout()->lineForTextPosition(0);
        const QTextLine lastLine = b.layout()->lineForTextPosition(b.length() - 1);
        EXPECT_EQ(rect.top() + firstLine.y(), b.layout()->position().y());
        EXPECT_LE(rect.top() + lastLine.y() + lastLine.height(), rect.bottom());
        if (b.next().isValid()) {
            EXPECT_GE(layout->blockBoundingRect(b.next()).top(), rect.bottom());
        }
    }
}

// Markers are numbered from the list's start, each item by its own place in
// its list, also with an item of another list between.
TEST(EditorLayoutLists, MarkersNumberEachItemInItsList)
{
    auto doc = NewDocument();
    QTextCursor c(doc.get());
    for (int i = 0; i < 7; ++i)
        Para(c, Words(3, i), Margins(0, 0, 48, 0, -24));
    QTextListFormat numbered = RtfListFormat(false);
    RtfSetListStart(numbered, 5);
    QTextCursor(doc->findBlockByNumber(0)).createList(numbered);
    QTextList* list = doc->begin().textList();
    for (int i : {1, 3, 4, 6})
        list->add(doc->findBlockByNumber(i));
    QTextListFormat roman = RtfListFormat(false);
    roman.setStyle(QTextListFormat::ListUpperRoman);
    QTextCursor(doc->findBlockByNumber(2)).createList(roman);

    TBlockLayout* layout = LayOut(*doc);
    QStringList drawn;
    layout->SetMarkerText([&](const QTextListFormat& Format, int Index) {
        drawn << RtfListItemText(Format, Index);
        return drawn.back();
    });
    for (int i : {0, 1, 3, 4, 6})
        EXPECT_EQ(ListItemIndex(*list, doc->findBlockByNumber(i)), QList<int>({0, 1, 3, 4, 6}).indexOf(i));
    EXPECT_EQ(ListItemIndex(*list, doc->findBlockByNumber(2)), -1);
    EXPECT_EQ(ListItemIndex(*list, doc->findBlockByNumber(5)), -1);

    QImage image(int(kWidth), int(layout->documentSize().height()) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    layout->draw(&painter, context);
    painter.end();
    EXPECT_EQ(drawn, (QStringList {"5.", "6.", "I.", "7.", "8.", "9."}));
    // A marker stands left of its text, in the indent.
    const QRect ink = [&] {
        QRect r;
        const int y0 = int(layout->blockBoundingRect(doc->begin()).top()), y1 = int(layout->blockBoundingRect(doc->begin()).bottom());
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < int(doc->begin().layout()->lineAt(0).x()); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    r |= QRect(x, y, 1, 1);
        return r;
    }();
    EXPECT_FALSE(ink.isEmpty());
}

// A list of 1,000 items, read in pieces, between two paragraphs: item k
// (from 1) is block k.
std::unique_ptr<QTextDocument> LongList(int Start)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat" + QByteArray::number(Start)
        + "}\\listid20}}{\\*\\listoverridetable{\\listoverride\\listid20\\ls2}}\\pard before\\par ";
    for (int i = 1; i <= 1000; ++i)
        rtf += "\\pard\\ls2 item " + QByteArray::number(i) + "\\par ";
    rtf += "\\pard after\\par}";
    auto doc = NewDocument();
    EXPECT_EQ(ReadRtf(rtf, *doc), RtfLoad::Loaded);
    return doc;
}

// The markers a recount of the document gives: the items of each list, or of
// each chain of pieces, numbered in document order from the list's start.
QStringList Recount(const QTextDocument& Doc)
{
    std::map<std::pair<int, const QTextList*>, int> counted;
    QStringList markers;
    for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next()) {
        const QTextList* list = b.textList();
        if (!list || RtfIsBulletList(list->format())) {
            markers << QString();
            continue;
        }
        const int chain = ListChain(list->format());
        const int index = counted[{chain, chain != 0 ? nullptr : list}]++;
        markers << RtfListItemText(list->format(), index);
    }
    return markers;
}

// The first paragraph whose drawn marker differs from the recount's, or "".
std::string Mismatch(const TBlockLayout& Layout, const QTextDocument& Doc)
{
    const QStringList counted = Recount(Doc);
    int n = 0;
    for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next(), ++n)
        if (const QString shown = Layout.MarkerText(b); shown != counted[n])
            return QStringLiteral("paragraph %1: %2 drawn, %3 counted").arg(n).arg(shown, counted[n]).toStdString();
    return {};
}

// The cursor's selection from the end of block From to the end of block To:
// removing it removes the blocks after From up to To.
QTextCursor Blocks(QTextDocument& Doc, int From, int To)
{
    QTextCursor c(&Doc);
    c.setPosition(Doc.findBlockByNumber(From).position() + Doc.findBlockByNumber(From).length() - 1);
    c.setPosition(Doc.findBlockByNumber(To).position() + Doc.findBlockByNumber(To).length() - 1,
                  QTextCursor::KeepAnchor);
    return c;
}

void EnterAfter(QTextDocument& Doc, int Block, const QString& Text)
{
    QTextCursor c(Doc.findBlockByNumber(Block));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertBlock();
    c.insertText(Text);
}

// A list read in pieces numbers on across them after every edit: what the
// layout draws is what a recount of the items gives.
TEST(EditorLayoutLists, PiecesOfALongListNumberOnAfterEdits)
{
    using TStep = std::function<void(QTextDocument&)>;
    const TStep undo = [](QTextDocument& d) { d.undo(); };
    const TStep redo = [](QTextDocument& d) { d.redo(); };
    const struct {
        const char* name;
        std::vector<TStep> steps;
    } cases[] = {
        {"an item added in the first piece", {[](QTextDocument& d) { EnterAfter(d, 10, "new"); }, undo, redo}},
        {"an item removed from the first piece", {[](QTextDocument& d) { Blocks(d, 99, 100).removeSelectedText(); }, undo}},
        {"items typed after a piece's last item",
         {[](QTextDocument& d) { EnterAfter(d, 256, "new"); }, [](QTextDocument& d) { EnterAfter(d, 257, "newer"); }}},
        {"every item of a piece deleted", {[](QTextDocument& d) { Blocks(d, 256, 512).removeSelectedText(); }, undo, redo}},
        {"deleted across many items",
         {[](QTextDocument& d) {
              QTextCursor c(d.findBlockByNumber(200));
              c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
              c.setPosition(d.findBlockByNumber(600).position() + 2, QTextCursor::KeepAnchor);
              c.removeSelectedText();
          },
          undo}},
        {"Enter ending the list in an earlier piece",
         {[](QTextDocument& d) { EnterAfter(d, 300, QString()); },
          [](QTextDocument& d) { d.findBlockByNumber(301).textList()->remove(d.findBlockByNumber(301)); }, undo}},
        {"the first item leaves the list",
         {[](QTextDocument& d) { d.findBlockByNumber(1).textList()->remove(d.findBlockByNumber(1)); }}},
        {"an item of the first piece joins the second",
         {[](QTextDocument& d) { d.findBlockByNumber(300).textList()->add(d.findBlockByNumber(100)); },
          [](QTextDocument& d) { Blocks(d, 49, 50).removeSelectedText(); }}},
        {"the whole list deleted", {[](QTextDocument& d) { Blocks(d, 0, 1000).removeSelectedText(); }, undo}},
        {"letters typed in items of three pieces, then an item leaves its list",
         {[](QTextDocument& d) { QTextCursor(d.findBlockByNumber(10)).insertText("ж"); },
          [](QTextDocument& d) { QTextCursor(d.findBlockByNumber(300)).insertText("ж"); },
          [](QTextDocument& d) { QTextCursor(d.findBlockByNumber(900)).deleteChar(); }, undo,
          [](QTextDocument& d) { d.findBlockByNumber(600).textList()->remove(d.findBlockByNumber(600)); },
          [](QTextDocument& d) { QTextCursor(d.findBlockByNumber(700)).insertText("ж"); }, undo, undo}},
        {"a paragraph before the list joins a later piece",
         {[](QTextDocument& d) { QTextCursor(d.findBlockByNumber(0)).insertText("ж"); },
          [](QTextDocument& d) { d.findBlockByNumber(300).textList()->add(d.findBlockByNumber(0)); }, undo}},
        {"an item made a list of its own in the chain",
         {[](QTextDocument& d) { QTextCursor(d.findBlockByNumber(500)).insertText("ж"); },
          [](QTextDocument& d) {
              QTextCursor c(d.findBlockByNumber(500));
              c.createList(d.findBlockByNumber(500).textList()->format());
          },
          [](QTextDocument& d) { QTextCursor(d.findBlockByNumber(700)).insertText("ж"); }, undo}},
        {"the paragraph before the list made a piece of one item, then taken out of it",
         {[](QTextDocument& d) { QTextCursor(d.findBlockByNumber(0)).createList(d.findBlockByNumber(1).textList()->format()); },
          [](QTextDocument& d) { QTextCursor(d.findBlockByNumber(700)).insertText("ж"); },
          [](QTextDocument& d) { d.findBlockByNumber(0).textList()->remove(d.findBlockByNumber(0)); },
          [](QTextDocument& d) { QTextCursor(d.findBlockByNumber(700)).insertText("ж"); }, undo, undo}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = LongList(5);
        TBlockLayout* layout = LayOut(*doc);
        ASSERT_NE(doc->findBlockByNumber(256).textList(), doc->findBlockByNumber(257).textList()) << "read in pieces";
        EXPECT_EQ(layout->MarkerText(doc->findBlockByNumber(257)), QStringLiteral("261."));
        EXPECT_EQ(layout->MarkerText(doc->findBlockByNumber(1000)), QStringLiteral("1004."));
        EXPECT_EQ(Mismatch(*layout, *doc), "");
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            c.steps[i](*doc);
            EXPECT_EQ(Mismatch(*layout, *doc), "");
        }
    }
}

// The markers drawn across a piece's edge are those of the whole list.
TEST(EditorLayoutLists, MarkersDrawnAcrossAPieceEdgeCountOn)
{
    auto doc = LongList(1);
    TBlockLayout* layout = LayOut(*doc);
    Blocks(*doc, 9, 10).removeSelectedText();
    QStringList drawn;
    layout->SetMarkerText([&](const QTextListFormat& Format, int Index) {
        drawn << RtfListItemText(Format, Index);
        return drawn.back();
    });
    const qreal top = layout->blockBoundingRect(doc->findBlockByNumber(254)).top();
    const qreal bottom = layout->blockBoundingRect(doc->findBlockByNumber(257)).bottom();
    QImage image(int(kWidth), int(bottom - top) + 1, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.translate(0, -top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, top + 1, kWidth, bottom - top - 2);
    layout->draw(&painter, context);
    painter.end();
    EXPECT_EQ(drawn, (QStringList {"254.", "255.", "256.", "257."}));
}

// A copy that the text engine's own layout prints shows the same numbers.
TEST(EditorLayoutLists, PrintedCopyOfALongListNumbersOn)
{
    for (const bool interleaved : {false, true}) {
        SCOPED_TRACE(interleaved);
        auto doc = LongList(1);
        Blocks(*doc, 99, 100).removeSelectedText();
        if (interleaved)
            doc->findBlockByNumber(600).textList()->add(doc->findBlockByNumber(300));
        std::unique_ptr<QTextDocument> copy(doc->clone());
        JoinListPiecesForOwnLayout(*copy);
        QStringList printed;
        for (QTextBlock b = copy->begin(); b.isValid(); b = b.next())
            printed << (b.textList() ? b.textList()->itemText(b) : QString());
        EXPECT_EQ(printed, Recount(*doc));
        EXPECT_EQ(printed[999], QStringLiteral("999."));
    }
}

// Items copied across a piece's edge and pasted number on as one list, as
// the editor showed them, in its HTML as in its ODF.
TEST(EditorLayoutLists, ItemsCopiedAcrossAPieceEdgeNumberOnWherePasted)
{
    struct TCopyingEdit : TRichEdit {
        using TRichEdit::createMimeDataFromSelection;
    } editor;
    editor.SetDocument(LongList(1));
    QTextDocument& doc = *editor.document();
    QTextCursor c(doc.findBlockByNumber(60));
    c.setPosition(doc.findBlockByNumber(70).position() + 2, QTextCursor::KeepAnchor);
    editor.setTextCursor(c);
    const std::unique_ptr<QMimeData> data(editor.createMimeDataFromSelection());
    EXPECT_TRUE(data->text().trimmed().startsWith(QStringLiteral("item 60")));
    EXPECT_FALSE(data->data(QStringLiteral("application/vnd.oasis.opendocument.text")).isEmpty());

    auto pasted = NewDocument();
    QTextCursor(pasted.get()).insertFragment(QTextDocumentFragment::fromHtml(data->html()));
    const TBlockLayout* layout = LayOut(*pasted);
    QStringList markers;
    for (QTextBlock b = pasted->begin(); b.isValid(); b = b.next())
        markers << layout->MarkerText(b);
    QStringList expected {QString()}; // the empty document's paragraph
    for (int i = 1; i <= 11; ++i)
        expected << QString::number(i) + u'.';
    EXPECT_EQ(markers, expected);
}

// A paragraph of hundreds of lines in a window of a few: a hit in its middle
// finds the line there, and painting a band in its middle finds it.
TEST(EditorLayoutTall, AParagraphTallerThanTheWindowIsFoundInItsMiddle)
{
    auto doc = NewDocument();
    QTextCursor c(doc.get());
    Para(c, Words(3, 1));
    Para(c, Words(3000, 2));
    Para(c, Words(3, 3));
    TBlockLayout* layout = LayOut(*doc);
    const QTextBlock tall = doc->begin().next();
    const QRectF rect = layout->blockBoundingRect(tall);
    ASSERT_GT(tall.layout()->lineCount(), 100);
    const QTextLine middle = tall.layout()->lineAt(tall.layout()->lineCount() / 2);
    const int at = layout->hitTest(QPointF(1, rect.top() + middle.y() + 1), Qt::FuzzyHit);
    EXPECT_EQ(at, tall.position() + middle.textStart());

    QImage band(int(kWidth), 60, QImage::Format_RGB32);
    band.fill(Qt::white);
    QPainter painter(&band);
    painter.translate(0, -(rect.top() + middle.y()));
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, rect.top() + middle.y(), kWidth, 60);
    layout->draw(&painter, context);
    painter.end();
    int ink = 0;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            ink += band.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 100);
}

// One letter under 300,000 accents between words, as the editor shows it:
// shaped in pieces of a few dozen marks, the text and its format as they
// were, the caret stepping over the letter with its accents at once, Ctrl+End
// reaching the end, a selection of all of it painted, a point right of the
// letter finding the place after its accents.
TEST(EditorLayoutMarks, OneLetterUnderHundredsOfThousandsOfAccentsIsOneStepOfTheCaret)
{
    constexpr int kMarks = 300000;
    const QString text = QStringLiteral("звук а") + QString(kMarks, u'\u0301') + QStringLiteral(" слово");
    TRichEdit editor;
    editor.resize(600, 300);
    editor.show();
    editor.SetText(text);
    QTextDocument& doc = *editor.document();
    auto* layout = qobject_cast<TBlockLayout*>(doc.documentLayout());
    ASSERT_NE(layout, nullptr);
    const QTextBlock block = doc.begin();
    const QRectF rect = layout->blockBoundingRect(block);
    ASSERT_GT(block.layout()->lineCount(), 0);

    // Pieces of at most 32 marks after the first 32, each shaped apart, with
    // formats that change nothing.
    const int marksFrom = 6, marksEnd = marksFrom + kMarks;
    int covered = marksFrom + 32;
    for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
        EXPECT_TRUE(r.format.isEmpty());
        EXPECT_EQ(r.start, covered);
        EXPECT_LE(r.length, 32);
        covered = r.start + r.length;
    }
    EXPECT_EQ(covered, marksEnd);
    EXPECT_EQ(doc.toPlainText(), text);
    EXPECT_EQ(doc.blockCount(), 1);
    EXPECT_EQ(block.begin().fragment().length(), text.size()) << "one format over all of it";
    EXPECT_FALSE(doc.isModified());
    EXPECT_FALSE(doc.isUndoAvailable());

    const auto caret = [&] { return editor.textCursor().position(); };
    editor.moveCursor(QTextCursor::Start);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&editor, Qt::Key_Right);
    EXPECT_EQ(caret(), 5);
    QTest::keyClick(&editor, Qt::Key_Right);
    EXPECT_EQ(caret(), marksEnd) << "the letter with its accents is one step";
    QTest::keyClick(&editor, Qt::Key_Right);
    EXPECT_EQ(caret(), marksEnd + 1);
    QTest::keyClick(&editor, Qt::Key_Left);
    QTest::keyClick(&editor, Qt::Key_Left);
    EXPECT_EQ(caret(), 5);
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(caret(), text.size());
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor.textCursor().selectedText(), text);
    EXPECT_FALSE(editor.viewport()->grab().isNull());

    const QTextLine line = block.layout()->lineForTextPosition(marksEnd);
    const qreal after = line.cursorToX(marksEnd);
    EXPECT_EQ(layout->hitTest(rect.topLeft() + QPointF(after + 1, line.y() + line.height() / 2), Qt::FuzzyHit),
              marksEnd);
    EXPECT_EQ(doc.toPlainText(), text);
}

// A paragraph whose marks are cut, laid out between edits (the width set, the
// steps after a load), is no change of the document: the next edit is
// reported as itself, not as reaching back to that paragraph.
TEST(EditorLayoutMarks, LayingOutCutMarksIsNoChangeOfTheDocument)
{
    auto doc = NewDocument();
    QTextCursor c(doc.get());
    Para(c, Words(3, 1));
    Para(c, QStringLiteral("о") + QString(40, u'\u0301'));
    for (int i = 0; i < 50; ++i)
        Para(c, Words(3, i));
    doc->setPageSize(QSizeF(0, 0));
    TBlockLayout* layout = UseEditorLayout(*doc);
    doc->setTextWidth(kWidth);
    layout->Complete();
    ASSERT_FALSE(doc->findBlockByNumber(1).layout()->formats().isEmpty()) << "the marks are cut";
    int from = -1, removed = -1, added = -1;
    QObject::connect(doc.get(), &QTextDocument::contentsChange, [&](int From, int Removed, int Added) {
        from = From;
        removed = Removed;
        added = Added;
    });
    QTextCursor e(doc.get());
    e.movePosition(QTextCursor::End);
    const int at = e.position();
    e.insertText(QStringLiteral("ж"));
    EXPECT_EQ(from, at);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(added, 1);
}

// Positions past 2^23 pixels (about 600,000 lines) keep their exact values:
// the last paragraph stands at the sum of all above it and is hit there.
TEST(EditorLayoutTall, DocumentsTallerThanTwoToTheTwentyThreePixelsKeepExactPlaces)
{
    auto doc = NewDocument();
    QTextCursor c(doc.get());
    for (int i = 0; i < 1500; ++i)
        Para(c, Words(2, i), Margins(7000, 0));
    TBlockLayout* layout = LayOut(*doc);
    const QTextBlock last = doc->lastBlock();
    const QRectF first = layout->blockBoundingRect(doc->begin());
    const qreal line = first.height();
    const QRectF rect = layout->blockBoundingRect(last);
    EXPECT_GT(rect.top(), qreal(1 << 23));
    EXPECT_EQ(rect.top(), 1499 * (7000 + line));
    EXPECT_EQ(layout->documentSize().height(), 1499 * (7000 + line) + line);
    EXPECT_EQ(layout->hitTest(QPointF(0.5, rect.top() + 1), Qt::FuzzyHit), last.position());
    // The space above a paragraph is its own.
    EXPECT_EQ(layout->hitTest(QPointF(0.5, rect.top() - 3500), Qt::FuzzyHit), last.position());
}

} // namespace

namespace {

// Paragraphs of words, some far longer than a line: a short one, long ones
// and one longer than the budget of shaped text kept.
std::unique_ptr<QTextDocument> LongParagraphs(const std::vector<int>& Words)
{
    auto doc = NewDocument();
    QTextCursor c(doc.get());
    for (size_t i = 0; i < Words.size(); ++i)
        Para(c, ::Words(Words[i], static_cast<int>(i)));
    return doc;
}

// The characters of the paragraphs that keep their shaped text, read from
// their layouts.
int64_t KeptInLayouts(const QTextDocument& Doc)
{
    int64_t sum = 0;
    for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next())
        if (b.layout()->cacheEnabled())
            sum += b.length();
    return sum;
}

// Whether the paragraphs keep at most the budget's characters of shaped
// text, or only one paragraph (the one used last, however long) keeps it.
bool WithinBudget(const QTextDocument& Doc, int64_t Budget)
{
    int kept = 0;
    for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next())
        kept += b.layout()->cacheEnabled();
    return KeptInLayouts(Doc) <= Budget || kept == 1;
}

// Area painted with the caret at Cursor (-1: none) and the characters From..To
// selected (none when equal).
QImage PaintedWith(TBlockLayout& Layout, const QRectF& Area, int Cursor, int From, int To)
{
    QImage image(Area.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-Area.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = Area;
    context.cursorPosition = Cursor;
    if (From != To) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = QTextCursor(Layout.document());
        selection.cursor.setPosition(From);
        selection.cursor.setPosition(To, QTextCursor::KeepAnchor);
        selection.format.setBackground(Qt::darkBlue);
        selection.format.setForeground(Qt::white);
        context.selections.append(selection);
    }
    Layout.draw(&painter, context);
    return image;
}

QImage Painted(TBlockLayout& Layout, const QRectF& Area)
{
    return PaintedWith(Layout, Area, -1, 0, 0);
}

// The document laid out whole by a layout given its Settings first.
TBlockLayout* LayOutWith(QTextDocument& Doc, const std::function<void(TBlockLayout&)>& Settings)
{
    Doc.setPageSize(QSizeF(0, 0));
    TBlockLayout* layout = UseEditorLayout(Doc);
    Settings(*layout);
    Doc.setTextWidth(kWidth);
    layout->Complete();
    return layout;
}

// The document laid out whole, its paragraphs keeping at most Budget
// characters of shaped text.
TBlockLayout* LayOutKeeping(QTextDocument& Doc, int64_t Budget)
{
    return LayOutWith(Doc, [Budget](TBlockLayout& Layout) { Layout.SetShapedBudget(Budget); });
}

constexpr int64_t kBudget = 60000;
// About 6 characters a word: 12,000 words pass the budget, 3,000 are long.
const std::vector<int> kParagraphs = {5, 3000, 3000, 12000, 3000, 5};

} // namespace

// With a small budget the paragraphs keep at most the budget's characters of
// shaped text, or the one used last alone where it is longer; what they show, where
// they stand and what a point or the caret finds in them is what the same
// document shows with every long paragraph keeping its shaped text.
TEST(EditorLayoutShapedText, ParagraphsThatLetGoOfTheirShapedTextShowAndHitTheSame)
{
    auto doc = LongParagraphs(kParagraphs), all = LongParagraphs(kParagraphs);
    ASSERT_GT(doc->findBlockByNumber(3).length(), kBudget);
    ASSERT_GT(doc->findBlockByNumber(1).length(), TBlockLayout::KeptLength);
    TBlockLayout* layout = LayOutKeeping(*doc, kBudget);
    TBlockLayout* reference = LayOutKeeping(*all, int64_t(1) << 40);
    EXPECT_TRUE(WithinBudget(*doc, kBudget));
    EXPECT_EQ(KeptInLayouts(*doc), layout->ShapedKept());
    EXPECT_EQ(KeptInLayouts(*all), all->characterCount() - all->begin().length() - all->lastBlock().length());
    EXPECT_FALSE(doc->findBlockByNumber(3).layout()->cacheEnabled()) << "longer than the budget";

    ASSERT_EQ(layout->documentSize(), reference->documentSize());
    for (int n = 0; n < doc->blockCount(); ++n) {
        SCOPED_TRACE(n);
        const QTextBlock b = doc->findBlockByNumber(n), r = all->findBlockByNumber(n);
        EXPECT_EQ(layout->blockBoundingRect(b), reference->blockBoundingRect(r));
        ASSERT_EQ(b.layout()->lineCount(), r.layout()->lineCount());
        const QRectF rect = layout->blockBoundingRect(b);
        // A screen at the paragraph's middle and at its end, painted twice
        // (the second time from what the first kept or let go of).
        for (const qreal y : {rect.center().y(), rect.bottom() - 100}) {
            const QRectF area(0, y - 150, kWidth, 300);
            EXPECT_EQ(Painted(*layout, area), Painted(*reference, area)) << y;
            EXPECT_EQ(Painted(*layout, area), Painted(*reference, area)) << y;
            for (const QPointF p : {QPointF(37.5, y), QPointF(kWidth - 3, y + 41), QPointF(120, y - 77)})
                EXPECT_EQ(layout->hitTest(p, Qt::FuzzyHit), reference->hitTest(p, Qt::FuzzyHit)) << p.x() << " " << p.y();
        }
        for (const int at : {0, b.length() / 2, b.length() - 1}) {
            const QTextLine line = b.layout()->lineForTextPosition(at), other = r.layout()->lineForTextPosition(at);
            EXPECT_EQ(line.lineNumber(), other.lineNumber());
            EXPECT_EQ(line.cursorToX(at), other.cursorToX(at)) << at;
        }
        EXPECT_TRUE(WithinBudget(*doc, kBudget));
    }
    // The paragraph painted last keeps its shaped text, even one longer than
    // the budget, which the others then let go of.
    Painted(*layout, layout->blockBoundingRect(doc->findBlockByNumber(1)).adjusted(0, 0, 0, -1000));
    EXPECT_TRUE(doc->findBlockByNumber(1).layout()->cacheEnabled());
    Painted(*layout, layout->blockBoundingRect(doc->findBlockByNumber(3)).adjusted(0, 0, 0, -1000));
    EXPECT_TRUE(doc->findBlockByNumber(3).layout()->cacheEnabled());
    EXPECT_EQ(KeptInLayouts(*doc), doc->findBlockByNumber(3).length());
    EXPECT_TRUE(WithinBudget(*doc, kBudget));
}

// Edits before, inside and across the paragraphs kept: the count follows
// the paragraphs that are there, and stays within the budget.
TEST(EditorLayoutShapedText, KeptParagraphsFollowEdits)
{
    auto doc = LongParagraphs(kParagraphs);
    TBlockLayout* layout = LayOutKeeping(*doc, kBudget);
    const auto paintAll = [&] {
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            Painted(*layout, layout->blockBoundingRect(b).adjusted(0, 0, 0, -layout->blockBoundingRect(b).height() + 50));
    };
    const struct {
        const char* Name;
        std::function<void(QTextCursor&)> Edit;
    } cases[] = {
        {"text typed before them", [](QTextCursor& c) { c.setPosition(2); c.insertText(QStringLiteral("звук ")); }},
        {"a paragraph split", [&](QTextCursor& c) { c.setPosition(doc->findBlockByNumber(2).position() + 100); c.insertBlock(); }},
        {"paragraphs joined", [&](QTextCursor& c) {
             c.setPosition(doc->findBlockByNumber(2).position() - 1);
             c.deleteChar();
         }},
        {"a kept paragraph deleted with its neighbours", [&](QTextCursor& c) {
             c.setPosition(doc->findBlockByNumber(1).position() + 10);
             c.setPosition(doc->findBlockByNumber(3).position() + 10, QTextCursor::KeepAnchor);
             c.removeSelectedText();
         }},
        {"a long paragraph pasted", [](QTextCursor& c) { c.setPosition(0); c.insertText(Words(4000, 3) + u'\n'); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        paintAll();
        QTextCursor c(doc.get());
        k.Edit(c);
        EXPECT_EQ(KeptInLayouts(*doc), layout->ShapedKept());
        paintAll();
        EXPECT_TRUE(WithinBudget(*doc, kBudget));
        EXPECT_EQ(KeptInLayouts(*doc), layout->ShapedKept());
        EXPECT_EQ(layout->documentSize().height(), layout->blockBoundingRect(doc->lastBlock()).bottom());
    }
}

// Keystrokes here and there in short paragraphs: the paragraph typed in last
// keeps its shaped text, the one typed in before lets go of its own, and the
// paragraph typed in shows, wraps and places the caret as the same text laid
// out afresh.
TEST(EditorLayoutShapedText, TheParagraphTypedInKeepsItsShapedTextAndShowsTheSame)
{
    auto doc = LongParagraphs({5, 40, 60, 40, 5});
    TBlockLayout* layout = LayOutKeeping(*doc, kBudget);
    QTextCursor c(doc.get());
    const auto at = [&](int Block, int Offset) { c.setPosition(doc->findBlockByNumber(Block).position() + Offset); };
    const struct {
        const char* Name;
        std::function<void()> Edit;
    } cases[] = {
        {"a letter typed in a paragraph's middle", [&] { at(1, 30); c.insertText(QStringLiteral("ж")); }},
        {"another letter after it", [&] { c.insertText(QStringLiteral("ы")); }},
        {"a letter typed in another paragraph", [&] { at(3, 200); c.insertText(QStringLiteral("ш")); }},
        {"a letter taken back", [&] { c.deletePreviousChar(); }},
        {"a paragraph split", [&] { at(2, 100); c.insertBlock(); }},
        {"paragraphs joined", [&] { at(2, 0); c.deletePreviousChar(); }},
        {"letters made bold", [&] {
             at(2, 10);
             c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 5);
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             c.mergeCharFormat(bold);
             c.clearSelection();
         }},
        {"text typed before it", [&] { at(0, 3); c.insertText(QStringLiteral("звук ")); }},
        {"a letter typed in a paragraph after it", [&] { at(4, 2); c.insertText(QStringLiteral("щ")); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        k.Edit();
        const QTextBlock typed = c.block();
        // As the editor does after a keystroke: the caret's x, then a paint.
        const QTextLine line = typed.layout()->lineForTextPosition(c.positionInBlock());
        ASSERT_TRUE(line.isValid());
        const qreal x = line.cursorToX(c.positionInBlock());
        Painted(*layout, layout->blockBoundingRect(typed));
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            EXPECT_EQ(b.layout()->cacheEnabled(), b == typed) << b.blockNumber();
        EXPECT_EQ(KeptInLayouts(*doc), layout->ShapedKept());

        std::unique_ptr<QTextDocument> fresh(doc->clone());
        TBlockLayout* again = LayOutKeeping(*fresh, kBudget);
        const QTextBlock same = fresh->findBlockByNumber(typed.blockNumber());
        ASSERT_EQ(layout->blockBoundingRect(typed), again->blockBoundingRect(same));
        const QTextLine other = same.layout()->lineForTextPosition(c.positionInBlock());
        EXPECT_EQ(line.lineNumber(), other.lineNumber());
        EXPECT_EQ(x, other.cursorToX(c.positionInBlock()));
        const QRectF area = layout->blockBoundingRect(typed).adjusted(0, -20, 0, 20);
        EXPECT_EQ(Painted(*layout, area), Painted(*again, area));
    }
}

namespace {

// The slice of a paragraph this short is a few lines: the paragraphs of the
// cases below are sliced with it.
constexpr int kSliced = 300;

// A paragraph of each kind the slices must lay out as the paragraph does,
// between two short ones.
const LayoutCase kSlicedCases[] = {
    {"justified, indented, with a first-line indent",
     [](QTextCursor& c) {
         QTextBlockFormat f = Margins(6, 6, 24, 12, 30);
         f.setAlignment(Qt::AlignJustify);
         Para(c, Words(3, 1));
         Para(c, Words(700, 2), f);
         Para(c, Words(3, 3));
     }},
    {"runs of bold, large and coloured letters",
     [](QTextCursor& c) {
         Para(c, Words(3, 1));
         Para(c, QString());
         QTextCharFormat bold, big, red;
         bold.setFontWeight(QFont::Bold);
         big.setFontPointSize(20);
         red.setForeground(Qt::red);
         red.setBackground(Qt::yellow);
         for (int i = 0; i < 60; ++i)
             c.insertText(Words(9, i) + u' ', i % 4 == 0 ? QTextCharFormat() : i % 4 == 1 ? bold : i % 4 == 2 ? big : red);
         Para(c, Words(3, 3));
     }},
    {"no break opportunity",
     [](QTextCursor& c) {
         QString run;
         for (int i = 0; i < 5000; ++i)
             run += QChar(u'A' + (i * 7) % 26);
         Para(c, Words(3, 1));
         Para(c, run);
         Para(c, Words(3, 3));
     }},
    {"accented letters and words longer than a line",
     [](QTextCursor& c) {
         QString text;
         for (int i = 0; i < 400; ++i)
             text += i % 50 == 49 ? QStringLiteral(" ") : QStringLiteral("а\u0301");
         Para(c, Words(3, 1));
         Para(c, text + Words(200, 4));
         Para(c, Words(3, 3));
     }},
};

std::unique_ptr<QTextDocument> SlicedCase(const LayoutCase& Case)
{
    auto doc = NewDocument();
    QTextCursor c(doc.get());
    Case.build(c);
    return doc;
}

// The document laid out whole, its paragraphs longer than Sliced painted
// through slices.
TBlockLayout* LayOutSliced(QTextDocument& Doc, int Sliced)
{
    return LayOutWith(Doc, [Sliced](TBlockLayout& Layout) { Layout.SetSlicedLength(Sliced); });
}

// What the long paragraph shows, where a point finds its characters and
// where it stands, sliced and laid out whole.
void ExpectSameAsWhole(TBlockLayout& Sliced, TBlockLayout& Whole)
{
    QTextDocument& doc = *Sliced.document();
    const QTextBlock b = doc.findBlockByNumber(1), w = Whole.document()->findBlockByNumber(1);
    ASSERT_GT(b.length(), kSliced);
    ASSERT_EQ(Sliced.documentSize(), Whole.documentSize());
    const QRectF rect = Sliced.blockBoundingRect(b);
    ASSERT_EQ(rect, Whole.blockBoundingRect(w));
    const QTextLayout& lines = *b.layout();
    ASSERT_GT(lines.lineCount(), 6);
    const int at = b.position(), length = b.length() - 1;
    const int lineStart = at + lines.lineAt(3).textStart();
    // Areas at the paragraph's top, through a line's middle, and over its end.
    for (const QRectF area : {QRectF(0, rect.top() - 10, kWidth, 60), QRectF(0, rect.center().y() - 7, kWidth, 45),
                              QRectF(0, rect.bottom() - 50, kWidth, 80)}) {
        SCOPED_TRACE(area.top());
        const struct {
            int Cursor, From, To;
        } paints[] = {
            {-1, 0, 0},
            {at, 0, 0},
            {lineStart, 0, 0},
            {at + length / 2, 0, 0},
            {at + length, 0, 0},
            {-1, at + 5, at + length / 2},
            {-1, at + length / 3, doc.characterCount() - 3},
            {at + length / 2, 0, doc.characterCount() - 1},
        };
        for (const auto& p : paints) {
            EXPECT_EQ(PaintedWith(Sliced, area, p.Cursor, p.From, p.To), PaintedWith(Whole, area, p.Cursor, p.From, p.To))
                << "caret " << p.Cursor << ", selected " << p.From << ".." << p.To;
        }
        // A blink of the caret paints a small piece of the area painted last.
        const QRectF blink(area.left() + 20, area.top() + 12, 60, 20);
        EXPECT_EQ(PaintedWith(Sliced, blink, at + length / 2, at + 5, at + length / 2 + 9),
                  PaintedWith(Whole, blink, at + length / 2, at + 5, at + length / 2 + 9));
    }
    EXPECT_EQ(Sliced.PaintedWhole(), 0) << "the slices' lines came out otherwise";
    for (int n : {0, 1, lines.lineCount() / 2, lines.lineCount() - 1}) {
        const QTextLine line = lines.lineAt(n);
        const qreal y = rect.top() + line.y() + line.height() / 2;
        for (const qreal x : {-5.0, 1.0, 33.3, line.x() + line.naturalTextWidth() / 2, kWidth - 2, kWidth + 20})
            for (const Qt::HitTestAccuracy accuracy : {Qt::FuzzyHit, Qt::ExactHit})
                EXPECT_EQ(Sliced.hitTest(QPointF(x, y), accuracy), Whole.hitTest(QPointF(x, y), accuracy))
                    << "line " << n << " x " << x << " exact " << (accuracy == Qt::ExactHit);
    }
}

class EditorLayoutSlices : public ::testing::TestWithParam<LayoutCase> {};

} // namespace

// A long paragraph painted and hit through slices of its lines shows, with
// the caret and a selection anywhere, and finds the same as laid out whole;
// after an edit in its middle too, against the edited text laid out afresh.
TEST_P(EditorLayoutSlices, ShowAndHitAsTheWholeParagraph)
{
    auto doc = SlicedCase(GetParam()), whole = SlicedCase(GetParam());
    TBlockLayout* sliced = LayOutSliced(*doc, kSliced);
    TBlockLayout* reference = LayOutSliced(*whole, std::numeric_limits<int>::max());
    {
        SCOPED_TRACE("laid out");
        ExpectSameAsWhole(*sliced, *reference);
    }
    const QTextBlock long1 = doc->findBlockByNumber(1);
    const QString before = long1.text();
    QTextCursor c(doc.get());
    c.setPosition(long1.position() + long1.length() / 2);
    c.insertText(Words(30, 5));
    sliced->Complete();
    const QString after = doc->findBlockByNumber(1).text();
    EXPECT_EQ(after, before.left(before.size() / 2) + Words(30, 5) + before.mid(before.size() / 2));
    EXPECT_EQ(doc->blockCount(), whole->blockCount());
    std::unique_ptr<QTextDocument> fresh(doc->clone());
    TBlockLayout* again = LayOutSliced(*fresh, std::numeric_limits<int>::max());
    {
        SCOPED_TRACE("edited in its middle");
        ExpectSameAsWhole(*sliced, *again);
    }
}

INSTANTIATE_TEST_SUITE_P(Paragraphs, EditorLayoutSlices, ::testing::ValuesIn(kSlicedCases),
                         [](const auto& Info) {
                             std::string name;
                             for (const char* p = Info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

// A sliced paragraph is painted and hit without its own shaped text, which
// it keeps while the caret is in it, whatever the budget.
TEST(EditorLayoutSlicesKept, OnlyTheCaretsParagraphKeepsItsShapedText)
{
    auto doc = LongParagraphs({3, 4000, 3});
    doc->setPageSize(QSizeF(0, 0));
    TBlockLayout* layout = UseEditorLayout(*doc);
    layout->SetSlicedLength(kSliced);
    layout->SetShapedBudget(kSliced);
    doc->setTextWidth(kWidth);
    layout->Complete();
    const QTextBlock first = doc->begin(), long1 = doc->findBlockByNumber(1);
    ASSERT_GT(long1.length(), TBlockLayout::KeptLength);
    layout->EnsureLaidOut(first);
    const QRectF rect = layout->blockBoundingRect(first).united(layout->blockBoundingRect(long1));
    layout->EnsureLaidOut(first);
    const QRectF area(0, rect.top(), kWidth, rect.height());
    PaintedWith(*layout, area, first.position(), 0, 0);
    layout->hitTest(rect.center(), Qt::FuzzyHit);
    EXPECT_FALSE(long1.layout()->cacheEnabled()) << "the caret is in the short paragraph";
    EXPECT_EQ(layout->ShapedKept(), 0);
    layout->EnsureLaidOut(long1);
    PaintedWith(*layout, area, long1.position() + 7, 0, 0);
    EXPECT_TRUE(long1.layout()->cacheEnabled()) << "the caret is in the long paragraph";
    EXPECT_EQ(layout->ShapedKept(), long1.length());
}

// An edit in the lines painted last: a point there and the next painting of
// them find and show the edited text, not the slice made before the edit.
TEST(EditorLayoutSlicesKept, AnEditInTheLinesPaintedLastIsHitAndShown)
{
    auto doc = SlicedCase(kSlicedCases[0]);
    TBlockLayout* sliced = LayOutSliced(*doc, kSliced);
    const QTextBlock long1 = doc->findBlockByNumber(1);
    const QRectF rect = sliced->blockBoundingRect(long1);
    const QRectF area(0, rect.center().y() - 7, kWidth, 45);
    PaintedWith(*sliced, area, -1, 0, 0);
    const int at = sliced->hitTest(QPointF(kWidth / 2, rect.center().y()), Qt::FuzzyHit);
    QTextCursor c(doc.get());
    c.setPosition(at - 4);
    c.setPosition(at + 4, QTextCursor::KeepAnchor);
    c.insertText(QStringLiteral("Ш"));
    std::unique_ptr<QTextDocument> fresh(doc->clone());
    TBlockLayout* whole = LayOutSliced(*fresh, std::numeric_limits<int>::max());
    ASSERT_EQ(sliced->blockBoundingRect(doc->findBlockByNumber(1)), whole->blockBoundingRect(fresh->findBlockByNumber(1)));
    for (const qreal y : {area.top() + 3, rect.center().y(), area.bottom() - 3})
        for (const qreal x : {1.0, kWidth / 3, kWidth / 2, kWidth - 2})
            EXPECT_EQ(sliced->hitTest(QPointF(x, y), Qt::FuzzyHit), whole->hitTest(QPointF(x, y), Qt::FuzzyHit))
                << x << " " << y;
    EXPECT_EQ(PaintedWith(*sliced, area, -1, 0, 0), PaintedWith(*whole, area, -1, 0, 0));
    EXPECT_EQ(sliced->PaintedWhole(), 0);
}
