// The library's word window: its creation with the word processor's
// components, the chart tool bar and series, the status of its tabs, its
// painting, the window at rest and its chart rebuilt, the lookup of the
// installation directory, and the word page's saving, printing and export.
#include "Application.h"
#include "Chart.h"
#include "Errors.h"
#include "FakeLibs.h"
#include "FakeRegistry.h"
#include "FileDialogs.h"
#include "MeanWrd.h"
#include "ModalDriver.h"
#include "PaintBox.h"
#include "PrintedSheet.h"
#include "Printer.h"
#include "RecordingCanvas.h"
#include "RecordingPrinter.h"
#include "RecordingWord.h"
#include "Restore.h"
#include "Screen.h"
#include "ScratchFiles.h"
#include "ShownWindow.h"
#include "Utf8.h"
#include "Win1251.h"
#include "WordBasic.h"
#include "WordGraf.h"
#include "WordTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The open, save and print buttons' enabled state as one comparable value, so a test checks all
// three buttons in a single expectation.
struct Enabled {
    bool open, save, print;
    bool operator==(const Enabled&) const = default;
};

// The window as the stress window leaves it just before showing it.
class WordWindow : public ::testing::Test {
protected:
    // The window's constructor creates word processor components through the document engine;
    // without it, construction throws EOleError, as the first test shows.
    void SetUp() override { RegisterDocumentEngine(); }
    void TearDown() override
    {
        // The window goes first, while the engine its components are connected to still exists.
        // The global is cleared before the analysis it points at is freed, and the engine is
        // unregistered last.
        window_.reset();
        CurrentWordAnalysis = nullptr;
        analysis_.reset();
        UnregisterDocumentEngine();
    }
    // Every window of this fixture is sized against a 1024 by 768 screen; the TRestore puts the
    // previous size back when the fixture is destroyed.
    TRestore screen_ = ScreenSizeSetTo(QSize(1024, 768));
    // Scales 1.. with Values (the rest 3.0): by default three significant ones,
    // scale 1 toward ХОРОШИЙ (4.00), 3 toward ГРУБЫЙ (3.50), 4 toward МУЖЕСТВЕННЫЙ (4.00).
    TWordGrafForm& Open(const std::vector<double>& Values = { 2.0, 3.0, 3.5, 4.0 })
    {
        // A new analysis replaces the previous one on each call, so one test may open several
        // windows in turn.
        analysis_ = std::make_unique<RankedAnalysis>(Values);
        analysis_->a.SetWord(Ansi("СЛОВО"));
        // The window's painting reads the analysis through this global, as the scale-list test
        // does by calling PaintScaleList on it.
        CurrentWordAnalysis = &analysis_->a;
        window_ = std::make_unique<TWordGrafForm>();
        // EXPECT rather than ASSERT, because this function must still return the window.
        EXPECT_TRUE(analysis_->a.FillGrafForm(window_.get(), 0, 3));
        window_->SetMode(TGrafMode::Word);
        // Save and print are enabled and open is disabled: the state the chart tab shows, checked
        // as Enabled { false, true, true } below.
        window_->SetButtonsVisible(true, false, true, true);
        window_->SetButtonsEnabled(false, true, true);
        return *window_;
    }
    // Reads the three buttons' live state, so it follows every tab switch the window makes on its
    // own.
    Enabled EnabledOf() const
    {
        return { window_->FileOpenSpeedButton->isEnabled(), window_->FileSaveSpeedButton->isEnabled(),
                 window_->PrintSpeedButton->isEnabled() };
    }
    // Declared before window_, so even without TearDown the window would be destroyed before the
    // analysis it was filled from.
    std::unique_ptr<RankedAnalysis> analysis_;
    std::unique_ptr<TWordGrafForm> window_;
};

} // namespace

TEST_F(WordWindow, IsCreatedOnlyWithTheWordProcessor)
{
    {
        TRecordingWord word;
        TWordGrafForm w;
        // The application component is created first, then the document component, and both stay
        // connected while the window lives.
        EXPECT_EQ(word.Created, (QStringList { "Word.Application", "Word.Document" }));
        EXPECT_TRUE(w.WordApplication1.Connected());
        EXPECT_TRUE(w.WordDocument1.Connected());
    }
    UnregisterDocumentEngine();
    // Without the engine the constructor throws EOleError, and the global GrafForm is left null
    // rather than pointing at a half-built window.
    EXPECT_THROW(TWordGrafForm w, EOleError);
    EXPECT_EQ(GrafForm, nullptr);
}

