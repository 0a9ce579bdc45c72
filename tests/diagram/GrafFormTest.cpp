/*
 * Tests TGrafForm, the result window that shows an analysis as tab pairs, a chart page followed by
 * its list page. Most tests run on a 1024×768 virtual screen set by the GrafForm1024 fixture, so
 * the window's sizes are known. They cover window sizing, the button-enabling table driven by
 * mode, page kind and note, and the verdict colours. They also cover keyboard scrolling of list
 * pages, deleting tab pairs, tool buttons per mode, charts built from a page's values, and calls
 * to the help system. The helpers either build pages by hand or take the two-tab window that
 * BuildTextAnalysisWindow returns.
 */
#include "GrafTestHelpers.h"
#include "HelpLayer.h"
#include "HelpWindow.h"
#include "Chart.h"
#include "LemvGraf.h"
#include "NumFormat.h"
#include "PaintBox.h"
#include "Restore.h"
#include "Screen.h"
#include "TextPage.h"
#include "Win1251.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <utility>

namespace {

// Enabled state of the open, save and print buttons, compared as one value so that a single
// expectation checks all three.
struct Enabled {
    bool open, save, print;
    bool operator==(const Enabled&) const = default;
};

Enabled EnabledOf(const TGrafForm& w)
{
    return { w.FileOpenSpeedButton->isEnabled(), w.FileSaveSpeedButton->isEnabled(), w.PrintSpeedButton->isEnabled() };
}

QColor TextColour(const QLabel* l)
{
    return l->palette().color(QPalette::WindowText);
}

// Records each Help call's file, command and data in order, so tests can check what the window
// asks of the help system; the last int argument is not kept.
class RecordingHelp : public IHelpSystem {
public:
    struct Call {
        QString file;
        unsigned command;
        QString data;
    };
    std::vector<Call> Calls;
    void Help(const QString& File, unsigned Command, const QString& Data, int) override
    {
        Calls.push_back({ File, Command, Data });
    }
};

// Fixes the virtual screen at 1024×768 for each test; TearDown passes an empty QSize to reset it.
class GrafForm1024 : public ::testing::Test {
protected:
    void SetUp() override { SetVirtualScreenSize(QSize(1024, 768)); }
    void TearDown() override { SetVirtualScreenSize(QSize()); }
};

// A chart page with the given significant entries (values as the page writes them).
TCurrentPage* ChartPageWith(TGrafForm& w, const std::vector<std::pair<const char*, double>>& Entries)
{
    TCurrentPage* p = w.AddChartPage("T");
    // The chart builders act on CurrentPage, so the new page is made current before they are
    // called.
    w.CurrentPage = p;
    p->Title = "T";
    for (auto [name, v] : Entries) {
        p->SignificantNames.Add(Ansi(name));
        // Values are stored as text, as the page holds them, so every chart builder has to parse
        // them back into numbers.
        p->SignificantValues.Add(FormatFixed(v, 5, 2));
    }
    // Once registered in Pages, the page is freed by the window.
    w.Pages.AddObject("T", p);
    return p;
}

} // namespace

TEST_F(GrafForm1024, CreationSizesTheWindowFromTheVirtualScreen)
{
    TGrafForm w;
    EXPECT_EQ(GrafForm, &w);
    EXPECT_EQ(w.width(), 962);
    EXPECT_EQ(w.height(), 665) << "not 65 % (499): at least what a screen 1024 high gives";
    // Exit and Help buttons sit 80 pixels apart on the top row; the two status labels follow at
    // 240 and 320.
    EXPECT_EQ(w.ExitSpeedButton->x(), 882);
    EXPECT_EQ(w.ExitSpeedButton->y(), 16);
    EXPECT_EQ(w.HelpSpeedButton->x(), 802);
    EXPECT_EQ(w.StaticText1->x(), 240);
    EXPECT_EQ(w.StaticText2->x(), 320);
    EXPECT_EQ(w.HelpTopic, "hlp_Instructions");
    EXPECT_EQ(w.HelpFilePath.substr(w.HelpFilePath.size() - 16), "Data\\Lemvora.hlp");
    EXPECT_EQ(w.ExitSpeedButton->text(), QStringLiteral("&Выход"));
    EXPECT_EQ(w.Panel3->height(), 53);
}

