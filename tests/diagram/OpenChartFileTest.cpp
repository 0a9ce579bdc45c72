/*
 * Checks what the open button does: it asks for a ".chf" file, loads it into the first page's
 * chart, and reads companion files with the same base name. A ".CNF" file feeds the chart page's
 * list, a ".FNF" file feeds the list page and a ".CNA" file feeds a legend window. The fixture
 * writes "Выборы.chf" into a temporary folder, fixes the screen size, and hooks the file dialog so
 * each request is recorded and answered with that file unless Cancel is set. The TRestore members
 * undo both hooks when the fixture ends. Window builds a window of a given mode with its pages
 * from CreatePageClick, and Fill gives a list page "old" contents, so a test can tell which pages
 * were rewritten.
 */
#include "Application.h"
#include "ChartFileFixtures.h"
#include "ChartFx.h"
#include "FileDialogs.h"
#include "LemvGraf.h"
#include "Restore.h"
#include "Screen.h"
#include "Watchdog.h"
#include "Win1251.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

using namespace chartfiles;

namespace {

// Returns the widget's item texts in order, so a whole list can be compared in one check.
QStringList Items(const QListWidget* L)
{
    QStringList r;
    for (int i = 0; i < L->count(); ++i)
        r << L->item(i)->text();
    return r;
}

// Names one of a record's five text lines; ListRecord numbers them First * 10 to First * 10 + 4,
// so record 2 gives "line20" to "line24".
std::string Lines5(int n)
{
    return "line" + std::to_string(n);
}

// A chart file "Выборы.chf" in a folder of its own, the open dialog answered
// with it, and windows with pages to load into.
class OpenChartFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A Cyrillic base name makes every companion path go through the file-name encoding.
        chf_ = dir_.filePath(QStringLiteral("Выборы.chf"));
        Write(".chf", "chart");
    }

    void Write(const char* Ext, const std::string& Bytes)
    {
        // QFile::encodeName turns the path into the bytes the file system expects, so the file
        // lands under the same name the code under test will look up.
        WriteFile(QFile::encodeName(dir_.filePath(QStringLiteral("Выборы") + QLatin1String(Ext))).toStdString(),
                  Bytes);
    }

    // A window of Mode with the tab menu's empty page pair (or legend page).
    std::unique_ptr<TGrafForm> Window(int Mode)
    {
        auto w = std::make_unique<TGrafForm>();
        w->SetMode(TGrafMode(Mode));
        w->CreatePageClick();
        return w;
    }

    // A list page that already shows a text result.
    static void Fill(TCurrentPage* P)
    {
        P->ScaleList.AddObject("old", new ScaleItem { "old", 1 });
        P->SoundList.AddObject("old", new SoundItem());
        P->Title = "old";
        P->SoundTotalLine = "old";
    }

    QTemporaryDir dir_;
    QString chf_;
    std::vector<TFileDialog> Asked;
    bool Cancel = false;
    TRestore screen_ = ScreenSizeSetTo(QSize(1024, 768));
    // Returning false answers the dialog as a cancel; otherwise the chart file's name is handed
    // back.
    TRestore dialogHook_ = FileDialogHookSetTo([this](TFileDialog& D) {
        Asked.push_back(D);
        D.FileName = chf_;
        return !Cancel;
    });
};

// Builds one list record with a single scale worth First + 0.5 and a single sound with Z of First
// + 0.25; for First 1 that gives "scale1" = 1.5.
ListPageRecord ListRecord(const std::string& Title, const std::string& Marker, int First)
{
    ListPageRecord r;
    r.Title = Title;
    r.Marker = Marker;
    r.Scales = { { "scale" + std::to_string(First), First + 0.5 } };
    r.Sounds = { { First + 0.25, "sound" + std::to_string(First) } };
    for (int i = 0; i < 5; ++i)
        r.Lines[i] = Lines5(First * 10 + i);
    return r;
}

} // namespace

TEST_F(OpenChartFile, DialogAsksForChartFilesFromTheDataFolderInRussian)
{
    auto w = Window(0);
    // A cancelled dialog must leave the chart unloaded, which the empty ChartFile shows.
    Cancel = true;
    w->FileOpenSpeedButtonClick();
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Kind, TFileDialogKind::Open);
    EXPECT_EQ(Asked[0].Title, QStringLiteral("Открыть"));
    EXPECT_EQ(Asked[0].Filter, QStringLiteral("Графические файлы (*.chf)|*.CHF"));
    EXPECT_TRUE(Asked[0].InitialDir.endsWith(QStringLiteral("/Data/"))) << Asked[0].InitialDir.toStdString();
    EXPECT_TRUE(w->Pages.Objects(0)->ChartFx->ChartFile().isEmpty());
}