TEST_F(WordWindow, TabsAreChartAndListWhateverTheirNote)
{
    TWordGrafForm& w = Open();
    ASSERT_EQ(w.PageControl1->count(), 2);
    // The chart tab is named by the word; the list tab has the same word after "# ".
    EXPECT_EQ(w.PageControl1->tabText(0), U("СЛОВО"));
    EXPECT_EQ(w.PageControl1->tabText(1), U("# СЛОВО"));
    // The list page carries the word-page note, yet the kind is decided by the tab and not by the
    // note.
    EXPECT_EQ(w.Pages.Objects(1)->Note, Ansi("Слово"));
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.PageKind, TPageKind::Chart);
    EXPECT_EQ(EnabledOf(), (Enabled { false, true, true }));
    // The list page, though it carries a note: kind 1, nothing to save or print.
    w.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(w.PageKind, TPageKind::List);
    EXPECT_EQ(EnabledOf(), (Enabled { false, false, false }));
    // The list tab clears both status texts and sets the first back to black.
    EXPECT_TRUE(w.StaticText1->text().isEmpty());
    EXPECT_TRUE(w.StaticText2->text().isEmpty());
    EXPECT_EQ(w.StaticText1->palette().color(QPalette::WindowText), ToQColor(clBlack));
}

TEST_F(WordWindow, ChartOpensWithAllSignificantBarsAndItsButtonsRedrawIt)
{
    TWordGrafForm& w = Open();
    TCurrentPage& chartPage = *w.Pages.Objects(0);
    TChart& chart = *chartPage.Chart;
    ASSERT_EQ(chart.SeriesCount(), 1);
    auto* bars = dynamic_cast<THorizBarSeries*>(chart.Series(0));
    ASSERT_NE(bars, nullptr);
    // Walked from the least significant: the most significant is the top bar
    // (of the two at 4.00 the one ranked first).
    ASSERT_EQ(bars->Count(), 3);
    // Names are right-aligned in 14 characters: 8 spaces and ГРУБЫЙ (6 letters), 2 spaces and
    // МУЖЕСТВЕННЫЙ (12 letters), 7 spaces and ХОРОШИЙ (7 letters).
    EXPECT_EQ(bars->Points[0].Label, U("        ГРУБЫЙ"));
    EXPECT_EQ(bars->Points[1].Label, U("  МУЖЕСТВЕННЫЙ"));
    EXPECT_EQ(bars->Points[2].Label, U("       ХОРОШИЙ"));
    // A bar's X is the scale's value as shown, and the most significant bar is drawn red.
    EXPECT_DOUBLE_EQ(bars->Points[2].X, 4.0);
    EXPECT_EQ(bars->Points[2].Color, clRed);
    EXPECT_EQ(bars->BarWidthPercent, 50);
    EXPECT_EQ(bars->Marks.Style, smsValue);
    EXPECT_TRUE(chart.LeftAxis.Automatic);
    EXPECT_TRUE(chart.BottomAxis.Automatic) << "the library's builders fit no axis";

    // The tool bar: images, no captions; 3D, a divider, bars, line.
    QList<QToolButton*> buttons = chartPage.ToolBar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    // Qt's own tool buttons, whose object names begin with qt_, are left out, so only the
    // library's buttons are compared in order.
    QStringList names;
    for (QToolButton* b : buttons)
        if (!b->objectName().startsWith(QLatin1String("qt_")))
            names << b->objectName();
    EXPECT_EQ(names, (QStringList { "ImageButton3", "Divider", "ImageButton1", "ImageButton0" }));
    EXPECT_EQ(chartPage.ToolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(w.AGrafImageList.size(), 4);
    for (const QPixmap& image : w.AGrafImageList)
        EXPECT_EQ(image.size(), QSize(16, 16));
    // A second chart page appends the four 16 by 16 images again, doubling the strip from 4 to 8.
    w.Pages.AddObject("X", w.AddChartPage("X"));
    EXPECT_EQ(w.AGrafImageList.size(), 8) << "every chart page adds the strip again";
    // The buttons pressed below are expected to change this page's chart, so CurrentPage is set
    // back to it after the extra page was added.
    w.CurrentPage = &chartPage;

    chartPage.ToolBar->findChild<QToolButton*>(QStringLiteral("ImageButton0"))->click();
    auto* line = dynamic_cast<TLineSeries*>(chart.Series(0));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->Count(), 3);
    // The line's X values are the positions 1 to 3 in the bars' order, not the scale values; the
    // labels keep that order.
    EXPECT_EQ(line->Points[0].X, 1);
    EXPECT_EQ(line->Points[0].Label, U("        ГРУБЫЙ"));
    EXPECT_EQ(line->Points[2].X, 3);
    EXPECT_EQ(line->Marks.Style, smsValue);
    const bool view3D = chart.View3D;
    // The 3D button flips View3D from whatever it was, so the test compares against the earlier
    // value rather than a fixed one.
    chartPage.ToolBar->findChild<QToolButton*>(QStringLiteral("ImageButton3"))->click();
    EXPECT_NE(chart.View3D, view3D);

    // The builders of mode 0 take values of 9 and more only: nothing on a word page.
    w.BuildHorizBars();
    // The empty rebuild also switches the marks from values to labels.
    EXPECT_EQ(chart.Series(0)->Count(), 0);
    EXPECT_EQ(chart.Series(0)->Marks.Style, smsLabel);
    w.BuildLineChart();
    EXPECT_EQ(chart.Series(0)->Count(), 0);
}

