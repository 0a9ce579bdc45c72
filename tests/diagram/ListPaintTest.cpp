/*
 * Checks how a list page paints onto a recording canvas: scale names and values in rows, sound
 * lines in up to three columns that follow the pen, a vertical and a horizontal rule, and three
 * maroon summary lines. The fixture builds a text-mode window with one list page and points the
 * page's paint box at the canvas. Fill adds entries, and each test then calls PaintListPage or
 * FormPaint and reads texts and lines back in drawing order. The measures come from the area: a
 * height of 560 gives rows 20 high (560 / 28), and a width of 703 puts values at x 175 (703 / 4).
 */
#include "LemvGraf.h"
#include "PaintBox.h"
#include "NumFormat.h"
#include "RecordingCanvas.h"
#include "Win1251.h"

#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

// The canvas measures each text as its character count times this width, so a drawn string's end
// (To.x) can be predicted, as with "9.00" ending 24 pixels after its start.
constexpr int kChar = 6; // every character 6 pixels wide on the recording canvas

// A list page of Scales values and Sounds deviations, painted onto a recording canvas.
class ListPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // FormPaint paints only in a text window showing its list page, so the mode and the page
        // kind are both set here.
        w_.SetMode(TGrafMode::Text);
        // The page is made current and added to Pages, so FormPaint and the list-page path can
        // both reach it.
        page_ = w_.AddListPage("# T");
        w_.CurrentPage = page_;
        w_.Pages.AddObject("# T", page_);
        w_.SetPageKind(TPageKind::List);
        canvas_.CharWidth = kChar;
        page_->PaintBox->TestCanvas = &canvas_;
    }
    // The values sit on both sides of the colour thresholds: the first scale is FirstValue (9.0 by
    // default) and the others are 8.99; Z runs 1.0, -1.0, then 0.99.
    void Fill(int Scales, int Sounds, double FirstValue = 9.0)
    {
        for (int i = 0; i < Scales; ++i)
            page_->ScaleList.AddObject("s", new ScaleItem { "Scale" + std::to_string(i), i == 0 ? FirstValue : 8.99 });
        for (int i = 0; i < Sounds; ++i) {
            auto* item = new SoundItem();
            item->Z = i == 0 ? 1.0 : i == 1 ? -1.0 : 0.99;
            // Lines of growing length show that columns follow the pen.
            page_->SoundList.AddObject(std::string(static_cast<size_t>(3 + i % 4), 'x'), item);
        }
        // These three strings become the three summary texts drawn after the sound lines.
        page_->SoundTotalLine = "total";
        page_->SyllablesLine = "syll";
        page_->HighShareLine = "share";
    }
    std::vector<TRecordingCanvas::Item> Texts() const { return canvas_.Texts(); }

    TGrafForm w_;
    TCurrentPage* page_ = nullptr;
    TRecordingCanvas canvas_;
};

} // namespace

TEST_F(ListPaint, LayoutFollowsTheAreaAndThePen)
{
    Fill(20, 45);
    // Height 560: RowHeight 20; width 703: ValueX 175, SoundGap 43, SummaryGap 58.
    w_.PaintListPage(page_, 560, 703);
    const auto t = Texts();
    // 20 scales draw a name and a value each (40 texts), then come 45 sound lines and 3 summary
    // lines, 88 in all.
    ASSERT_EQ(t.size(), 20u * 2 + 45 + 3);
    EXPECT_EQ(t[0].From, QPoint(3, 0));
    EXPECT_EQ(t[1].From, QPoint(175, 0));
    EXPECT_EQ(t[1].Text, AnsiToQString(FormatFixed(9.0, 5, 2)));
    // t[39] is the value of the 20th scale, in row 19, so at y 380.
    EXPECT_EQ(t[39].From, QPoint(175, 19 * 20));
    const int X0 = 175 + 4 * kChar; // after "9.00"

    const auto lines = canvas_.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The vertical rule stands 20 pixels right of the first value's end and reaches 8 pixels below
    // the last scale row.
    EXPECT_EQ(lines[0].From, QPoint(X0 + 20, 0));
    EXPECT_EQ(lines[0].To, QPoint(X0 + 20, 19 * 20 + 8));

    // Three columns of 15; each starts where the previous column's 15th line ended.
    int column = X0;
    for (int i = 0; i < 45; ++i) {
        const auto& s = t[40 + i];
        // Sound lines start at index 40, 15 rows to a column, each column 43 right of where the
        // previous column's 15th line ended.
        EXPECT_EQ(s.From, QPoint(column + 43, (i % 15) * 20)) << i;
        if (i == 14 || i == 29)
            column = s.To.x();
    }
    const auto& last = t[84];
    EXPECT_EQ(lines[1].From, QPoint(last.To.x(), 14 * 20 + 40)); // row 16
    EXPECT_EQ(lines[1].To, QPoint(X0 + 43, 16 * 20));
    for (int k = 0; k < 3; ++k) {
        // The summary lines occupy rows 17 to 19, indented 58 from the end of the first value.
        EXPECT_EQ(t[85 + k].From, QPoint(X0 + 58, (17 + k) * 20));
        EXPECT_EQ(t[85 + k].Color, clMaroon);
        EXPECT_TRUE(t[85 + k].Font.Bold);
        EXPECT_EQ(t[85 + k].Font.Name, QStringLiteral("Times New Roman"));
    }
    EXPECT_EQ(t[85].Text, QStringLiteral("total"));
    EXPECT_EQ(page_->PaintBox->minimumHeight(), 0) << "painting leaves the box's size alone";
}