// On smaller screens the window keeps the height a screen 1024 high gives, as
// far as the available area holds it with the frame; on larger ones 65 %.
TEST(GrafFormSize, ClientHeightIsAtLeastThatOfAScreen1024HighWithinTheScreen)
{
    // The rows fit width = 94 % of the screen width, rounded down (1024 gives 962). Height is the
    // larger of 665 (65 % of 1024) and 65 % of the screen height, but at most the screen height
    // less 48. So 1200 gives 780, 768 gives 665, and 600 gives 552.
    const struct {
        QSize screen, client;
    } cases[] = {
        { { 800, 600 }, { 752, 552 } },
        { { 1024, 768 }, { 962, 665 } },
        { { 1280, 1024 }, { 1203, 665 } },
        { { 1600, 1200 }, { 1504, 780 } },
        { { 640, 480 }, { 601, 432 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width());
        // TRestore puts the previous screen size back at the end of each iteration, so one row
        // cannot leak into the next.
        TRestore screen = ScreenSizeSetTo(c.screen);
        TGrafForm w;
        EXPECT_EQ(w.size(), c.client);
    }
}

TEST_F(GrafForm1024, UpdateStatusFollowsTheEnablingTable)
{
    struct Case {
        int mode, kind;
        const char* note;
        Enabled expected;
        bool status;
    };
    const Enabled same { true, true, true }; // unchanged from the state before
    // Each row is mode, page kind and note. "same" means the three buttons keep the all-true state
    // set just before, and status tells whether StaticText1 was rewritten. For example, mode 3
    // with kind 1 and no note disables all three buttons, while mode 0 with kind 1 and a note
    // leaves save and print on.
    const Case cases[] = {
        { 0, 0, "", { false, true, true }, true },
        { 3, 0, "x", { false, true, true }, true },
        { 0, 1, "x", { false, true, true }, true },
        { 3, 1, "", { false, false, false }, true },
        { 0, 2, "", same, true },
        { 1, 0, "", { false, false, true }, false },
        { 1, 5, "x", { false, false, true }, false },
        { 2, 0, "", { false, true, true }, false },
        { 2, 1, "x", { false, false, false }, false },
        { 2, 2, "", same, false },
        { 7, 0, "", same, false },
        { -1, 1, "", same, false },
    };
    TGrafForm w;
    for (const Case& c : cases) {
        TCurrentPage page;
        page.Note = c.note;
        page.CodingVerdict = VerdictSoft();
        // Buttons and status text are reset before every case, so "same" and a changed status
        // reflect only this UpdateStatus call.
        w.SetButtonsEnabled(true, true, true);
        w.StaticText1->setText(QStringLiteral("before"));
        w.SetMode(TGrafMode(c.mode));
        w.SetPageKind(TPageKind(c.kind));
        w.UpdateStatus(&page);
        EXPECT_EQ(EnabledOf(w), c.expected) << c.mode << "/" << c.kind << "/" << c.note;
        EXPECT_EQ(w.StaticText1->text() != QStringLiteral("before"), c.status) << c.mode << "/" << c.kind;
    }
    // A TRecFileGraf that is not a TCurrentPage leaves the buttons untouched, even in text mode.
    TRecFileGraf notAPage;
    w.SetButtonsEnabled(true, true, true);
    w.SetMode(TGrafMode::Text);
    w.UpdateStatus(&notAPage);
    EXPECT_EQ(EnabledOf(w), same);
}

TEST_F(GrafForm1024, CodingVerdictColours)
{
    const struct {
        std::string verdict;
        TColor colour;
    } cases[] = {
        { VerdictHard(), clRed },
        { VerdictSoft(), clBlue },
        { VerdictNeutral(), clBlack },
        { "", clBlack },
        { VerdictHard() + " ", clBlack }, // only the exact text is marked
    };
    TGrafForm w;
    for (const auto& c : cases) {
        TCurrentPage page;
        page.CodingVerdict = c.verdict;
        // The rhythm verdict goes to StaticText2 unchanged, whatever the coding verdict is.
        page.RhythmVerdict = Ansi("РИТМИЧНОСТЬ СРЕДНЯЯ");
        w.UpdateStatus(&page);
        EXPECT_EQ(TextColour(w.StaticText1), ToQColor(c.colour)) << c.verdict;
        EXPECT_EQ(w.StaticText1->text(), AnsiToQString(c.verdict));
        EXPECT_EQ(w.StaticText2->text(), QStringLiteral("РИТМИЧНОСТЬ СРЕДНЯЯ"));
    }
    // The colour constants map to plain RGB values through ToQColor.
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(clBlue), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(clMaroon), QColor(128, 0, 0));
}

