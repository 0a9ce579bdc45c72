// Opening an RTF document into the main window's editor, from the file up to a
// laid-out document, for documents of 1, 10 and 100 MB (made with a fixed
// seed). Printed: the time per MB of each size, and in the same run the
// reader alone into a detached document and a plain read of the file's bytes.
//
// Plain text of one line without a break opportunity (as a base64 block or a
// binary file opened by mistake may be) of 1 and 50 MB, and of 50 MB after a
// line of words, against 1 MB of ordinary plain text: opened and settled (laid
// out, shown, painted, its events done), with the peak of the resident memory
// while it opens and what stays resident once the layout is complete, also
// as a multiple of the file's size. Likewise one
// line of accented letters and one letter under millions of accents, at 1 and
// 10 MB, against ordinary text of the same sizes.
//
// Then what a user does with such a document open: saving it (per MB, against
// writing the same bytes whole), writing one long numbered list as RTF (per
// item, against the same list with bullets), and moving the caret or typing a
// character at the document's end (per step, against the same at its start).
//
// Big documents: a keystroke at the start, middle and end of texts of 10,000
// (the baseline), 100,000 and 1,000,000 lines and of the 10 and 100 MB RTF;
// 1,000,000 lines opened against 10,000 (per line) with the longest stall of
// the event loop while the rest is laid out; a list of 40,000 numbered items
// against the same paragraphs without the list; plain text with CR LF at 5
// and 50 MB.
#include "BlockLayout.h"
#include "FigureReporter.h"
#include "ProcStatus.h"
#include "REMain.h"
#include "Rtf.h"
#include "RussianText.h"
#include "SafeFile.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <utility>

#include <malloc.h>