namespace {

// A canvas whose ruler of ticks is 288 wide: the bars' span is 300.
class SpanCanvas : public TRecordingCanvas {
public:
    // Only the tick ruler, whose text begins with " |", measures 288; every other text measures
    // 10, which keeps the name and value offsets small and fixed.
    int TextWidth(const QString& Text) const override { return Text.startsWith(QLatin1String(" |")) ? 288 : 10; }
};

} // namespace

TEST_F(WordWindow, ScaleBarsMeasureFromNineAgainstTheRuler)
{
    TWordGrafForm& w = Open();
    // The list page is used so that the three values below are its only significant ones.
    TCurrentPage* page = w.Pages.Objects(1);
    page->SignificantNames.Clear();
    page->SignificantValues.Clear();
    for (const char* v : { "14.50", "8.00", "25.00" }) {
        page->SignificantNames.Add("N");
        page->SignificantValues.Add(Sep(v));
    }
    SpanCanvas canvas;
    page->PaintBox->TestCanvas = &canvas;
    // True with clRed draws a red shadow under each blue bar, as the first two lines show.
    w.PaintScaleBars(page, true, clRed);

    const auto lines = canvas.Lines();
    ASSERT_EQ(lines.size(), 4u); // two bars of two lines; 8.00 has none
    // For 14.50 the bar length is Trunc((14.50 − 9) · 300 · 0.091) = 150, so the bar runs from 180
    // + 150 = 330 back to 180; the shadow lies 2 right and 2 up.
    EXPECT_EQ(lines[0].From, QPoint(332, 48)); // shadow of L = Trunc(5.5 * 300 * 0.091) = 150
    EXPECT_EQ(lines[0].To, QPoint(182, 48));
    EXPECT_EQ(lines[0].Color, clRed);
    EXPECT_EQ(lines[1].From, QPoint(330, 50));
    EXPECT_EQ(lines[1].To, QPoint(180, 50));
    EXPECT_EQ(lines[1].Color, clBlue);
    // For 25.00 the length would be Trunc(16 · 300 · 0.091) = 436; it is cut to the 300 span, so
    // the bar starts at 180 + 300 = 480.
    EXPECT_EQ(lines[3].From, QPoint(480, 90)) << "cut to the span";
    const auto texts = canvas.Texts();
    // Two ruler texts, then four texts for each drawn bar: the name's shadow, the name, the
    // value's shadow and the value.
    ASSERT_EQ(texts.size(), 2u + 4 + 4);
    EXPECT_EQ(texts[1].From, QPoint(192, 20));
    EXPECT_EQ(texts[2].From, QPoint(12, 49)); // the name's shadow
    EXPECT_EQ(texts[3].From, QPoint(10, 50));
    EXPECT_EQ(texts[4].From, QPoint(532, 49));
    EXPECT_EQ(texts[5].From, QPoint(530, 50));
    EXPECT_EQ(texts[5].Text, AnsiToQString(Sep("14.50")));
    // Rows lie 20 apart from y 50, so the third row is at 90 even though the second value, 8.00,
    // drew nothing.
    EXPECT_EQ(texts[9].From.y(), 90) << "rows keep their index";
}