TEST_F(GrafForm1024, TextResultEnablesSavingOnTheChartTabOnly)
{
    TTextAnalysisWindow r = BuildTextAnalysisWindow(SampleRussianText(), "T");
    TGrafForm& w = *r.Window;
    // A full analysis gives two tabs: the chart page at index 0 and its list "# T" at index 1.
    ASSERT_EQ(w.PageControl1->count(), 2);
    EXPECT_EQ(w.PageControl1->tabText(1), QStringLiteral("# T"));
    // In a text result the open button is hidden and the save button shown.
    EXPECT_FALSE(w.FileOpenSpeedButton->isVisibleTo(&w));
    EXPECT_TRUE(w.FileSaveSpeedButton->isVisibleTo(&w));
    EXPECT_EQ(w.CurrentPage, w.Pages.Objects(0));
    EXPECT_EQ(w.PageKind, TPageKind::Chart);
    EXPECT_EQ(EnabledOf(w), (Enabled { false, true, true }));
    const QString coding = w.StaticText1->text(), rhythm = w.StaticText2->text();
    EXPECT_FALSE(coding.isEmpty());
    // Switching to the list tab sets PageKind to List and disables all three buttons, but both
    // status texts stay as they were.
    SelectNextPage(w.PageControl1, true);
    EXPECT_EQ(w.ActivePageIndex, 1);
    EXPECT_EQ(w.PageKind, TPageKind::List);
    EXPECT_EQ(EnabledOf(w), (Enabled { false, false, false }));
    EXPECT_EQ(w.StaticText1->text(), coding);
    EXPECT_EQ(w.StaticText2->text(), rhythm);
}

TEST_F(GrafForm1024, NoteOnlyResultCanBeSavedAndPrinted)
{
    // A text too short to analyse yields only a note and a single list tab.
    TTextAnalysisWindow r = BuildTextAnalysisWindow(Ansi("abc 123"), "T");
    EXPECT_EQ(r.Note, Ansi("Слишком мал текст для анализа!"));
    TGrafForm& w = *r.Window;
    ASSERT_EQ(w.PageControl1->count(), 1);
    EXPECT_EQ(w.PageKind, TPageKind::List);
    w.show(); // the lone tab never changes: showing brings its status
    EXPECT_EQ(EnabledOf(w), (Enabled { false, true, true }));
    EXPECT_EQ(w.Pages.Objects(0)->Note, r.Note);
    w.hide();
}

namespace {

// Sixty scale rows more than the text's twenty: a list longer than its box.
void Lengthen(TCurrentPage& List)
{
    for (int i = 0; i < 60; ++i)
        List.ScaleList.AddObject("s", new ScaleItem { "EXTRA", 1.0 });
}

// A text window shown on its chart tab, its list page lengthened.
TTextAnalysisWindow ShownWithLongList()
{
    TTextAnalysisWindow r = BuildTextAnalysisWindow(SampleRussianText(), "T");
    Lengthen(*r.Window->Pages.Objects(1));
    r.Window->show();
    // Processing events after show lets the window lay out, so the scroll ranges exist before the
    // tests read them.
    QApplication::processEvents();
    return r;
}

} // namespace