namespace {

// An RTF document of about Bytes bytes as a writer of office documents makes
// it: two fonts, three colours, paragraphs with alignment and indents, now and
// then a run of a few thousand bulleted paragraphs, runs switching bold,
// italic, size and colour, Cyrillic as \'xx escapes.
QByteArray MakeRtf(size_t Bytes, uint32_t Seed)
{
    std::mt19937 rng(Seed);
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> rare(0, 9999);
    // The text's escapes take four bytes a character: a quarter of the size.
    const std::string text = GenerateRussianText(Bytes / 4 + 64, Seed);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(Bytes + 4096));
    out += "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}"
           "{\\f1\\fswiss\\fcharset204 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
           "\\viewkind4\\uc1\\pard\\f0\\fs24 ";
    static const char* const kPara[] = { "\\pard\\ql ", "\\pard\\qj\\fi567 ", "\\pard\\qc ", "\\pard\\li720\\ri360 " };
    static const char* const kRun[] = { "\\plain\\f0\\fs24 ", "\\plain\\f0\\fs24\\b ", "\\plain\\f1\\fs20\\i ",
                                        "\\plain\\f0\\fs28\\cf1 ", "\\plain\\f0\\fs24\\ul\\cf2 " };
    static const char kBullet[] = "\\pard{\\pntext\\f0\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'95}}"
                                  "\\fi-360\\li720 ";
    static const char kHex[] = "0123456789abcdef";
    int bullets = 0; // paragraphs left of the current bulleted run
    out += kPara[0];
    int untilRun = 40;
    for (size_t i = 0; i < text.size() && static_cast<size_t>(out.size()) < Bytes; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r')
            continue;
        if (c == '\n') {
            out += "\\par\r\n";
            if (bullets == 0 && rare(rng) == 0)
                bullets = 1000 + rare(rng) / 2;
            if (bullets > 0) {
                --bullets;
                out += kBullet;
            } else {
                out += kPara[pick(rng) % 4];
            }
            continue;
        }
        if (--untilRun <= 0) {
            const int p = pick(rng);
            out += kRun[p < 70 ? 0 : 1 + p % 4];
            untilRun = 20 + pick(rng);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += "\\'";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    out += "\\par\r\n}";
    return out;
}

constexpr int kSizesMB[] = { 1, 10, 100 };

// The file Name in the benchmarks' folder, written by Make on first use.
const QString& BenchFile(const QString& Name, const std::function<QByteArray()>& Make)
{
    static QTemporaryDir dir;
    static std::map<QString, QString> files;
    QString& path = files[Name];
    if (path.isEmpty()) {
        path = dir.filePath(Name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(Make()) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    return path;
}

const QString& FileOf(int MB)
{
    return BenchFile(QStringLiteral("документ-%1.rtf").arg(MB),
                     [MB] { return MakeRtf(static_cast<size_t>(MB) << 20, 20261210u + MB); });
}

// Made on first use, freed before the application goes.
std::unique_ptr<TMainForm> g_form;

TMainForm& Form()
{
    if (!g_form)
        g_form = std::make_unique<TMainForm>();
    return *g_form;
}

void BM_OpenDocument(benchmark::State& state)
{
    const int mb = static_cast<int>(state.range(0));
    const QString& file = FileOf(mb);
    TMainForm& form = Form();
    form.show();
    for (auto _ : state) {
        form.OpenDocument(file);
        // Laid out to its end, as the editor needs it for its scroll range.
        benchmark::DoNotOptimize(form.Editor()->document()->documentLayout()->documentSize());
        state.PauseTiming();
        form.FileNew(); // the next open starts from an empty editor, as a fresh window does
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

enum TPlainKind { Text = 0, OneLine = 1, CrLf = 2, Accents = 3, Stacked = 4, LineAfterWords = 5 };

// Plain text of about Bytes bytes: ordinary text (lines of words, each
// ended by LF), the same with CR LF, one line of base64's letters and
// digits, which leave no break opportunity, one line of accented letters
// (a letter and a combining acute accent, repeated), one letter under all
// the accents, or a line of words and then one line without a break
// opportunity (the caret stands in the short line).
QByteArray MakePlainText(size_t Bytes, int Kind)
{
    if (Kind == Accents || Kind == Stacked) {
        // UTF-8: a letter of two bytes, each accent two more.
        const QByteArray letter = "\xD0\xB0", accent = "\xCC\x81";
        QByteArray out;
        out.reserve(static_cast<qsizetype>(Bytes + 8));
        if (Kind == Stacked)
            out += letter;
        while (static_cast<size_t>(out.size()) < Bytes) {
            if (Kind == Accents)
                out += letter;
            out += accent;
        }
        return out;
    }
    if (Kind != OneLine && Kind != LineAfterWords) {
        const std::string text = GenerateRussianText(Bytes, 20261222u);
        QByteArray out;
        out.reserve(static_cast<qsizetype>(Bytes + Bytes / 16));
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r')
                continue;
            if (text[i] == '\n' && Kind == CrLf)
                out += '\r';
            out += text[i];
        }
        return out;
    }
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937 rng(20261223u);
    const QByteArray words = Kind == LineAfterWords ? QByteArray("слово текст звук\n") : QByteArray();
    QByteArray out(static_cast<qsizetype>(Bytes), Qt::Uninitialized);
    for (char& c : out)
        c = kLetters[rng() % 62];
    out.replace(0, words.size(), words);
    return out;
}

const QString& PlainFileOf(int MB, int Kind)
{
    static const char* const kNames[] = {"текст", "строка", "crlf", "ударения", "стопка", "слова-строка"};
    return BenchFile(QStringLiteral("%1-%2.txt").arg(kNames[Kind]).arg(MB),
                     [=] { return MakePlainText(static_cast<size_t>(MB) << 20, Kind); });
}

// Lines of a few words each, as a word list or a corpus holds them.
const QString& LinesFileOf(int Lines)
{
    return BenchFile(QStringLiteral("строки-%1.txt").arg(Lines), [Lines] {
        static const char* const kWords[] = {"слово", "текст", "звук", "мир", "дом", "река", "свет", "ночь"};
        std::mt19937 rng(20261212u);
        QByteArray out;
        for (int i = 0; i < Lines; ++i) {
            for (int w = 0, n = 1 + static_cast<int>(rng() % 5); w < n; ++w)
                out += QByteArray(kWords[rng() % 8]) + ' ';
            out += QByteArray::number(i) + '\n';
        }
        return out;
    });
}

// A figure of the process's status in MB.
double StatusMB(const std::string& Field)
{
    const double kib = ProcStatusKiB(Field);
    return kib < 0 ? -1 : kib / 1024;
}

// The peak of the resident memory starts again from what is resident now.
void ResetPeakResident()
{
    // Memory freed before goes back to the system first: reused, it would
    // not count as it is taken again.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Handles events until the editor's layout has reached the document's end
// (a long document is laid out between events), for two minutes at most;
// returns the longest time in ms the event loop was away meanwhile.
double SettleLayout(TMainForm& Form)
{
    auto* layout = qobject_cast<TBlockLayout*>(Form.Editor()->document()->documentLayout());
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    double stall = 0;
    while (layout && !layout->IsComplete() && clock.elapsed() < 120000) {
        QApplication::processEvents();
        stall = std::max(stall, double(clock.elapsed() - last));
        last = clock.elapsed();
    }
    return stall;
}

// Opened and settled: laid out, the window painted and its pending events
// (the layout's own timers among them) handled.
void BM_OpenPlainText(benchmark::State& state)
{
    const int mb = static_cast<int>(state.range(0));
    const QString& file = PlainFileOf(mb, static_cast<int>(state.range(1)));
    TMainForm& form = Form();
    form.show();
    double peak = 0, resident = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.FileNew();
        QApplication::processEvents();
        ResetPeakResident();
        const double before = StatusMB("VmRSS:");
        state.ResumeTiming();
        form.OpenDocument(file);
        benchmark::DoNotOptimize(form.Editor()->document()->documentLayout()->documentSize());
        form.Editor()->viewport()->repaint();
        QApplication::processEvents();
        QApplication::processEvents();
        state.PauseTiming();
        // What stays is read once the layout has reached the document's end
        // (a long one is laid out between events) and the events are done.
        SettleLayout(form);
        QApplication::processEvents();
        peak = std::max(peak, StatusMB("VmHWM:") - before);
        resident = std::max(resident, StatusMB("VmRSS:") - before);
        state.ResumeTiming();
    }
    // Both above what was resident before the open: the peak while it opens
    // and is laid out to its end, and what stays once it has settled, also
    // per MB of the file.
    state.counters["peak_MB"] = peak;
    state.counters["resident_MB"] = resident;
    state.counters["x_file"] = resident / mb;
    form.FileNew();
}

void BM_ReadRtfDetached(benchmark::State& state)
{
    QFile f(FileOf(static_cast<int>(state.range(0))));
    if (!f.open(QIODevice::ReadOnly))
        return state.SkipWithError("no file");
    const QByteArray data = f.readAll();
    for (auto _ : state) {
        QTextDocument doc;
        benchmark::DoNotOptimize(ReadRtf(data, doc));
    }
}

void BM_ReadBytes(benchmark::State& state)
{
    const QString& file = FileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return state.SkipWithError("no file");
        benchmark::DoNotOptimize(f.readAll());
    }
}

// The file open in the form as it was read, empty when none or changed.
QString g_open;

// File open in the window, laid out to its end; opened again only for another file.
void OpenOnce(const QString& File)
{
    if (g_open == File)
        return;
    TMainForm& form = Form();
    form.show();
    form.OpenDocument(File);
    form.Editor()->document()->documentLayout()->documentSize();
    QApplication::processEvents();
    g_open = File;
}

QString OutputFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("сохранённый.rtf"));
}

void BM_SaveDocument(benchmark::State& state)
{
    OpenOnce(FileOf(static_cast<int>(state.range(0))));
    TMainForm& form = Form();
    form.SetDocumentName(OutputFile());
    for (auto _ : state)
        form.FileSave();
}

void BM_WriteBytesWhole(benchmark::State& state)
{
    QFile f(FileOf(static_cast<int>(state.range(0))));
    if (!f.open(QIODevice::ReadOnly))
        return state.SkipWithError("no file");
    const QByteArray data = f.readAll();
    for (auto _ : state)
        WriteFileWhole(OutputFile(), data);
}

// One list of Items paragraphs of a few words each, numbered or bulleted.
QByteArray MakeListRtf(int Items, bool Numbered)
{
    const std::string text = GenerateRussianText(static_cast<size_t>(Items) * 40, 20261211u);
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}\\fs24 ";
    const QByteArray pn = Numbered ? "{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"
                                   : "{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'95}}";
    size_t at = 0;
    for (int i = 0; i < Items; ++i) {
        out += "\\pard" + pn + "\\fi-360\\li720 ";
        for (size_t end = at + 40; at < end && at < text.size(); ++at)
            if (text[at] != '\r' && text[at] != '\n')
                out += text[at];
        out += "\\par\r\n";
    }
    out += '}';
    return out;
}

const QString& ListFileOf(int Items, bool Numbered)
{
    return BenchFile(QStringLiteral("список-%1-%2.rtf").arg(Items).arg(Numbered ? "номера" : "точки"),
                     [=] { return MakeListRtf(Items, Numbered); });
}

// The writer alone, as the disk's own time would drown a list's share.
void WriteList(benchmark::State& state, bool Numbered)
{
    OpenOnce(ListFileOf(static_cast<int>(state.range(0)), Numbered));
    const QTextDocument& doc = *Form().Editor()->document();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRtf(doc));
}