TEST_F(ListPaint, ColourThresholdsIncludeTheirBounds)
{
    // Two scales give t[0] to t[3] as name and value pairs, so the three sound lines are t[4] to
    // t[6].
    Fill(2, 3);
    w_.PaintListPage(page_, 560, 703);
    const auto t = Texts();
    EXPECT_EQ(t[0].Color, clRed);   // 9.0 name
    EXPECT_EQ(t[1].Color, clRed);   // and value
    EXPECT_EQ(t[2].Color, clBlack); // 8.99
    EXPECT_EQ(t[4].Color, clBlue);  // Z 1.0
    EXPECT_EQ(t[5].Color, clBlue);  // Z -1.0
    EXPECT_EQ(t[6].Color, clBlack); // Z 0.99
}

TEST_F(ListPaint, ShortAndEmptySoundLists)
{
    // One scale takes t[0] and t[1], so the fourth sound line is t[5], in row 3; the rule lies two
    // rows lower, at y 100.
    Fill(1, 4);
    w_.PaintListPage(page_, 560, 703);
    const int X0 = 175 + 4 * kChar;
    auto t = Texts();
    // One column; the rule two rows below the last line.
    EXPECT_EQ(t[5].From, QPoint(X0 + 43, 3 * 20));
    EXPECT_EQ(canvas_.Lines()[1].From, QPoint(t[5].To.x(), 5 * 20));

    canvas_.Items.clear();
    // The items are freed while the list still holds them; once it is cleared they could no longer
    // be reached.
    page_->FreeSoundItems();
    page_->SoundList.Clear();
    w_.PaintListPage(page_, 560, 703);
    const auto lines = canvas_.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // From the lower end of the vertical rule, two rows further down.
    EXPECT_EQ(lines[1].From, QPoint(lines[0].To.x(), lines[0].To.y() + 40));
    EXPECT_EQ(lines[1].To, QPoint(X0 + 43, lines[0].To.y() + 40));
}

TEST_F(ListPaint, MoreThanFortyFiveLinesStayInTheThirdColumn)
{
    // Sound i is text 2 + i, and lines past the 45th keep the third column's x while their rows
    // run on, so the 50th lands in row 19.
    Fill(1, 50);
    w_.PaintListPage(page_, 560, 703);
    const auto t = Texts();
    EXPECT_EQ(t[2 + 45].From.x(), t[2 + 30].From.x());
    EXPECT_EQ(t[2 + 49].From.y(), 19 * 20);
}

TEST_F(ListPaint, FormPaintOnlyForTheListPageOfATextWindow)
{
    Fill(20, 45);
    const struct {
        int mode, kind;
        bool paints;
    } cases[] = { { 0, 1, true }, { 0, 0, false }, { 3, 1, false }, { 1, 1, false }, { 0, 2, false } };
    for (const auto& c : cases) {
        canvas_.Items.clear();
        w_.SetMode(TGrafMode(c.mode));
        w_.SetPageKind(TPageKind(c.kind));
        w_.FormPaint(&w_);
        EXPECT_EQ(!canvas_.Items.empty(), c.paints) << c.mode << "/" << c.kind;
    }
    // The measures come from the window's client area.
    w_.SetMode(TGrafMode::Text);
    w_.SetPageKind(TPageKind::List);
    canvas_.Items.clear();
    w_.FormPaint(&w_);
    // Texts()[1] is the first value, at width / 4, and Texts()[2] is the second scale's name, one
    // row down at height / 28.
    EXPECT_EQ(Texts()[1].From.x(), w_.width() / 4);
    EXPECT_EQ(Texts()[2].From.y(), w_.height() / 28);

    canvas_.Items.clear();
    TRecFileGraf notAPage;
    // A TRecFileGraf handed in as the page draws nothing.
    w_.PaintListPage(&notAPage, 560, 703);
    EXPECT_TRUE(canvas_.Items.empty());
}