// The list scrolls by its rows: an arrow one, a page key ten, Home and End to
// its ends, and no further down than its last line.
TEST_F(GrafForm1024, KeysScrollTheListTabByRowsToItsLastLineAndEscapeCloses)
{
    TTextAnalysisWindow r = ShownWithLongList();
    TGrafForm& w = *r.Window;
    TCurrentPage* list = w.Pages.Objects(1);
    QScrollBar* bar = list->ScrollBox->verticalScrollBar();

    // Before any tab change the chart tab is active, where scrolling keys leave the list alone.
    int key = VK_NEXT; // chart tab: the keys do nothing
    w.FormKeyDown(&w, key, Qt::NoModifier);
    EXPECT_EQ(bar->value(), 0);

    SelectNextPage(w.PageControl1, true);
    QApplication::processEvents();
    // row = 665 / 28 = 23 pixels, which is also the scroll bar's single step.
    const int row = 665 / 28; // the client height's 28th
    ASSERT_EQ(bar->singleStep(), row);
    // At the end the last row (79) shows at the view's foot, less than a row above it.
    const int view = list->ScrollBox->viewport()->height();
    // At the end of the range, maximum + view height − 79 × 23 is how far the bottom edge lies
    // below the top of row 79 (rows 0 to 79: twenty from the text and sixty added). That distance
    // must be positive and under two rows.
    const int below = bar->maximum() + view - 79 * row;
    EXPECT_GT(below, 0);
    EXPECT_LT(below, 2 * row);
    const int end = bar->maximum();
    ASSERT_GT(end, 11 * row);
    const struct {
        int key, value;
    } steps[] = { { VK_DOWN, row },   { VK_NEXT, 11 * row }, { VK_UP, 10 * row }, { VK_PRIOR, 0 },
                  { VK_UP, 0 },       { VK_END, end },       { VK_NEXT, end },    { VK_DOWN, end },
                  { VK_PRIOR, end - 10 * row }, { VK_HOME, 0 } };
    for (const auto& s : steps) {
        key = s.key;
        w.FormKeyDown(&w, key, Qt::NoModifier);
        EXPECT_EQ(bar->value(), s.value) << s.key;
        // The paint box moves in the opposite direction to the scroll value, so y = −value.
        EXPECT_EQ(list->PaintBox->y(), -s.value) << "the list moves up as the value grows";
    }
    // A real key reaches the window first, whichever control has the focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    // A real PageDown from 0 moves ten rows, 230 pixels, just as FormKeyDown does.
    EXPECT_EQ(bar->value(), 10 * row);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(target, &home);
    EXPECT_EQ(bar->value(), 0);

    // Back on the chart tab, Escape hides the dialog and leaves it with the Rejected result.
    SelectNextPage(w.PageControl1, false);
    key = VK_ESCAPE;
    w.FormKeyDown(&w, key, Qt::NoModifier);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

// The thumb is the bar's darker part, at the top while the view shows the
// list's start and at the foot at its end.
TEST_F(GrafForm1024, ListScrollBarsThumbStandsOutFromItsGroove)
{
    TTextAnalysisWindow r = ShownWithLongList();
    TGrafForm& w = *r.Window;
    TCurrentPage* list = w.Pages.Objects(1);
    SelectNextPage(w.PageControl1, true);
    QApplication::processEvents();
    QScrollBar* bar = list->ScrollBox->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    // The style option is filled from the bar, so the groove and thumb rectangles match the bar's
    // own geometry.
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    for (const int value : { bar->minimum(), bar->maximum() }) {
        bar->setValue(value);
        option.sliderPosition = option.sliderValue = value;
        // At the minimum the thumb's top must meet the groove's top; at the maximum its bottom
        // must meet the groove's bottom.
        const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        EXPECT_EQ(value == bar->minimum() ? thumb.top() : thumb.bottom(),
                  value == bar->minimum() ? groove.top() : groove.bottom());
        const QImage image = bar->grab().toImage();
        double in = 0, out = 0;
        int ins = 0, outs = 0;
        // Samples the middle column of the grabbed bar. It skips two pixels at each end of the
        // groove and the pixels next to the thumb's edges, then sums the gray levels inside and
        // outside the thumb.
        for (int y = groove.top() + 2; y < groove.bottom() - 1; ++y) {
            const int gray = qGray(image.pixel(groove.center().x(), y));
            if (y > thumb.top() + 1 && y < thumb.bottom() - 1) {
                in += gray;
                ++ins;
            } else if (y < thumb.top() - 1 || y > thumb.bottom() + 1) {
                out += gray;
                ++outs;
            }
        }
        ASSERT_GT(ins, 0);
        ASSERT_GT(outs, 0);
        // The thumb's mean gray must be more than 8 levels below the groove's.
        EXPECT_LT(in / ins + 8, out / outs) << "the thumb is darker than the groove at " << value;
    }
}

// A list that fits its box does not scroll.
TEST_F(GrafForm1024, ListThatFitsItsBoxDoesNotScroll)
{
    TTextAnalysisWindow r = BuildTextAnalysisWindow(SampleRussianText(), "T");
    TGrafForm& w = *r.Window;
    w.show();
    SelectNextPage(w.PageControl1, true);
    QApplication::processEvents();
    QScrollBar* bar = w.Pages.Objects(1)->ScrollBox->verticalScrollBar();
    // A maximum of 0 means the bar has no range, so PageDown keeps the value at 0.
    EXPECT_EQ(bar->maximum(), 0);
    int key = VK_NEXT;
    w.FormKeyDown(&w, key, Qt::NoModifier);
    EXPECT_EQ(bar->value(), 0);
}

// The window sees the keys of its own controls first, those of a page built
// after it was shown included; a scrolling key moves the list by the window's
// steps, not by the control's page.
TEST_F(GrafForm1024, KeysOfControlsOnPagesAddedLaterReachTheWindowFirst)
{
    TTextAnalysisWindow r = BuildTextAnalysisWindow(SampleRussianText(), "T");
    TGrafForm& w = *r.Window;
    w.show();
    w.activateWindow();
    // The page is added after show; its note makes it a list page, and Lengthen gives it more rows
    // than its box holds.
    TCurrentPage* later = w.AddListPage("# later");
    later->Note = "n";
    Lengthen(*later);
    w.Pages.AddObject("# later", later);
    w.PageControl1->setCurrentIndex(2);
    QApplication::processEvents();
    QScrollBar* bar = later->ScrollBox->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10 * bar->singleStep());
    // With a page step of 1, a move by the scroll box's own page would be one pixel, so 230 can
    // only come from the window's handling of the key.
    bar->setPageStep(1);
    later->ScrollBox->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), later->ScrollBox);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(later->ScrollBox, &down);
    // 10 × (665 / 28) = 230, ten of the window's rows.
    EXPECT_EQ(bar->value(), 10 * (665 / 28));
    w.hide();
}