TEST_F(WordWindow, WordListPageHasFixedDistances)
{
    TWordGrafForm& w = Open();
    TCurrentPage* page = w.Pages.Objects(1);
    // Owned items are freed before their lists are cleared; clearing alone would drop the pointers
    // without freeing them.
    page->FreeScaleItems();
    page->ScaleList.Clear();
    page->FreeSoundItems();
    page->SoundList.Clear();
    for (int i = 0; i < 2; ++i)
        page->ScaleList.AddObject("s", new ScaleItem { "name", i == 0 ? 9.0 : 1.0 });
    for (int i = 0; i < 16; ++i) {
        auto* item = new SoundItem();
        item->Z = i == 0 ? 1.0 : 0.0;
        page->SoundList.AddObject("ab", item);
    }
    page->SoundTotalLine = "t";
    TRecordingCanvas canvas;
    canvas.CharWidth = 10;
    page->PaintBox->TestCanvas = &canvas;
    w.PaintWordListPage(page);

    const auto t = canvas.Texts();
    // Two texts for each of the 2 scales, one for each of the 16 sounds, and three total lines.
    ASSERT_EQ(t.size(), 4u + 16 + 3);
    EXPECT_EQ(t[0].From, QPoint(3, 0));
    EXPECT_EQ(t[1].From, QPoint(150, 0));
    EXPECT_EQ(t[0].Color, clRed);
    // Scale rows are 15 apart: the second scale's value sits at y 15.
    EXPECT_EQ(t[3].From, QPoint(150, 15));
    // X0 is where the value column ends: the value's x of 150 plus 10 per character of its text.
    const int X0 = 150 + 10 * static_cast<int>(t[1].Text.size());
    EXPECT_EQ(t[4].From, QPoint(X0 + 50, 0));
    EXPECT_EQ(t[4].Color, clBlue);
    EXPECT_EQ(t[18].From, QPoint(X0 + 50, 14 * 15));
    // A sound column holds 15 rows (the 15th at y 14 · 15 = 210); the 16th starts a new column 70
    // further right, at X0 + 120.
    EXPECT_EQ(t[19].From, QPoint(X0 + 50 + 20 + 50, 0)) << "a new column after the 15th";
    // The totals start below the two scale rows: 2 · 15 = 30.
    const int YS = 0 + 30;
    // The three total lines lie 20 apart from YS + 5, at 35, 55 and 75.
    EXPECT_EQ(t[20].From, QPoint(X0 + 70, YS + 5));
    EXPECT_EQ(t[21].From, QPoint(X0 + 70, YS + 25));
    EXPECT_EQ(t[22].From, QPoint(X0 + 70, YS + 45));
    EXPECT_EQ(t[20].Color, clMaroon);
    const auto lines = canvas.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].From, QPoint(X0 + 20, 0));
    // The divider runs from the top to one row plus 8, 15 + 8 = 23.
    EXPECT_EQ(lines[0].To, QPoint(X0 + 20, 15 + 8));
    EXPECT_EQ(lines[1].To, QPoint(X0 + 50, YS));
}

TEST_F(WordWindow, PaintingFollowsTheMode)
{
    TWordGrafForm& w = Open();
    TCurrentPage* list = w.Pages.Objects(1);
    TRecordingCanvas canvas;
    list->PaintBox->TestCanvas = &canvas;
    w.CurrentPage = list;
    w.FormPaint(nullptr); // mode 3: the word's scale list
    // 50 texts: a pole name and its value for each of the 25 scales.
    EXPECT_EQ(canvas.Texts().size(), 50u);

    canvas.Items.clear();
    w.SetMode(TGrafMode::Text);
    w.SetPageKind(TPageKind::List);
    w.FormPaint(nullptr); // mode 0, kind 1: the scale bars' ruler
    ASSERT_FALSE(canvas.Texts().empty());
    // In text mode a list-kind page paints the scale bars' tick ruler, starting at 10.
    EXPECT_EQ(canvas.Texts()[0].Text, QStringLiteral("10     12     14     16     18     20"));

    canvas.Items.clear();
    w.SetMode(TGrafMode::BarList);
    w.FormPaint(nullptr);
    // In bar-list mode nothing is painted on this page at all.
    EXPECT_TRUE(canvas.Items.empty());
}

TEST(WordInstallDir, TakesTheUninstallFolderOrAsksForTheProductKey)
{
    const TRestore screen = ScreenSizeSetTo(QSize(1024, 768));
    RegisterDocumentEngine();
    FakeRegistry registry;
    const TRestore registrySwap = RegistrySetTo(&registry);
    // The product's uninstall entry, looked up under the product name given to GetInstallDir.
    const QString uninstall = QStringLiteral(
        "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lemvora предвыборной борьбы");
    // The folder is taken from the last path in the uninstall string: D:\Prog\_ISREG32.DLL gives
    // D:\Prog\, and the help file becomes D:\Prog\Data\Lemvora.hlp.
    registry.Keys[uninstall][QStringLiteral("UninstallString")] = QStringLiteral("x DeIsL1.isu 12345D:\\Prog\\_ISREG32.DLL");
    {
        int asked = 0;
        // Each modal question is counted and closed with the result 7, which the comment above
        // reads as No.
        ModalDriver no([&](QWidget* d) {
            ++asked;
            static_cast<QDialog*>(d)->done(7);
        });
        TWordGrafForm w;
        EXPECT_EQ(w.HelpFilePath, "D:\\Prog\\Data\\Lemvora.hlp");
        EXPECT_EQ(asked, 0) << "found without a file search or a question";

        // No entry and No to the question: nothing, and a relative help file.
        registry.Keys.clear();
        // Starts non-empty, so the test sees that a failed lookup clears the folder rather than
        // leaving it as it was.
        std::string dir = "unchanged";
        w.GetInstallDir("\\Lemvora\\1.1", Ansi("Lemvora предвыборной борьбы"), "Lemvora.exe", dir);
        EXPECT_EQ(dir, "");
        EXPECT_EQ(asked, 1);
        // A window created without the entry gets the help file relative to the current folder.
        TWordGrafForm other;
        EXPECT_EQ(other.HelpFilePath, "Data\\Lemvora.hlp");
    }
    UnregisterDocumentEngine();
}