TEST_F(OpenChartFile, EmptyListFileLoadsTheChartAndEmptiesThePagesString)
{
    // An empty ".CNF" has no records: the chart still loads, the list stays empty, the Pages
    // string becomes empty and the tab shows "...".
    Write(".CNF", "");
    auto w = Window(0);
    w->FileOpenSpeedButtonClick();
    TCurrentPage* fx = w->Pages.Objects(0);
    EXPECT_EQ(fx->ChartFx->ChartFile(), chf_);
    EXPECT_FALSE(fx->ChartFx->isHidden());
    EXPECT_EQ(fx->ListBox->count(), 0);
    EXPECT_EQ(w->Pages.Strings(0), "");
    EXPECT_EQ(w->PageControl1->tabText(0), QStringLiteral("..."));
}

TEST_F(OpenChartFile, ListFileAppendsTheLinesOfEveryRecordAndTheLastTitleNamesThePage)
{
    // Both records add their lines, but the tab, the Pages string and the two verdicts come from
    // the last record only.
    Write(".CNF", Bytes(ChartListRecord { Ansi("Первый"), { "a", "b" }, "", "c1", "r1", {} })
                      + Bytes(ChartListRecord { Ansi("Второй"), { "c" }, "", Ansi("код"), Ansi("ритм"), {} }));
    auto w = Window(0);
    w->FileOpenSpeedButtonClick();
    TCurrentPage* fx = w->Pages.Objects(0);
    EXPECT_EQ(Items(fx->ListBox), QStringList({ "a", "b", "c" }));
    EXPECT_EQ(w->PageControl1->tabText(0), QStringLiteral("Второй"));
    EXPECT_EQ(w->Pages.Strings(0), Ansi("Второй"));
    EXPECT_EQ(fx->CodingVerdict, Ansi("код"));
    EXPECT_EQ(fx->RhythmVerdict, Ansi("ритм"));
    EXPECT_FALSE(fx->ChartFx->isHidden());
}