TEST_F(GrafForm1024, DeletingWithTheFirstTabActiveDoesNothing)
{
    TTextAnalysisWindow r = BuildTextAnalysisWindow(SampleRussianText(), "T");
    // Tab 0 is active, and deleting from it removes nothing.
    r.Window->DeletePageClick();
    EXPECT_EQ(r.Window->Pages.Count(), 2);
    EXPECT_EQ(r.Window->PageControl1->count(), 2);
}

TEST_F(GrafForm1024, DeletingAListTabRemovesItsFollowerAndItself)
{
    TTextAnalysisWindow r = BuildTextAnalysisWindow(SampleRussianText(), "T");
    TGrafForm& w = *r.Window;
    // Two more pairs behind the first.
    for (const char* t : { "A", "B" }) {
        TCurrentPage* c = w.AddChartPage(t);
        w.Pages.AddObject(t, c);
        TCurrentPage* l = w.AddListPage(std::string("# ") + t);
        w.Pages.AddObject(std::string("# ") + t, l);
    }
    w.PageControl1->setCurrentIndex(1); // "# T", kind 1
    ASSERT_EQ(w.PageKind, TPageKind::List);
    w.DeletePageClick(); // removes tabs 2 ("A") and 1 ("# T")
    // Six pages less two leaves four, and "# A" moves up to index 1.
    ASSERT_EQ(w.Pages.Count(), 4);
    EXPECT_EQ(w.Pages.Strings(1), "# A");
    EXPECT_EQ(w.PageControl1->count(), 4);
    EXPECT_EQ(w.PageControl1->tabText(1), QStringLiteral("# A"));
    // After the deletion the first tab is active, and CurrentPage follows it.
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.CurrentPage, w.Pages.Objects(0));
}

TEST_F(GrafForm1024, DeletingTheLastPairLeavesTheTabBeforeItActive)
{
    TTextAnalysisWindow r = BuildTextAnalysisWindow(SampleRussianText(), "T");
    TGrafForm& w = *r.Window;
    // A page with a note counts as a list page wherever it stands.
    for (const char* t : { "X", "# X" }) {
        TCurrentPage* p = w.AddListPage(t);
        p->Note = "n";
        w.Pages.AddObject(t, p);
    }
    // Index 2 is "X", which counts as a list page because it has a note; deleting it also takes "#
    // X", the tab after it.
    w.PageControl1->setCurrentIndex(2);
    ASSERT_EQ(w.PageKind, TPageKind::List);
    w.DeletePageClick(); // removes tabs 3 and 2, the last ones
    ASSERT_EQ(w.PageControl1->count(), 2);
    // With no tab left after the removed pair, the tab before it, "# T" at index 1, becomes
    // active.
    EXPECT_EQ(w.PageControl1->currentIndex(), 1);
    EXPECT_EQ(w.CurrentPage, w.Pages.Objects(1));
    EXPECT_EQ(w.PageKind, TPageKind::List);
}

TEST(GrafFormTools, ToolButtonsByMode)
{
    using A = TGrafForm::ToolAction;
    const struct {
        int mode;
        std::vector<QString> captions;
        std::vector<A> actions;
    } cases[] = {
        { 0, { "3D", "", "Диаграмма", "График" }, { A::Toggle3D, A::None, A::HorizBars, A::LineChart } },
        { 3, { "3D", "", "Диаграмма", "График" }, { A::Toggle3D, A::None, A::HorizBars, A::LineChart } },
        { 2, { "3D" }, { A::Toggle3D } },
        { 1, {}, {} },
        { 9, {}, {} },
    };
    for (const auto& c : cases) {
        TGrafForm w;
        w.SetMode(TGrafMode(c.mode));
        TCurrentPage* p = w.AddChartPage("T");
        ASSERT_NE(p, nullptr);
        w.Pages.AddObject("T", p); // the window frees its pages
        ASSERT_NE(p->ToolBar, nullptr);
        // Only direct child tool buttons count. Modes 0 and 3 give four buttons (the second has no
        // caption and action None), mode 2 gives only 3D, and modes 1 and 9 give none.
        const auto buttons = p->ToolBar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
        std::vector<QString> captions, hints;
        std::vector<A> actions;
        for (QToolButton* b : buttons) {
            // QToolBar's own overflow extension button is not one of the window's tools, so it is
            // skipped.
            if (b->objectName() == QLatin1String("qt_toolbar_ext_button"))
                continue;
            hints.push_back(b->toolTip());
            captions.push_back(b->text());
            actions.push_back(TGrafForm::ToolButtonAction(b));
        }
        EXPECT_EQ(captions, c.captions) << c.mode;
        EXPECT_EQ(actions, c.actions) << c.mode;
        // Tool tips are checked in mode 0 only; the 3D button's tip differs from its caption.
        if (c.mode == 0) {
            EXPECT_EQ(hints, (std::vector<QString> { "Объемный график", "", "Диаграмма", "График" }));
        }
    }
}