TEST(PrintedScaleList, PlacesTheRowsByThePageAndPrintsBlackWithoutColours)
{
    // Only three scales are given values; the rest take 3.0, as in the fixture's Open.
    RankedAnalysis r({ 2.0, 3.0, 3.4 });
    TRecFileGraf page;
    FillWordPage(&page, Ansi("КОТ"), &r.a);
    TRecordingCanvas canvas;
    const int W = 4800, H = 6600;
    DrawPrintedScaleList(canvas, page, W, H, true);
    const auto t = canvas.Texts();
    ASSERT_EQ(t.size(), 1u + 50);
    EXPECT_EQ(t[0].Text, U("Полный анализ слова  -  КОТ"));
    // The title sits at W/16 = 300 and H/3 = 2200 in a 10-point font.
    EXPECT_EQ(t[0].From, QPoint(W / 16, H / 3));
    EXPECT_EQ(t[0].Font.Size, 10);
    // The first row lies H/16 below the title: 2200 + 412 = 2612.
    const int y0 = H / 3 + H / 16;
    // Both columns are placed by the page height: names at H/16 = 412, values at H/4 = 1650.
    EXPECT_EQ(t[1].From, QPoint(H / 16, y0));
    EXPECT_EQ(t[2].From, QPoint(H / 4, y0));
    // Rows are H/56 apart: the second row's texts are at 2612 + 117 = 2729.
    EXPECT_EQ(t[4].From.y(), y0 + H / 56);
    canvas.Items.clear();
    // With colour off, even values that would be red print black.
    DrawPrintedScaleList(canvas, page, W, H, false);
    for (const auto& item : canvas.Texts())
        EXPECT_EQ(item.Color, clBlack);
}

namespace {

// A word window on the recording printer and word processor, the fake
// libraries, a file dialog answered with Answer, the current directory a
// scratch folder.
class WordPageOutput : public WordWindow {
protected:
    // Nothing of its own: the members below set up the printer, the hooks and the current folder
    // as the fixture is built.
    void SetUp() override
    {
        WordWindow::SetUp();
    }
    // Empty means the file dialog is cancelled: the hook returns false and no name is set.
    QString Answer;
    // Keeps a copy of the last dialog shown, so a test can check its filter afterwards.
    TFileDialog dialog_ { TFileDialogKind::Save };
    QStringList errors_;
    TRecordingPrinter printer_ { 4800, 6600 };
    QTemporaryDir dir_;
    FakeLibs::TInUse libraries_;
    TRestore printerSwap_ = PrinterSetTo(printer_);
    // Errors reported through the program's hook are collected here instead of being shown.
    TRestore errorHook_ = ErrorHookSetTo([this](const QString& Text) { errors_ << Text; });
    TRestore dialogHook_ = FileDialogHookSetTo([this](TFileDialog& D) {
        dialog_ = D;
        if (Answer.isEmpty())
            return false;
        D.FileName = Answer;
        return true;
    });
    // Declared after dir_, so the current folder is restored before the scratch folder is deleted;
    // the printer swap likewise goes before the printer.
    TRestore cwd_ = CurrentDirSetTo(dir_.path());
};

} // namespace

// The sheet says what the window says: each scale's pole with the value the
// list page shows, red where the list page marks it. The values straddle the
// bounds: 2.6 and 3.4 (not marked), 2.59 (left pole, 3.41, marked), 2.61.
TEST_F(WordPageOutput, PrintedScaleListEqualsTheWindowsList)
{
    TWordGrafForm& w = Open({ 2.0, 3.0, 3.4, 3.5, 2.6, 2.59, 2.61, 4.8, 1.2 });
    w.show();
    QApplication::processEvents();
    TCurrentPage* list = w.Pages.Objects(1);
    TRecordingCanvas canvas;
    list->PaintBox->TestCanvas = &canvas;
    // Paints the list page as the window would, onto the recording canvas.
    CurrentWordAnalysis->PaintScaleList(list, 560, 703);
    // Painting goes back to the screen so the later print is not recorded here.
    list->PaintBox->TestCanvas = nullptr;
    QStringList shown;
    const auto painted = canvas.Texts();
    for (const auto& t : painted)
        shown << QStringLiteral("%1 %2").arg(t.Text, t.Color == clRed ? "red" : "black");
    ASSERT_EQ(shown.size(), 50);
    // A value under 3 is shown toward the left pole as 6 − v: 2.0 becomes ХОРОШИЙ 4.00, marked
    // red. Likewise 2.59 becomes 3.41 and is marked, while 2.6 becomes 3.4 and is not.
    EXPECT_EQ(shown[0].toStdString(), "       ХОРОШИЙ red") << "the left pole's 4.00";
    EXPECT_EQ(shown[1].toStdString(), Sep("4.00") + " red");

    w.PageControl1->setCurrentIndex(0);
    w.PrintSpeedButtonClick();
    ASSERT_EQ(w.ColorPrinterMode, 1);
    QStringList printed;
    for (const auto& t : printer_.DrawnTexts())
        printed << QStringLiteral("%1 %2").arg(t.Text, t.Color == ToQColor(clRed) ? "red" : "black");
    ASSERT_EQ(printed.size(), 51);
    // The sheet adds only a black title ahead of the list's 50 texts, 51 in all.
    EXPECT_EQ(printed.takeFirst().toStdString(), "Полный анализ слова  -  СЛОВО black");
    // Same texts, same order, same red or black on paper as on the screen.
    EXPECT_EQ(printed.join('\n').toStdString(), shown.join('\n').toStdString());
}