void BM_WriteNumberedList(benchmark::State& state)
{
    WriteList(state, true);
}

void BM_WriteBulletedList(benchmark::State& state)
{
    WriteList(state, false);
}

// The document of a step: an RTF document of Doc MB, or below 1000 a text
// of Doc lines.
const QString& StepFile(int Doc)
{
    return Doc >= 1000 ? LinesFileOf(Doc) : FileOf(Doc);
}

// The items of the list typed in.
constexpr int kTypedListItems = 40000;
// The paragraphs kept of a document for typing at the end of them alone.
constexpr int kTailParagraphs = 30;

// A character typed at the caret (Forth), or the one before it taken back.
void TypeOrTakeBack(QTextEdit& Editor, bool Forth)
{
    QTextCursor c = Editor.textCursor();
    if (Forth)
        c.insertText(QStringLiteral("ж"));
    else
        c.deletePreviousChar();
}

// Steps at the document's end (range 1 = 1), its start (0) or its middle
// (2), or at the end of its last kTailParagraphs paragraphs alone (3): the
// caret moved one character left and back, or a character typed and taken
// back with Backspace; each step runs the window's selection handling and
// status bar.
void CaretSteps(benchmark::State& state, bool Typing)
{
    OpenOnce(StepFile(static_cast<int>(state.range(0))));
    QTextEdit* editor = Form().Editor();
    editor->moveCursor(state.range(1) == 1 ? QTextCursor::End : QTextCursor::Start);
    if (state.range(1) == 1)
        editor->moveCursor(QTextCursor::Left);
    if (state.range(1) == 2) {
        QTextCursor middle(editor->document()->findBlockByNumber(editor->document()->blockCount() / 2));
        editor->setTextCursor(middle);
    }
    if (state.range(1) == 3) {
        // The document's last paragraphs alone: the end's cost without the
        // document before it.
        QTextCursor cut(editor->document());
        cut.setPosition(editor->document()->findBlockByNumber(editor->document()->blockCount() - kTailParagraphs).position(),
                        QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        editor->document()->setModified(false);
        g_open.clear();
        editor->moveCursor(QTextCursor::End);
        editor->moveCursor(QTextCursor::Left);
    }
    QApplication::processEvents();
    state.counters["para_chars"] = editor->textCursor().block().length() - 1;
    bool forth = true;
    for (auto _ : state) {
        if (Typing)
            TypeOrTakeBack(*editor, forth);
        else
            editor->moveCursor(forth ? QTextCursor::Left : QTextCursor::Right);
        forth = !forth;
    }
    editor->document()->setModified(false);
}

// A character typed and taken back at the end of a list of 40,000 items in
// pieces, numbered (range 1) or bulleted (0), the screen painted after each:
// the numbers drawn count the items of the pieces before.
void BM_TypeInList(benchmark::State& state)
{
    OpenOnce(ListFileOf(kTypedListItems, state.range(0) != 0));
    QTextEdit* editor = Form().Editor();
    editor->moveCursor(QTextCursor::End);
    editor->moveCursor(QTextCursor::Left);
    QApplication::processEvents();
    bool forth = true;
    for (auto _ : state) {
        TypeOrTakeBack(*editor, forth);
        editor->viewport()->repaint();
        forth = !forth;
    }
    editor->document()->setModified(false);
}

void BM_CaretMove(benchmark::State& state)
{
    CaretSteps(state, false);
}

void BM_TypeChar(benchmark::State& state)
{
    CaretSteps(state, true);
}

// Opened up to the first screen laid out, as the window shows it; then the
// longest time the event loop was away while the rest is laid out between
// events (counter stall_ms).
void BM_OpenLines(benchmark::State& state)
{
    const QString& file = LinesFileOf(static_cast<int>(state.range(0)));
    TMainForm& form = Form();
    form.show();
    double stall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.FileNew();
        QApplication::processEvents();
        state.ResumeTiming();
        form.OpenDocument(file);
        form.Editor()->viewport()->repaint();
        state.PauseTiming();
        stall = std::max(stall, SettleLayout(form));
        state.ResumeTiming();
    }
    state.counters["stall_ms"] = stall;
    form.FileNew();
}