TEST(GrafFormCharts, BarsAndLinesSkipValuesBelowNineFromTheLastEntry)
{
    TGrafForm w;
    // C (8.7) is below nine and dropped. The rest are taken from the last entry back, so the bars
    // run D, B, A.
    TCurrentPage* p = ChartPageWith(w, { { "A", 12.0 }, { "B", 10.5 }, { "C", 8.7 }, { "D", 9.0 } });
    w.DrawChartPage(p);
    TChart* chart = p->Chart;
    EXPECT_EQ(chart->Title.Text, QStringList { QStringLiteral("T") });
    ASSERT_EQ(chart->SeriesCount(), 1);
    auto* bars = dynamic_cast<THorizBarSeries*>(chart->Series(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->UseYOrigin);
    EXPECT_EQ(bars->Marks.Style, smsValue);
    ASSERT_EQ(bars->Count(), 3);
    const char* order[] = { "D", "B", "A" };
    const double values[] = { 9.0, 10.5, 12.0 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bars->Points[i].Label, QString(order[i]));
        EXPECT_DOUBLE_EQ(bars->Points[i].X, values[i]);
        EXPECT_EQ(bars->Points[i].Color, clRed);
    }
    EXPECT_FALSE(chart->BottomAxis.Automatic);
    EXPECT_DOUBLE_EQ(chart->BottomAxis.Minimum, 0.0); // the origin
    // The bottom axis is fixed from the origin 0 up to the largest drawn value, 12.
    EXPECT_DOUBLE_EQ(chart->BottomAxis.Maximum, 12.0);
    EXPECT_DOUBLE_EQ(chart->LeftAxis.Maximum, 2.0);

    w.BuildLineChart();
    ASSERT_EQ(chart->SeriesCount(), 1);
    auto* line = dynamic_cast<TLineSeries*>(chart->Series(0));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->Count(), 3);
    const double xs[] = { 1, 3, 4 }; // C was walked at 2 and drew nothing
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(line->Points[i].X, xs[i]);
        EXPECT_DOUBLE_EQ(line->Points[i].Y, values[i]);
        EXPECT_EQ(line->Points[i].Color, line->SeriesColor);
    }
    // The left axis starts at the smallest drawn value, 9, and the bottom axis spans positions 1
    // to 4.
    EXPECT_DOUBLE_EQ(chart->LeftAxis.Minimum, 9.0);
    EXPECT_DOUBLE_EQ(chart->BottomAxis.Minimum, 1.0);
    EXPECT_DOUBLE_EQ(chart->BottomAxis.Maximum, 4.0);
    EXPECT_EQ(chart->OwnedSeriesCount(), 2); // removed series stay with the chart

    // Rebuilding gives the same picture; 3D twice restores the view.
    w.BuildHorizBars();
    // Building the bars twice yields the same X values, so a rebuild does not add to the old
    // points.
    const auto first = dynamic_cast<THorizBarSeries*>(chart->Series(0))->Points;
    w.BuildHorizBars();
    const auto again = dynamic_cast<THorizBarSeries*>(chart->Series(0))->Points;
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].X, again[i].X);
    // The built chart is in 3D view, and each Toggle3D call flips it.
    EXPECT_TRUE(chart->View3D);
    w.Toggle3D();
    EXPECT_FALSE(chart->View3D);
    w.Toggle3D();
    EXPECT_TRUE(chart->View3D);
    EXPECT_FALSE(chart->DrawToBitmap().isNull());
}