// Where the sheet went into a file, a message names it; a file that could not
// be written is an error message; a sheet for a printer says nothing.
TEST_F(WordPageOutput, PrintIntoAFileNamesItOrTellsTheFailure)
{
    TWordGrafForm& w = Open();
    w.show();
    QApplication::processEvents();
    const QString pdf = QStringLiteral("/home/u/Lemvora.pdf");
    const struct {
        QString File;
        bool Fails;
        QStringList Messages;
    } cases[] = {
        { pdf, false, { U("Страница напечатана в файл:\n") + pdf } },
        { QString(), false, {} },
        { pdf, true, { U("Не удалось записать файл «%1»: нет прав на запись.").arg(pdf) } },
    };
    for (const auto& c : cases) {
        // Names the case in any failure message, since all three cases share these expectations.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.File).arg(c.Fails).toStdString());
        printer_.OutputFile = c.File;
        printer_.WriteFails = c.Fails;
        // Cleared for each case, so every case is counted on its own.
        printer_.Calls.clear();
        QStringList shown;
        ModalDriver driver([&](QWidget* d) {
            shown << MessageText(d);
            static_cast<QDialog*>(d)->done(1);
        });
        w.PrintSpeedButtonClick();
        // Each case prints the same three printer calls; only the messages differ.
        EXPECT_EQ(printer_.Calls.size(), 3);
        EXPECT_EQ(shown, c.Messages);
    }
    // A file that cannot be written is told in a message box, not through the error hook.
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(WordPageOutput, ExportSendsTheWordPageThroughTheApplication)
{
    // Created before the window, so the window's components connect to this recorder.
    TRecordingWord word;
    TWordGrafForm& w = Open(); // three significant scales
    // The window's components let go of the recording word before it goes.
    struct CloseFirst {
        std::unique_ptr<TWordGrafForm>& window;
        ~CloseFirst() { window.reset(); }
    } closeFirst { window_ };
    // The calls made while the window was created are dropped, so indices below count from the
    // export's first call.
    word.Calls.clear();
    w.ExportWordPageToWord(w.Pages.Objects(0), "C:\\W\\a.bmp");

    EXPECT_TRUE(word.Visible);
    EXPECT_EQ(word.Created, (QStringList { "Word.Application", "Word.Document" }));
    const QStringList commands = word.Commands();
    ASSERT_GE(commands.size(), 12);
    // Heading text and word, each after its font and bold settings: the heading is Calls[2] and
    // the word Calls[6].
    EXPECT_EQ(commands.mid(0, 7), (QStringList { "Font", "Bold", "Insert", "Insert", "Font", "Bold", "Insert" }));
    EXPECT_EQ(word.Calls[2].Args, QVariantList { U("Фоносемантика слова (полный анализ) - ") });
    EXPECT_EQ(word.Calls[6].Args, QVariantList { U("СЛОВО") });
    EXPECT_EQ(word.ArgsOf("InsertPicture").at(0), QVariantList { "C:\\W\\a.bmp" });
    const QVariantList table = word.ArgsOf("TableInsertTable").at(0);
    ASSERT_EQ(table.size(), 7);
    EXPECT_FALSE(table[0].isValid());
    EXPECT_EQ(table[1], 2);
    EXPECT_EQ(table[2], 3);
    // One row and one colour per scale for all 25 scales; 50 cells need 49 moves to the next cell.
    EXPECT_EQ(word.Count("TableSelectRow"), 25);
    EXPECT_EQ(word.Count("CharColor"), 25);
    EXPECT_EQ(word.Count("NextCell"), 49);
    // In the table: two cells per scale, each value followed by a tab.
    const int tableFrom = commands.indexOf("StartOfColumn"), tableTo = commands.indexOf("EndOfDocument");
    int cellInserts = 0, tabs = 0;
    for (int i = tableFrom; i < tableTo; ++i)
        if (commands[i] == "Insert") {
            ++cellInserts;
            tabs += word.Calls[i].Args == QVariantList { "\t" };
        }
    // Three inserts per scale, name, value and tab, so 25 · 3 = 75, with 25 tabs.
    EXPECT_EQ(cellInserts, 75);
    EXPECT_EQ(tabs, 25);
    // Colour 6 where the value lies above 3.4: the left pole's 4.00, 3.5 and 4.0.
    const auto colours = word.ArgsOf("CharColor");
    // The first scales in order: 4.00 from 2.0 is over 3.4 (6), 3.0 is not (1), 3.5 is (6).
    EXPECT_EQ(colours[0], QVariantList { 6 });
    EXPECT_EQ(colours[1], QVariantList { 1 });
    EXPECT_EQ(colours[2], QVariantList { 6 });
    const QVariantList save = word.ArgsOf("FileSaveAs").at(0);
    ASSERT_EQ(save.size(), 10);
    // The document takes the bitmap's path with the extension replaced by .DOC.
    EXPECT_EQ(save[0], "C:\\W\\a.DOC");
    EXPECT_EQ(save[1], 0);
    EXPECT_EQ(commands.last(), "AppClose");
    EXPECT_EQ(commands.mid(commands.indexOf("EndOfDocument")),
              (QStringList { "EndOfDocument", "Insert", "Insert", "Insert", "FileSaveAs", "AppClose" }));

    // Only word pages are exported; a failing command ends it before AppClose.
    word.Calls.clear();
    // A page whose note is not the word-page note is not exported: no command is sent.
    w.Pages.Objects(0)->Note = "x";
    w.ExportWordPageToWord(w.Pages.Objects(0), "a.bmp");
    EXPECT_TRUE(word.Calls.empty());
    w.Pages.Objects(0)->Note = Ansi("Слово");
    word.FailAt = "FileSaveAs";
    // The failure propagates as EOleError and AppClose is never sent.
    EXPECT_THROW(w.ExportWordPageToWord(w.Pages.Objects(0), "a.bmp"), EOleError);
    EXPECT_NE(word.Commands().last(), "AppClose");
    // The document and application opened for the export are gone; only the window's two
    // components remain.
    EXPECT_EQ(word.Live, 2) << "only the two components stay connected";
}

TEST_F(WordPageOutput, SaveWritesTheChartAndTheDocument)
{
    TWordGrafForm& w = Open();
    w.show();
    QApplication::processEvents();
    // A name set here makes the dialog hook accept it.
    Answer = QDir(dir_.path()).filePath(QStringLiteral("a.bmp"));
    w.FileSaveSpeedButton->click();
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    EXPECT_EQ(dialog_.Filter, QStringLiteral("Bmp files (*.bmp)|*.bmp"));
    const QImage bitmap(Answer);
    ASSERT_FALSE(bitmap.isNull());
    // The bitmap is the chart widget at its on-screen size.
    EXPECT_EQ(bitmap.size(), w.Pages.Objects(0)->Chart->size());
    QFile document(QDir(dir_.path()).filePath(QStringLiteral("a.DOC")));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    // The document written beside the bitmap is RTF.
    EXPECT_TRUE(document.readAll().startsWith("{\\rtf"));

    // Cancelled: nothing written.
    Answer.clear();
    QFile::remove(QDir(dir_.path()).filePath(QStringLiteral("a.bmp")));
    w.FileSaveSpeedButtonClick();
    EXPECT_FALSE(QFile::exists(QDir(dir_.path()).filePath(QStringLiteral("a.bmp"))));
}

TEST_F(WordPageOutput, PrintPutsChartAndScaleListOnOneSheetFromTheChartTabOnly)
{
    TWordGrafForm& w = Open();
    w.show();
    QApplication::processEvents();
    w.PrintSpeedButtonClick();
    EXPECT_EQ(w.ColorPrinterMode, 1);
    ASSERT_EQ(printer_.Calls.size(), 3);
    EXPECT_EQ(printer_.Calls[0], "BeginDoc ");
    EXPECT_TRUE(printer_.Calls[1].startsWith("StretchDIBits"));
    EXPECT_EQ(printer_.Calls[2], "EndDoc");
    EXPECT_GT(printer_.Picture.size(), 1000u) << "the scale list on the same sheet";
    // The picture keeps its proportions above the list's title.
    ASSERT_EQ(printer_.StretchedDests.size(), 1);
    const QRect picture = printer_.StretchedDests[0];
    const QSize chart = printer_.StretchedBits[0].size();
    // The picture ends above the list's title: 6600/3 − 6600/56 = 2200 − 117 = 2083.
    EXPECT_LE(picture.y() + picture.height(), 6600 / 3 - 6600 / 56);
    // Scaled without distortion: the aspect ratios agree to within 0.01.
    EXPECT_NEAR(double(picture.width()) / picture.height(), double(chart.width()) / chart.height(), 0.01);
    EXPECT_EQ(OverlapsOnSheet(printer_).join(u'\n').toStdString(), "");
    // The temporary bitmap goes to the scratch folder, not the current folder, and is removed
    // after printing.
    EXPECT_FALSE(QFile::exists(QDir(dir_.path()).filePath(QStringLiteral("MyBitmap.bmp")))) << "not in the current folder";
    EXPECT_FALSE(QFile::exists(ScratchFilePath(QStringLiteral("MyBitmap.bmp")))) << "removed after use";
    EXPECT_EQ(FakeLibs::Calls(), QStringList { "ColorPrinter" });

    printer_.Calls.clear();
    w.PageControl1->setCurrentIndex(1);
    // The list tab prints nothing: no printer call at all.
    w.PrintSpeedButtonClick();
    EXPECT_TRUE(printer_.Calls.isEmpty());

    // A chart tab that is no word page prints its caption on a sheet of its own.
    w.PageControl1->setCurrentIndex(0);
    w.Pages.Objects(0)->Note = "x";
    w.PrintSpeedButtonClick();
    // A sheet is begun and ended with no chart picture on it.
    EXPECT_EQ(printer_.Calls, (QStringList { "BeginDoc ", "EndDoc" }));

    // Without the colour library: the message, nothing printed.
    printer_.Calls.clear();
    FakeLibs::Use({ "Yestrel.Dll" });
    QStringList shown;
    ModalDriver driver([&](QWidget* d) {
        shown << MessageText(d);
        static_cast<QDialog*>(d)->done(1);
    });
    w.PrintSpeedButtonClick();
    // The message names the library that failed to load, and printing stops before BeginDoc.
    EXPECT_EQ(shown, QStringList { U("Ошибка при загрузке библиотеки Yestrel.Dll") });
    EXPECT_TRUE(printer_.Calls.isEmpty());
}

// As the screen shows it: quiet once drawn on either tab, and the chart's
// bars, line and bars again leave no trace of the builds between.
TEST_F(WordWindow, RestsOnEitherTabAndRebuildsLeaveNothingBehind)
{
    // Nine significant scales, ХОРОШИЙ the most significant: the line's last point.
    TWordGrafForm& w = Open({ 1.5, 3.0, 3.5, 4.0, 2.4, 3.7, 3.8, 2.2, 3.45, 3.6 });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Each tab is drawn once and then checked for rest.
    ExpectEveryTabAtRest(&w, w.PageControl1);

    w.PageControl1->setCurrentIndex(0);
    TCurrentPage* page = w.Pages.Objects(0);
    // Significant names are ordered from the most significant, so ХОРОШИЙ is first.
    ASSERT_EQ(page->SignificantNames.Strings(0), Ansi("       ХОРОШИЙ"));
    const auto press = [page](const char* Name) {
        page->ToolBar->findChild<QToolButton*>(QString::fromLatin1(Name))->click();
    };
    // Line then bars, checked against the chart as first drawn.
    ExpectRebuildsLeaveNothingBehind(page->Chart, [&] { press("ImageButton0"); }, [&] { press("ImageButton1"); });
}

// A word of 13 significant scales on small screens: the window keeps within
// the screen, and the names stand in one column, each at its bar, none on
// another or on the values below.
TEST_F(WordWindow, SmallScreensKeepOneColumnOfNamesApart)
{
    // All 13 values lie above 3.4, so every scale is significant and gets a bar and a name.
    const std::vector<double> values { 3.9, 3.81, 3.74, 3.67, 3.65, 3.63, 3.55, 3.55, 3.54, 3.49, 3.47, 3.44, 3.42 };
    for (const QSize screen : { QSize(800, 600), QSize(1024, 768) }) {
        SCOPED_TRACE(screen.width());
        // Restored at the end of each iteration, before the next screen size is set.
        TRestore size = ScreenSizeSetTo(screen);
        // Opening again replaces the window and the analysis from the previous iteration.
        TWordGrafForm& w = Open(values);
        EXPECT_LE(w.width(), screen.width());
        EXPECT_LE(w.height(), screen.height());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QApplication::processEvents();
        TChart& chart = *w.Pages.Objects(0)->Chart;
        const QRect plot = chart.PlotRect();
        const std::vector<TChartLabel> labels = chart.AxisLabels();
        std::vector<QRectF> names;
        for (const TChartLabel& l : labels)
            if (l.Rect.right() <= plot.left())
                names.push_back(l.Rect);
        ASSERT_EQ(names.size(), values.size());
        for (const QRectF& n : names)
            EXPECT_DOUBLE_EQ(n.right(), names.front().right()) << "one column";
        // Every pair of labels, names and values alike, is checked for overlap.
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].Rect.intersects(labels[j].Rect))
                    << labels[i].Text.toStdString() << " on " << labels[j].Text.toStdString();
        // Closed before the next screen size opens a new window.
        w.close();
    }
}