// A caption shows in place of the chart: in a text window any caption, in a
// word window any caption but "Слово".
TEST_F(OpenChartFile, CaptionReplacesTheChartByTheWindowsMode)
{
    struct Case {
        int mode;
        const char* caption;
        bool replaced;
    };
    for (const Case& c : { Case { 0, "Подпись", true }, Case { 0, "", false }, Case { 3, "Слово", false },
                           Case { 3, "", true }, Case { 3, "Слова", true } }) {
        // Each case writes a one-line record; a caption that replaces the chart also keeps its
        // line out of the list box.
        Write(".CNF", Bytes(ChartListRecord { "t", { "a" }, Ansi(c.caption), "", "", {} }));
        auto w = Window(c.mode);
        w->FileOpenSpeedButtonClick();
        TCurrentPage* fx = w->Pages.Objects(0);
        EXPECT_EQ(fx->CaptionLabel->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(fx->ChartFx->isHidden(), c.replaced) << c.mode << c.caption;
        EXPECT_FALSE(fx->CaptionLabel->isHidden()) << c.mode << c.caption; // beneath the chart while it shows
        EXPECT_EQ(fx->ListBox->count(), c.replaced ? 0 : 1) << c.mode << c.caption;
    }
}

TEST_F(OpenChartFile, ListPageFileReplacesTheEntriesWithThoseOfEveryRecord)
{
    Write(".CNF", "");
    ListPageRecord second = ListRecord(Ansi("Второй"), "x", 2);
    // A 20-character name: the list key keeps all 20, while the item's Name is cut to 14.
    second.Scales.push_back({ std::string(20, 'N'), -3.0 });
    Write(".FNF", Bytes(ListRecord(Ansi("Первый"), "", 1)) + Bytes(second));
    auto w = Window(0);
    // Filling the page first shows that the entries are replaced and not appended: one scale from
    // each record plus the long one make 3.
    Fill(w->Pages.Objects(1));
    w->FileOpenSpeedButtonClick();
    TCurrentPage* list = w->Pages.Objects(1);
    ASSERT_EQ(list->ScaleList.Count(), 3);
    EXPECT_EQ(list->ScaleList.Strings(0), "scale1");
    EXPECT_EQ(list->ScaleList.Objects(0)->Value, 1.5);
    EXPECT_EQ(list->ScaleList.Strings(2), std::string(20, 'N'));
    EXPECT_EQ(list->ScaleList.Objects(2)->Name, std::string(14, 'N'));
    ASSERT_EQ(list->SoundList.Count(), 2);
    EXPECT_EQ(list->SoundList.Strings(1), "sound2");
    EXPECT_EQ(list->SoundList.Objects(1)->Z, 2.25);
    EXPECT_EQ(list->Title, Ansi("Второй"));
    EXPECT_EQ(list->Note, "x");
    EXPECT_EQ(list->SoundTotalLine, Lines5(20));
    EXPECT_EQ(list->SyllablesLine, Lines5(21));
    EXPECT_EQ(list->HighShareLine, Lines5(22));
    EXPECT_EQ(list->CodingVerdict, Lines5(23));
    EXPECT_EQ(list->RhythmVerdict, Lines5(24));
    EXPECT_EQ(w->Pages.Strings(1), Ansi("Второй"));
    EXPECT_EQ(w->PageControl1->tabText(1), QStringLiteral("Второй"));
    EXPECT_EQ(w->CurrentPage, w->Pages.Objects(0)); // the first tab is still the active one
    EXPECT_EQ(w->OpenKind, TOpenKind::ListPage);
}

// Mode 0 stops at a word record, mode 3 at a record that is not a word's:
// the title and note come from it, the lists stay empty, Pages keeps its string.
TEST_F(OpenChartFile, ListPageFileStopsAtARecordOfTheOtherKind)
{
    // In mode 0 the marker "Слово" makes the record the other kind, and in mode 3 an empty marker
    // does.
    for (auto [mode, marker] : { std::pair { 0, "Слово" }, std::pair { 3, "" } }) {
        Write(".CNF", "");
        Write(".FNF", Bytes(ListRecord(Ansi("Чужой"), Ansi(marker), 1)) + Bytes(ListRecord("next", "", 2)));
        auto w = Window(mode);
        Fill(w->Pages.Objects(1));
        w->FileOpenSpeedButtonClick();
        TCurrentPage* list = w->Pages.Objects(1);
        EXPECT_EQ(list->Title, Ansi("Чужой")) << mode;
        EXPECT_EQ(list->Note, Ansi(marker)) << mode;
        EXPECT_EQ(w->PageControl1->tabText(1), QStringLiteral("Чужой")) << mode;
        EXPECT_EQ(list->ScaleList.Count(), 0) << mode;
        EXPECT_EQ(list->SoundList.Count(), 0) << mode;
        EXPECT_EQ(list->SoundTotalLine, "old") << mode;
        // "# ..." is the string CreatePageClick gave the list page, so it shows that reading
        // stopped before Pages was renamed.
        EXPECT_EQ(w->Pages.Strings(1), "# ...") << mode;
    }
}

TEST_F(OpenChartFile, MissingCompanionFilesLeaveTheirPagesAsTheyWere)
{
    // No ".CNF": neither page changes, although a ".FNF" is there.
    Write(".FNF", Bytes(ListRecord("t", "", 1)));
    auto w = Window(0);
    Fill(w->Pages.Objects(1));
    w->FileOpenSpeedButtonClick();
    EXPECT_TRUE(w->Pages.Objects(0)->ChartFx->ChartFile().isEmpty());
    EXPECT_TRUE(w->Pages.Objects(0)->ChartFx->isHidden());
    EXPECT_EQ(w->Pages.Objects(1)->ScaleList.Strings(0), "old");

    // A ".CNF" without its ".FNF": the chart page loads, the list page stays.
    QFile::remove(dir_.filePath(QStringLiteral("Выборы.FNF")));
    Write(".CNF", Bytes(ChartListRecord { "t", { "a" }, "", "", "", {} }));
    w->FileOpenSpeedButtonClick();
    EXPECT_EQ(w->Pages.Objects(0)->ChartFx->ChartFile(), chf_);
    EXPECT_EQ(w->Pages.Objects(1)->ScaleList.Strings(0), "old");
    EXPECT_EQ(w->Pages.Objects(1)->Title, "old");
}

// A companion file that is a FIFO (no writer) is an unreadable one, found at
// once: the reading ends quietly and the page it would fill stays as it was.
TEST_F(OpenChartFile, CompanionFileThatIsAFifoIsNotRead)
{
    // Replaces any file of that extension with a FIFO; the ASSERT inside the lambda ends only the
    // lambda, not the test.
    const auto fifo = [this](const char* Ext) {
        const QByteArray name = QFile::encodeName(dir_.filePath(QStringLiteral("Выборы") + QLatin1String(Ext)));
        QFile::remove(QFile::decodeName(name));
        ASSERT_EQ(::mkfifo(name.constData(), 0644), 0);
    };
    Write(".CNF", Bytes(ChartListRecord { "t", { "a" }, "", "", "", {} }));
    fifo(".FNF");
    auto w = Window(0);
    Fill(w->Pages.Objects(1));
    {
        // Opening a FIFO that has no writer can block, so the watchdog guards the click in case
        // the reader does not notice it.
        const TWatchdog watchdog("a FIFO as the list page file", 30);
        w->FileOpenSpeedButtonClick();
    }
    // The chart list is still read from the ".CNF" even though the ".FNF" is a FIFO.
    EXPECT_EQ(Items(w->Pages.Objects(0)->ListBox), QStringList { "a" });
    EXPECT_EQ(w->Pages.Objects(1)->ScaleList.Strings(0), "old");
    EXPECT_EQ(w->Pages.Objects(1)->Title, "old");

    fifo(".CNF");
    {
        const TWatchdog watchdog("a FIFO as the chart list file", 30);
        w->FileOpenSpeedButtonClick();
    }
    EXPECT_EQ(w->Pages.Objects(1)->Title, "old");

    // A legend window reads ".CNA"; the test passes if the click returns at all.
    auto legend = Window(1);
    fifo(".CNA");
    {
        const TWatchdog watchdog("a FIFO as the legend file", 30);
        legend->FileOpenSpeedButtonClick();
    }
}

TEST_F(OpenChartFile, CompanionFilesAreFoundWhateverTheCaseOfTheirExtension)
{
    // Lower-case and mixed-case extensions must still be found when the companion files are looked
    // up.
    Write(".cnf", Bytes(ChartListRecord { "t", { "a" }, "", "", "", {} }));
    Write(".Fnf", Bytes(ListRecord("lower", "", 1)));
    auto w = Window(0);
    w->FileOpenSpeedButtonClick();
    EXPECT_EQ(w->Pages.Objects(0)->ListBox->count(), 1);
    EXPECT_EQ(w->Pages.Objects(1)->Title, "lower");
}

// A record cut short keeps what arrived before it, and Pages keeps its string.
TEST_F(OpenChartFile, RecordCutShortKeepsWhatWasRead)
{
    const std::string whole = Bytes(ChartListRecord { "one", { "a" }, "", "", "", {} });
    // The second ".CNF" record breaks off early: its title still reaches the tab, but its line "b"
    // is not added and Pages keeps "...".
    Write(".CNF", whole + Str("two") + Int32(1000) + Str("b"));
    const std::string list = Bytes(ListRecord("first", "", 1));
    // The second list record is cut at 1000 bytes, so it adds its title and scale but not its
    // sound, and the summary lines stay those of the first record.
    Write(".FNF", list + Bytes(ListRecord("second", "", 2)).substr(0, 1000));
    auto w = Window(0);
    w->FileOpenSpeedButtonClick();
    EXPECT_EQ(Items(w->Pages.Objects(0)->ListBox), QStringList({ "a" }));
    EXPECT_EQ(w->PageControl1->tabText(0), QStringLiteral("two"));
    EXPECT_EQ(w->Pages.Strings(0), "...");
    TCurrentPage* page = w->Pages.Objects(1);
    EXPECT_EQ(page->Title, "second");
    EXPECT_EQ(page->ScaleList.Count(), 2);
    EXPECT_EQ(page->SoundList.Count(), 1);
    EXPECT_EQ(page->SoundTotalLine, Lines5(10));
    EXPECT_EQ(w->Pages.Strings(1), "# ...");
}

TEST_F(OpenChartFile, LegendFileSetsTheTabAndTheFiveLabels)
{
    auto w = Window(1);
    TCurrentPage* page = w->Pages.Objects(0);
    // Without a ".CNA" nothing is loaded, not even the chart.
    w->FileOpenSpeedButtonClick(); // no ".CNA" yet
    EXPECT_TRUE(page->ChartFx->ChartFile().isEmpty());

    // Two legend records: the last one sets the tab and the five labels, and the Pages string
    // stays "...".
    Write(".CNA", LegendBytes({ "old", "", "", "", "", "" })
                      + LegendBytes({ Ansi("Легенда"), Ansi("один"), Ansi("два"), Ansi("три"), Ansi("четыре"), Ansi("пять") }));
    w->FileOpenSpeedButtonClick();
    EXPECT_EQ(page->ChartFx->ChartFile(), chf_);
    EXPECT_FALSE(page->ChartFx->isHidden());
    EXPECT_EQ(w->PageControl1->tabText(0), QStringLiteral("Легенда"));
    const QStringList expected = { "один", "два", "три", "четыре", "пять" };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(page->LegendLabels[i]->text(), expected[i]) << i;
    EXPECT_EQ(w->Pages.Strings(0), "...");
}

TEST_F(OpenChartFile, ATextWindowWithoutASecondPageReportsTheFailedLookup)
{
    Write(".CNF", "");
    auto w = std::make_unique<TGrafForm>();
    w->SetMode(TGrafMode::Text);
    // This text window has only a chart page, so when the list page is looked up after the chart
    // has loaded, the click throws.
    TCurrentPage* page = w->AddChartFxListPage("...");
    w->Pages.AddObject("...", page);
    EXPECT_THROW(w->FileOpenSpeedButtonClick(), std::exception);
    EXPECT_EQ(page->ChartFx->ChartFile(), chf_);
}