TEST(GrafFormCharts, EmptyModesAndBadData)
{
    TGrafForm w;
    // A page with no entries still gets one series, with no points and a bottom-axis maximum of 0.
    TCurrentPage* p = ChartPageWith(w, {});
    w.DrawChartPage(p);
    ASSERT_EQ(p->Chart->SeriesCount(), 1);
    EXPECT_EQ(p->Chart->Series(0)->Count(), 0);
    EXPECT_DOUBLE_EQ(p->Chart->BottomAxis.Maximum, 0.0);

    TGrafForm legend;
    // In Legend mode DrawChartPage adds no series but sets the page title in bold.
    legend.SetMode(TGrafMode::Legend);
    TCurrentPage* q = ChartPageWith(legend, { { "A", 12.0 } });
    q->Title = "Q";
    legend.DrawChartPage(q);
    EXPECT_EQ(q->Chart->SeriesCount(), 0);
    EXPECT_EQ(q->Chart->Title.Text, QStringList { QStringLiteral("Q") });
    EXPECT_TRUE(q->Chart->Title.Font.Bold);

    TRecFileGraf notAPage;
    notAPage.Title = "X";
    legend.DrawChartPage(&notAPage); // nothing happens

    // The builders raise on a value that is no number and on a page without a chart.
    p->SignificantNames.Add("Z");
    p->SignificantValues.Add("abc");
    // "abc" cannot be parsed as a number, so building the bars throws Exception.
    EXPECT_THROW(w.BuildHorizBars(), Exception);
    w.CurrentPage = w.AddListPage("# T");
    w.Pages.AddObject("# T", w.CurrentPage);
    // The current page is now a list page without a chart, so BuildLineChart throws.
    EXPECT_THROW(w.BuildLineChart(), Exception);
}

// The C library's number parsing follows the environment's locale; a locale
// with a comma for the decimal point is made for the test with localedef and
// the character maps of the locales package, which the set-up installs.
class CommaNumericLocale {
public:
    // Writes an LC_NUMERIC definition with a comma decimal point into a temporary directory and
    // compiles it with localedef. It then saves the current locale name, points LOCPATH at the
    // directory and switches to the new locale. Any step that fails returns early and leaves
    // active_ false.
    CommaNumericLocale()
    {
        if (!dir_.isValid())
            return;
        QFile def(dir_.filePath("comma.def"));
        if (!def.open(QIODevice::WriteOnly))
            return;
        def.write("LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n");
        def.close();
        QProcess::execute(QStringLiteral("localedef"), { "-c", "-i", def.fileName(), "-f", "UTF-8", dir_.filePath("xx_XX.UTF-8") });
        // setlocale may overwrite the buffer it returns, so the name is copied into saved_ before
        // the locale is changed.
        saved_ = setlocale(LC_NUMERIC, nullptr);
        qputenv("LOCPATH", dir_.path().toLocal8Bit());
        // The locale counts as active only if the switch succeeded and strtod no longer reads
        // "0.5" as 0.5.
        active_ = setlocale(LC_NUMERIC, "xx_XX.UTF-8") != nullptr && std::strtod("0.5", nullptr) != 0.5;
    }
    ~CommaNumericLocale()
    {
        // If the constructor returned early, saved_ is still "C", and the destructor restores
        // that.
        setlocale(LC_NUMERIC, saved_.c_str());
        qunsetenv("LOCPATH");
    }
    bool Active() const { return active_; }

private:
    QTemporaryDir dir_;
    std::string saved_ = "C";
    bool active_ = false;
};

TEST(GrafFormCharts, ValuesReadBackWhateverTheCLibraryLocale)
{
    CommaNumericLocale comma;
    ASSERT_TRUE(comma.Active()) << "no locale with a decimal comma could be made (localedef, locales package)";
    TGrafForm w;
    TCurrentPage* p = ChartPageWith(w, { { "A", 12.5 }, { "B", 10.25 } });
    w.DrawChartPage(p);
    ASSERT_EQ(p->Chart->SeriesCount(), 1);
    ASSERT_EQ(p->Chart->Series(0)->Count(), 2);
    // Points run from the last entry, so A (12.5) is the second point; its exact value shows the
    // text was parsed with a dot whatever the C locale.
    EXPECT_DOUBLE_EQ(p->Chart->Series(0)->Points[1].X, 12.5);
    EXPECT_NO_THROW(w.BuildLineChart());
    // The line's first point is B, 10.25.
    EXPECT_DOUBLE_EQ(p->Chart->Series(0)->Points[0].Y, 10.25);
}