// One list of Items paragraphs, numbered (range 1 = 1) or not in a list (0),
// opened into the editor and shown.
void BM_OpenList(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    const bool numbered = state.range(1) != 0;
    const QString file = numbered ? ListFileOf(items, true) : BenchFile(QStringLiteral("абзацы-%1.rtf").arg(items), [items] {
        QByteArray rtf = MakeListRtf(items, true);
        rtf.replace("{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}", "");
        return rtf;
    });
    TMainForm& form = Form();
    form.show();
    for (auto _ : state) {
        form.OpenDocument(file);
        form.Editor()->viewport()->repaint();
        state.PauseTiming();
        form.FileNew();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenDocument)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenPlainText)
    ->Args({1, Text})->Args({1, OneLine})->Args({50, OneLine})->Args({50, LineAfterWords})->Args({5, CrLf})
    ->Args({50, CrLf})->Args({10, Text})->Args({1, Accents})->Args({10, Accents})->Args({1, Stacked})->Args({10, Stacked})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadRtfDetached)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadBytes)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveDocument)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteBytesWhole)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
constexpr int kListItems[] = { 1000, 4000, 16000 };
BENCHMARK(BM_WriteNumberedList)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteBulletedList)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime();
constexpr int kStepMB[] = { 10, 100 };
BENCHMARK(BM_CaretMove)->ArgsProduct({ { 10, 100 }, { 0, 1 } })->Unit(benchmark::kMicrosecond)->UseRealTime();
// The texts of lines first: 10,000 lines is the baseline of the others.
constexpr int kStepDocs[] = { 10000, 100000, 1000000, 10, 100 };
BENCHMARK(BM_TypeChar)
    ->ArgsProduct({ { 10000, 100000, 1000000, 10, 100 }, { 0, 2, 1 } })->Args({ 10, 3 })->Args({ 100, 3 })
    ->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TypeInList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OpenLines)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_OpenList)->Args({40000, 0})->Args({40000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintFigures(const TFigureReporter& Report)
{
    const auto perMB = [&](const char* name, int mb) {
        const double ms = Report.Time(std::string(name) + "/" + std::to_string(mb) + "/real_time");
        return ms < 0 ? -1.0 : ms / mb;
    };
    std::printf("\nms per MB       open into the editor   reader alone   bytes read\n");
    for (int mb : kSizesMB)
        std::printf("%4d MB         %10.1f             %8.1f       %8.2f\n", mb, perMB("BM_OpenDocument", mb),
                    perMB("BM_ReadRtfDetached", mb), perMB("BM_ReadBytes", mb));
    const double one = perMB("BM_OpenDocument", 1), hundred = perMB("BM_OpenDocument", 100);
    std::printf("open: 1 MB in %.1f ms (target <= 150 ms); per MB at 100 MB / at 1 MB = %.2f (target <= 1.5)\n", one,
                one > 0 ? hundred / one : 0.0);

    const auto plainRun = [](int mb, int kind) {
        return "BM_OpenPlainText/" + std::to_string(mb) + "/" + std::to_string(kind) + "/real_time";
    };
    const auto plain = [&](int mb, int kind) { return Report.Time(plainRun(mb, kind)); };
    const double text1 = plain(1, Text), line1 = plain(1, OneLine), line50 = plain(50, OneLine);
    std::printf("\nplain text opened and settled: 1 MB of text %.1f ms; one line of 1 MB %.1f ms (%.2f x, target <= 2); "
                "of 50 MB %.1f ms per MB (%.2f x that at 1 MB, target <= 1.5); memory: the peak_MB column above\n",
                text1, line1, text1 > 0 ? line1 / text1 : 0.0, line50 / 50, line1 > 0 ? line50 / 50 / line1 : 0.0);
    const auto resident = [&](int mb, int kind) { return Report.Counter(plainRun(mb, kind), "resident_MB"); };
    const auto xFile = [&](int mb, int kind) { return Report.Counter(plainRun(mb, kind), "x_file"); };
    std::printf("resident once settled, MB (x the file): 1 MB of text %.1f (%.1f x); one line of 1 MB %.1f (%.1f x); "
                "of 50 MB %.1f (%.1f x, target <= 4 x); of 50 MB after a line of words, the caret there, %.1f (%.1f x)\n",
                resident(1, Text), xFile(1, Text), resident(1, OneLine), xFile(1, OneLine), resident(50, OneLine),
                xFile(50, OneLine), resident(50, LineAfterWords), xFile(50, LineAfterWords));

    std::printf("\nms per MB       save                   bytes written whole\n");
    for (int mb : kSizesMB)
        std::printf("%4d MB         %10.1f             %8.2f\n", mb, perMB("BM_SaveDocument", mb),
                    perMB("BM_WriteBytesWhole", mb));
    const double saveOne = perMB("BM_SaveDocument", 1), saveHundred = perMB("BM_SaveDocument", 100);
    std::printf("save: per MB at 100 MB / at 1 MB = %.2f\n", saveOne > 0 ? saveHundred / saveOne : 0.0);

    const auto perItem = [&](const char* name, int items) {
        const double ms = Report.Time(std::string(name) + "/" + std::to_string(items) + "/real_time");
        return ms < 0 ? -1.0 : ms * 1000 / items;
    };
    std::printf("\nus per item     written numbered list  written bulleted list   ratio\n");
    for (int items : kListItems) {
        const double numbered = perItem("BM_WriteNumberedList", items), bulleted = perItem("BM_WriteBulletedList", items);
        std::printf("%6d items    %10.2f             %8.2f             %5.2f\n", items, numbered, bulleted,
                    bulleted > 0 ? numbered / bulleted : 0.0);
    }

    const auto step = [&](const char* name, int mb, int atEnd) {
        return Report.Time(std::string(name) + "/" + std::to_string(mb) + "/" + std::to_string(atEnd) + "/real_time");
    };
    std::printf("\nus per step     caret at end   at start   start/end   typing at end   at start   start/end\n");
    for (int mb : kStepMB) {
        const double me = step("BM_CaretMove", mb, 1), ms = step("BM_CaretMove", mb, 0);
        const double te = step("BM_TypeChar", mb, 1), ts = step("BM_TypeChar", mb, 0);
        std::printf("%4d MB         %10.1f   %8.1f   %9.2f   %13.1f   %8.1f   %9.2f\n", mb, me, ms,
                    me > 0 ? ms / me : 0.0, te, ts, te > 0 ? ts / te : 0.0);
    }
    std::printf("typing at the start of 100 MB: %.1f ms a keystroke (target <= 50 ms)\n",
                step("BM_TypeChar", 100, 0) / 1000);

    std::printf("\nus a keystroke   at start   middle     end        ratio to 10,000 lines at the same place (target <= 3)"
                "   end of the last %d paragraphs alone   end / that\n", kTailParagraphs);
    for (int doc : kStepDocs) {
        const double s0 = step("BM_TypeChar", doc, 0), s2 = step("BM_TypeChar", doc, 2), s1 = step("BM_TypeChar", doc, 1);
        const double b0 = step("BM_TypeChar", 10000, 0), b2 = step("BM_TypeChar", 10000, 2), b1 = step("BM_TypeChar", 10000, 1);
        const double tail = step("BM_TypeChar", doc, 3);
        std::printf("%-14s %9.1f  %9.1f  %9.1f    %5.2f %5.2f %5.2f",
                    (doc >= 1000 ? std::to_string(doc) + " lines" : std::to_string(doc) + " MB").c_str(), s0, s2, s1,
                    b0 > 0 ? s0 / b0 : 0.0, b2 > 0 ? s2 / b2 : 0.0, b1 > 0 ? s1 / b1 : 0.0);
        if (tail > 0)
            std::printf("   %9.1f   %5.2f", tail, s1 / tail);
        std::printf("\n");
    }
    std::printf("(the paragraph typed in: the para_chars column above; its shaping grows with its length)\n");

    const double bulleted = Report.Time("BM_TypeInList/0/real_time"), numbered = Report.Time("BM_TypeInList/1/real_time");
    std::printf("\nat the end of %d list items, a keystroke painted: numbered %.0f us, bulleted %.0f us (%.2f x)\n",
                kTypedListItems, numbered, bulleted, bulleted > 0 ? numbered / bulleted : 0.0);

    const double lines10k = Report.Time("BM_OpenLines/10000/iterations:1/real_time");
    const double lines1m = Report.Time("BM_OpenLines/1000000/iterations:1/real_time");
    std::printf("\n1,000,000 lines opened in %.0f ms, per line %.2f x that of 10,000 lines; the longest stall: the "
                "stall_ms column above (target <= 250 ms)\n", lines1m, lines10k > 0 ? lines1m / 100 / lines10k : 0.0);
    const double listPlain = Report.Time("BM_OpenList/40000/0/real_time"), listNumbered = Report.Time("BM_OpenList/40000/1/real_time");
    std::printf("40,000 numbered items opened in %.0f ms, %.2f x the same paragraphs without the list (target <= 3)\n",
                listNumbered, listPlain > 0 ? listNumbered / listPlain : 0.0);
    const double crlf5 = plain(5, CrLf), crlf50 = plain(50, CrLf);
    std::printf("CR LF text: 5 MB in %.0f ms, 50 MB in %.0f ms; per MB at 50 / at 5 = %.2f (linear: about 1)\n", crlf5,
                crlf50, crlf5 > 0 ? crlf50 / 10 / crlf5 : 0.0);
    std::printf("\nms per MB opened and settled   1 MB      10 MB     per MB at 10 / at 1 (linear: about 1)\n");
    static const std::pair<int, const char*> kMarks[] = {{Text, "ordinary text"}, {Accents, "accented letters"},
                                                         {Stacked, "one letter, all accents"}};
    for (const auto& [kind, name] : kMarks) {
        const double one = plain(1, kind), ten = plain(10, kind) / 10;
        std::printf("%-29s %8.1f  %8.1f     %5.2f\n", name, one, ten, one > 0 ? ten / one : 0.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    RunBenchmarksWithFigures(argc, argv, PrintFigures);
    g_form.reset();
    return 0;
}