TEST(GrafFormCharts, BarListDrawsEveryItemRoundedFromTheLast)
{
    TGrafForm w;
    w.SetMode(TGrafMode::BarList);
    TCurrentPage* p = ChartPageWith(w, {});
    // No nine-threshold here: both items are drawn, "second" first because the list is read from
    // its end.
    p->BarList.AddObject("a", new TBarItem { "first", clGreen, 2.3456 });
    p->BarList.AddObject("b", new TBarItem { "second", clBlue, 0.5 });
    w.DrawChartPage(p);
    auto* bars = dynamic_cast<THorizBarSeries*>(p->Chart->Series(0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->Count(), 2);
    EXPECT_TRUE(bars->UseYOrigin); // as created: the bars start at 0
    EXPECT_EQ(bars->YOrigin, 0.0);
    EXPECT_EQ(bars->Points[0].Label, QStringLiteral("second"));
    EXPECT_EQ(bars->Points[0].Color, clBlue);
    // 2.3456 is drawn rounded to two decimals, 2.35.
    EXPECT_DOUBLE_EQ(bars->Points[1].X, 2.35);
}

TEST_F(GrafForm1024, HelpButtonJumpsToTheTopicAndDestructionQuits)
{
    RecordingHelp help;
    // The recorder is swapped in as the help system, and TRestore puts the previous one back when
    // the test ends.
    const TRestore helpSwap = HelpSystemSetTo(&help);
    {
        TGrafForm w;
        w.HelpSpeedButtonClick();
        ASSERT_EQ(help.Calls.size(), 1u);
        EXPECT_EQ(help.Calls[0].command, HELP_COMMAND);
        // The data is a JumpID macro with an empty first argument and the window's topic.
        EXPECT_EQ(help.Calls[0].data, QStringLiteral("JumpID(\"\",\"hlp_Instructions\")"));
        EXPECT_EQ(help.Calls[0].file, AnsiToQString(w.HelpFilePath));
        // With no topic, the help button asks for HELP_FINDER instead of a jump.
        w.HelpTopic.clear();
        w.HelpSpeedButtonClick();
        EXPECT_EQ(help.Calls.back().command, HELP_FINDER);
    }
    // Destroying the window sends HELP_QUIT as the last call.
    EXPECT_EQ(help.Calls.back().command, HELP_QUIT);
}

// The result window's help opens on its own topic, the topic's heading at the
// top of the view; the editor's (HELP_FINDER) on the contents. Every link of
// the file leads to an anchor in it.
TEST(HelpWindow, OpensOnTheResultWindowsTopicAndReportsAMissingFile)
{
    // JumpTopic takes the topic out of JumpID data and returns an empty string for any other
    // macro.
    EXPECT_EQ(THelpWindowSystem::JumpTopic(QStringLiteral("JumpID(\"\",\"hlp_Instructions\")")), QStringLiteral("hlp_Instructions"));
    EXPECT_EQ(THelpWindowSystem::JumpTopic(QStringLiteral("Contents()")), QString());
    THelpWindowSystem help;
    const QString file = QCoreApplication::applicationDirPath() + "\\Data\\Lemvora.hlp";
    const auto topLine = [&] {
        QApplication::processEvents();
        // Reads the text of the block at the view's top-left corner after pending events, which
        // shows the heading the view was scrolled to.
        return help.Window()->cursorForPosition(QPoint(4, 4)).block().text().toStdString();
    };
    help.Help(file, HELP_COMMAND, QStringLiteral("JumpID(\"\",\"hlp_Instructions\")"), 0);
    ASSERT_NE(help.Window(), nullptr);
    EXPECT_TRUE(help.Window()->isVisible());
    EXPECT_EQ(topLine(), "Окно результатов анализа слова");
    help.Help(file, HELP_FINDER, {}, 0);
    EXPECT_EQ(topLine(), "Lemvora — фоносемантический анализ слова");
    help.Help(file, HELP_QUIT, {}, 0);
    QApplication::processEvents();
    EXPECT_TRUE(help.Window() == nullptr || !help.Window()->isVisible());

    // The file is read directly to check its links: each name="..." is an anchor, and each
    // href="#..." must name one of them.
    QFile source(QCoreApplication::applicationDirPath() + "/Data/Lemvora.hlp");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(source.readAll());
    QStringList anchors;
    for (const auto& m : QRegularExpression(QStringLiteral(R"re(name="([^"]+)")re")).globalMatch(html))
        anchors << m.captured(1);
    EXPECT_TRUE(anchors.contains(QStringLiteral("hlp_Instructions")));
    int links = 0;
    for (const auto& m : QRegularExpression(QStringLiteral(R"re(href="#([^"]+)")re")).globalMatch(html)) {
        ++links;
        EXPECT_TRUE(anchors.contains(m.captured(1))) << m.captured(1).toStdString();
    }
    EXPECT_GT(links, 0);

    THelpWindowSystem missing;
    // A missing file still opens the window, which shows an error text instead of the contents.
    missing.Help(QStringLiteral("Data\\Nowhere.hlp"), HELP_FINDER, {}, 0);
    ASSERT_NE(missing.Window(), nullptr);
    EXPECT_TRUE(missing.Window()->toPlainText().contains(QStringLiteral("Не удается открыть файл справки")));
    missing.Help({}, HELP_QUIT, {}, 0);
}
