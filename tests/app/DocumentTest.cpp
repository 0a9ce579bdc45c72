// Loading, saving safely, printing, About, drops and the command line.
#include "AppTestSupport.h"
#include "FullDisk.h"
#include "RecordingPrinter.h"
#include "Watchdog.h"
#include "HostNames.h"
#include "NoFileRights.h"
#include "ScratchFiles.h"

#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Adds nothing to MainFormFixture; the tests that use it share that fixture's form, temporary
// folder, Errors list and modal answers.
class Documents : public MainFormFixture {};

// Each case's bytes go to a file named after the case and are opened. Every line end, whether CR
// LF, lone CR or lone LF, becomes one LF: "a\r\nb\rc\n\r\r\nd\r" splits as a·CRLF, b·CR, c·LF, CR,
// CRLF, d·CR, which gives "a\nb\nc\n\n\nd\n".
TEST_F(Documents, PlainTextLoadsAsUtf8OrElseWindows1251)
{
    // One case: a label for the trace, the bytes on disk and the text the editor must then hold.
    struct {
        const char* Name;
        QByteArray Bytes;
        QString Text;
    } cases[] = {
        {"utf8", QByteArray("Привет, мир\r\nвторая"), QStringLiteral("Привет, мир\nвторая")},
        {"cp1251", QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2"), QStringLiteral("Привет")},
        {"ascii", QByteArray("plain"), QStringLiteral("plain")},
        {"line ends", QByteArray("a\r\nb\rc\n\r\r\nd\r"), QStringLiteral("a\nb\nc\n\n\nd\n")},
        {"cr only", QByteArray("\r"), QStringLiteral("\n")},
    };
    for (const auto& c : cases) {
        // Every failing expectation in this round is labelled with the case name.
        SCOPED_TRACE(c.Name);
        const QString file = Path(QString::fromLatin1(c.Name));
        Write(file, c.Bytes);
        RunHandler([&] { Form->OpenDocument(file); });
        EXPECT_EQ(Editor()->toPlainText(), c.Text);
        EXPECT_EQ(Form->DocumentName(), file);
        // A document that has just been loaded counts as unchanged, so closing it at once asks
        // nothing.
        EXPECT_FALSE(Editor()->document()->isModified());
    }
    // Errors is checked only after the loop, so an error reported for any of the cases fails the
    // test.
    EXPECT_TRUE(Errors.isEmpty());
}

// A failed open must not touch the document already shown, whether the path is missing or names a
// folder.
TEST_F(Documents, UnreadableFileLeavesDocumentAndNameAsTheyWere)
{
    // The document is loaded and then edited, so it holds unsaved text and carries the modified
    // flag when the bad opens are tried.
    const QString doc = OpenedAndChanged(QStringLiteral("doc.rtf"), QStringLiteral("несохранённое"));
    const QString missing = Path(QStringLiteral("missing.rtf"));
    // The two bad paths: a name that does not exist, and the temporary folder itself.
    for (const QString& bad : {missing, Dir.path()}) {
        SCOPED_TRACE(bad.toStdString());
        // Cleared on every round, so the expectation below sees only the message for this path.
        Errors.clear();
        RunHandler([&] { Form->OpenDocument(bad); });
        EXPECT_EQ(Errors, QStringList {QStringLiteral("Cannot open file ") + bad});
        EXPECT_EQ(Form->DocumentName(), doc);
        EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("несохранённое"));
        // The unsaved-changes flag must survive the failed open, or the change could later be
        // dropped without a question.
        EXPECT_TRUE(Editor()->document()->isModified());
    }
}

// A FIFO (no writer), a device and a socket are refused as an unreadable
// file is, at once: opening a FIFO would wait for a writer, /dev/zero never ends.
TEST_F(Documents, DroppedFileThatIsNoRegularFileIsNotRead)
{
    // A document is opened first, so that after each refused drop its name and text can be
    // compared.
    const QString doc = Path(QStringLiteral("doc.txt"));
    Write(doc, "the document");
    Form->OpenDocument(doc);
    const QString fifo = Path(QStringLiteral("fifo.rtf")), socketFile = Path(QStringLiteral("socket.rtf"));
    // A FIFO nobody has opened for writing; reading it would block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // bind alone puts the socket file on disk; nothing listens, because only the file's type
    // matters here.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // qstrncpy stops at the size of sun_path and always ends the copy with a terminator.
    qstrncpy(address.sun_path, QFile::encodeName(socketFile).constData(), sizeof address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    // /dev/zero is a device whose reads never end.
    for (const QString& bad : {fifo, QStringLiteral("/dev/zero"), socketFile}) {
        SCOPED_TRACE(bad.toStdString());
        Errors.clear();
        // A fresh QMimeData per path, each carrying that one local-file URL.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(bad)});
        {
            // The watchdog is scoped to the drop alone and names the case, so a drop that hangs is
            // reported under the path that caused it.
            const TWatchdog watchdog("dropping " + bad.toStdString(), 30);
            RunHandler([&] { Probe().HandleDroppedFiles(&data); });
        }
        EXPECT_EQ(Errors, QStringList {QStringLiteral("Cannot open file ") + bad});
        // The refused drop leaves the earlier document's name and text in place.
        EXPECT_EQ(Form->DocumentName(), doc);
        EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("the document"));
    }
    ::close(listener);
}

// A save that runs out of disk space must not leave the old file truncated.
TEST_F(Documents, FailingSaveLeavesTheOldFileWholeAndReportsIt)
{
    // 4000 characters, well beyond the 1024 handed to the full-disk guard, so the write cannot
    // finish.
    const QString doc = OpenedAndChanged(QStringLiteral("doc.rtf"), QString(4000, QLatin1Char('x')));
    {
        // Scoped to the save alone; later reads of the folder run without it.
        const TFullDiskAfter full(1024);
        Run(&TMainForm::FileSave);
    }

    EXPECT_EQ(Errors, QStringList {QStringLiteral("Cannot create file ") + doc});
    // The file still holds what OpenedAndChanged wrote before the edit, so the failed save
    // replaced nothing.
    EXPECT_EQ(Read(doc), "saved text");
    // The document stays marked as changed, since its text has reached no file.
    EXPECT_TRUE(Editor()->document()->isModified());
    // Only the document's own file is in the folder afterwards: whatever the save wrote to on the
    // way was removed.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("doc.rtf")}) << "no scratch left";
}

// Closing with unsaved changes tries to save. If that save fails, the window must stay open.
TEST_F(Documents, FailingSaveOnClosingKeepsWindowOpenAndSaysWhy)
{
    // The form is shown so that isVisible after the refused close tells something.
    Form->show();
    const QString doc = OpenedAndChanged(QStringLiteral("doc.rtf"), QStringLiteral("текст"));
    // The document file is replaced, so the save on closing has nothing it can write to.
    QFile::remove(doc);
    QDir(Dir.path()).mkdir(QStringLiteral("doc.rtf")); // the target is now a folder
    // Queued as the reply to the question asked on closing.
    Modal.Answers << 6;
    // close returning false means the close was refused.
    EXPECT_FALSE(Form->close());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Errors, QStringList {QStringLiteral("Cannot create file ") + doc});
}

// A loaded document puts the caret into its own text, whose attributes the
// controls show; a new document starts with the editor's default attributes,
// not with those of the text the caret stood in.
TEST_F(Documents, LoadedAndNewDocumentsSetTheControlsFromTheirText)
{
    // The form is shown so that the controls update as they would on screen.
    Form->show();
    Ui::TMainForm& f = Probe().Form();
    // Sums up the controls as "font|size|bold|alignment"; the bold field is empty when the button
    // is up.
    auto shown = [&] {
        return QStringList {Probe().FontName()->currentText(), Probe().FontSize()->text(),
                            f.BoldButton->isChecked() ? "bold" : "", f.CenterAlign->isChecked() ? "centre" : "left"}
            .join(QLatin1Char('|'))
            .toStdString();
    };
    const QString file = Path(QStringLiteral("heading.rtf"));
    // In RTF, \fs counts half-points, so \fs32 is 16 points. \qc centres and \b makes bold, so the
    // caret at the heading must show "Arial|16|bold|centre".
    Write(file, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0\\fs32\\b Heading\\par\\pard\\b0\\fs20 body\\par}");
    // The caret starts at 0, which after the load lies in the bold, centred heading.
    ASSERT_EQ(Editor()->textCursor().position(), 0);
    Form->OpenDocument(file);
    EXPECT_EQ(shown(), "Arial|16|bold|centre");

    Form->FileNew();
    // After FileNew the controls must show the editor's defaults, not the heading's attributes the
    // caret last stood in.
    EXPECT_EQ(shown(), "MS Sans Serif|8||left");
    QTest::keyClicks(Editor(), QStringLiteral("new"));
    QTextCursor typed(Editor()->document());
    // A cursor at position 1 reads the format of the first typed character, 'n'.
    typed.setPosition(1);
    // Typed text carries no explicit weight or size of its own, so nothing of the heading leaks
    // into the new document.
    EXPECT_FALSE(typed.charFormat().hasProperty(QTextFormat::FontWeight));
    EXPECT_FALSE(typed.charFormat().hasProperty(QTextFormat::FontPointSize));
    EXPECT_EQ(TTextAttributes(Editor(), true).Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(Errors.isEmpty());
}

// Three files are dropped together, each holding its own name as its text; only the first is
// opened.
TEST_F(Documents, DroppedFilesOpenTheFirstOnly)
{
    QList<QUrl> urls;
    for (const char* name : {"one.txt", "two.txt", "three.txt"}) {
        Write(Path(QString::fromLatin1(name)), name);
        urls << QUrl::fromLocalFile(Path(QString::fromLatin1(name)));
    }
    QMimeData data;
    data.setUrls(urls);
    RunHandler([&] { Probe().HandleDroppedFiles(&data); });
    EXPECT_EQ(Form->DocumentName(), Path(QStringLiteral("one.txt")));
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("one.txt"));
}

// A missing file and a folder on the command line are ignored silently. Of two arguments only the
// first is used, even though the second does not exist.
TEST_F(Documents, CommandLineOpensAnExistingFileAndIgnoresAnythingElse)
{
    const QString file = Path(QStringLiteral("arg.txt"));
    Write(file, "from the command line");
    struct {
        QStringList Args;
        QString Name;
    } cases[] = {
        {{Path(QStringLiteral("nothing-here.rtf"))}, QStringLiteral("Без Имени")},
        {{Dir.path()}, QStringLiteral("Без Имени")},
        {{file, Path(QStringLiteral("second.rtf"))}, file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        // A fresh form for each case, so each starts untitled.
        TMainForm form;
        form.CommandLine = c.Args;
        form.show();
        // The window goes to the screen first; the file follows.
        EXPECT_EQ(form.DocumentName(), QStringLiteral("Без Имени"));
        // Delivering the posted events runs the load that showing the form queued.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(form.DocumentName(), c.Name);
    }
    EXPECT_TRUE(Errors.isEmpty());
    // Ignored arguments bring up no dialog either.
    EXPECT_TRUE(Modal.Seen.isEmpty());
}

// Unlike a missing name or a folder, a FIFO on the command line is reported with an error, and the
// form stays untitled.
TEST_F(Documents, CommandLineFileThatIsNoRegularFileIsReported)
{
    const QString fifo = Path(QStringLiteral("fifo.rtf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    TMainForm form;
    form.CommandLine = {fifo};
    {
        // Covers both the show and the delivery of posted events, since the read happens in the
        // latter.
        const TWatchdog watchdog("a FIFO on the command line", 30);
        form.show();
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(Errors, QStringList {QStringLiteral("Cannot open file ") + fifo});
    EXPECT_EQ(form.DocumentName(), QStringLiteral("Без Имени"));
}

// Printing through the fake colour library and the recording printer.
class Printing : public MainFormFixture {
protected:
    // Full path of the document that every printing test starts with.
    QString Doc;
    // The current folder before SetUp, restored in TearDown.
    QString OldDir;

    // Makes the temporary folder the current one, so the tests can tell whether a scratch file
    // lands in the current folder.
    void SetUp() override
    {
        MainFormFixture::SetUp();
        OldDir = QDir::currentPath();
        QDir::setCurrent(Dir.path());
        Doc = Path(QStringLiteral("doc.txt"));
        Write(Doc, "первая строка\nвторая строка");
        Form->OpenDocument(Doc);
    }
    void TearDown() override
    {
        // Restored before the base teardown, so the folder is no longer current when the fixture
        // cleans up.
        QDir::setCurrent(OldDir);
        MainFormFixture::TearDown();
    }
};

TEST_F(Printing, AllPagesPrintsTheDocumentUnderItsName)
{
    Run(&TMainForm::FilePrint);
    // The library is loaded ("+"), called and unloaded ("-") in that order.
    EXPECT_EQ(FakeLibs::Log(), (QStringList {"+yestrel", "ColorPrinter", "-yestrel"}));
    // The full document path is passed as the print title.
    EXPECT_EQ(Print.Calls, (QStringList {"Dialog", "PrintDocument " + Doc}));
    EXPECT_TRUE(Print.LastOptions.Selection);
    // The printer receives the whole text, both lines joined by one LF.
    EXPECT_EQ(Print.PrintedTexts, QStringList {QStringLiteral("первая строка\nвторая строка")});
}

// Printing a selection prints just that passage. Afterwards the document comes back with its text,
// formatting, name, title and modified flag.
TEST_F(Printing, SelectionPrintsPlainTextAndRestoresTheDocument)
{
    // The whole text is made bold, so the restored document can be checked for formatting.
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor all(Editor()->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(bold);
    // Set by hand, because a format merge through a cursor is made here before anything asks the
    // flag.
    Editor()->document()->setModified(true);
    Select(21, 27); // "строка" of the second line
    Print.DialogRange = TPrintRange::Selection;
    Run(&TMainForm::FilePrint);

    // A selection print has an empty title, unlike the all-pages print.
    EXPECT_EQ(Print.Calls, (QStringList {"Dialog", "PrintDocument "}));
    EXPECT_EQ(Print.PrintedTexts, QStringList {QStringLiteral("строка")});
    // The scratch file must not appear in the current folder, which SetUp made the temporary one.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("TMP.TMP")))) << "not in the current folder";
    // Nor may it stay in the scratch location after the print.
    EXPECT_FALSE(QFile::exists(ScratchFilePath(QStringLiteral("TMP.TMP")))) << "removed after use";
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("первая строка\nвторая строка"));
    QTextCursor second(Editor()->document());
    // Position 22 reads the format of character 21, the first letter of the second «строка», which
    // was bold before the print.
    second.setPosition(22);
    EXPECT_EQ(second.charFormat().fontWeight(), QFont::Bold) << "formatting comes back from the scratch file";
    EXPECT_EQ(Form->DocumentName(), Doc);
    // The window title still names the document rather than the scratch file.
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("doc.txt - ") + AppTitle);
    // The first match is selected, not necessarily the printed passage.
    EXPECT_EQ(Editor()->textCursor().selectionStart(), 7);
    // Position 7 is the first «строка», just after «первая» and its space, while the printed one
    // began at 21.
    EXPECT_EQ(Editor()->textCursor().selectedText(), QStringLiteral("строка"));
    // The restored document still counts as unsaved, so closing will ask.
    EXPECT_TRUE(Editor()->document()->isModified()) << "unsaved changes are still asked about";
    EXPECT_TRUE(Errors.isEmpty());
}

// The passage is printed in the editor's default attributes, whatever the
// attributes of the text it was selected from.
TEST_F(Printing, SelectionIsPrintedWithoutItsFormatting)
{
    // Records the character format of every fragment of the printed document on top of the usual
    // recording.
    struct TFormatPrinter : TRecordingPrinter {
        QList<QTextCharFormat> Formats;
        void PrintDocument(const QTextDocument& Doc, const QString& Title) override
        {
            TRecordingPrinter::PrintDocument(Doc, Title);
            for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    Formats << it.fragment().charFormat();
        }
    } printer;
    printer.DialogRange = TPrintRange::Selection;
    // Kept in a named const so the swapped-in printer stays in use until the test ends.
    const TRestore swap = PrinterSetTo(printer);
    // Bold, 20 points and red, merged into all of the text, so each of them would show in the
    // printed fragments if carried over.
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    f.setFontPointSize(20);
    f.setForeground(QColor(255, 0, 0));
    QTextCursor all(Editor()->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(f);
    Select(21, 27);
    Run(&TMainForm::FilePrint);

    EXPECT_EQ(printer.PrintedTexts, QStringList {QStringLiteral("строка")});
    // Asserted, so the loop below cannot pass by checking nothing.
    ASSERT_FALSE(printer.Formats.isEmpty());
    for (const QTextCharFormat& printed : printer.Formats) {
        EXPECT_FALSE(printed.hasProperty(QTextFormat::FontWeight));
        EXPECT_FALSE(printed.hasProperty(QTextFormat::FontPointSize));
        EXPECT_FALSE(printed.hasProperty(QTextFormat::ForegroundBrush));
    }
    QTextCursor second(Editor()->document());
    second.setPosition(22);
    // Position 22 reads a character of the second «строка», whose size must be 20 again after the
    // print.
    EXPECT_EQ(second.charFormat().fontPointSize(), 20) << "the document comes back with its formatting";
    EXPECT_TRUE(Errors.isEmpty());
}

// The passage is found again after the print and reselected exactly, even though it contains
// no-break spaces.
TEST_F(Printing, PrintedPassageWithNoBreakSpacesIsSelectedAgain)
{
    // Indices: «первая» 0–5, no-break space 6, «строка» 7–12, LF 13, «вторая» 14–19, no-break
    // space 20, «строка» 21–26.
    const QString text = QString::fromUtf8("первая\u00A0строка\nвторая\u00A0строка");
    const struct {
        int From, To;
        QString Printed; // the passage as printed: its paragraph end a line feed
    } cases[] = {
        {14, 27, QString::fromUtf8("вторая\u00A0строка")},
        {7, 21, QString::fromUtf8("строка\nвторая\u00A0")},
    };
    // Set once for all cases; each case resets the text and the recorded prints.
    Print.DialogRange = TPrintRange::Selection;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Printed.toStdString());
        // Reset on each round so every case starts from the same text and selection.
        Editor()->setPlainText(text);
        Select(c.From, c.To);
        Print.PrintedTexts.clear();
        Run(&TMainForm::FilePrint);
        // The recording printer keeps the document's plain text, blanks for no-break spaces.
        EXPECT_EQ(Print.PrintedTexts, QStringList {QString(c.Printed).replace(QChar::Nbsp, QLatin1Char(' '))});
        // toPlainText turns no-break spaces into blanks; toRawText below keeps them, so it is the
        // one that shows they came back.
        EXPECT_EQ(Editor()->toPlainText(), QString(text).replace(QChar::Nbsp, QLatin1Char(' ')));
        EXPECT_EQ(Editor()->document()->toRawText().count(QChar::Nbsp), 2) << "no-break spaces come back";
        // Each passage occurs once in the text, so the selection found again is the one that was
        // printed.
        EXPECT_EQ(Editor()->textCursor().selectionStart(), c.From);
        EXPECT_EQ(Editor()->textCursor().selectionEnd(), c.To);
    }
    EXPECT_TRUE(Errors.isEmpty());
}

// Records what reached it first, so the test can see that the print got that far, and then throws.
class FailingPrinter : public TRecordingPrinter {
public:
    void PrintDocument(const QTextDocument& Doc, const QString& Title) override
    {
        TRecordingPrinter::PrintDocument(Doc, Title);
        throw Exception("printer jammed");
    }
};

TEST_F(Printing, FailingSelectionPrintStillRestoresTheDocument)
{
    FailingPrinter failing;
    failing.DialogRange = TPrintRange::Selection;
    const TRestore swap = PrinterSetTo(failing);
    // Indices 0–6 are «первая».
    Select(0, 6);
    Run(&TMainForm::FilePrint);
    EXPECT_EQ(failing.PrintedTexts, QStringList {QStringLiteral("первая")});
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("первая строка\nвторая строка"));
    // The library is unloaded even though the print threw.
    EXPECT_EQ(FakeLibs::Log().last(), QStringLiteral("-yestrel"));
    // The exception from the printer brings no error message.
    EXPECT_TRUE(Errors.isEmpty()) << "the print command ends without a message";
}

// A print into a file (a PDF where there is no printer) is named in the last
// status panel until the next print; a file that could not be written is an
// error message and names nothing.
TEST_F(Printing, PrintIntoAFileIsNamedInTheStatusBar)
{
    const QString pdf = QStringLiteral("/home/u/Lemvora.pdf");
    const struct {
        QString File;
        bool Fails;
        QString Panel;
        QStringList Messages;
    } cases[] = {
        {pdf, false, QStringLiteral("Напечатано в файл ") + pdf, {}},
        {QString(), false, QString(), {}}, // to a printer: the earlier note goes
        {pdf, false, QStringLiteral("Напечатано в файл ") + pdf, {}},
        {pdf, true, QString(), {QStringLiteral("Не удалось записать файл «%1»: нет прав на запись.").arg(pdf)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.File).arg(c.Fails).toStdString());
        // An empty OutputFile stands for printing to a printer.
        Print.OutputFile = c.File;
        Print.WriteFails = c.Fails;
        Modal.Seen.clear();
        Run(&TMainForm::FilePrint);
        // Panel 2 is the last status panel.
        EXPECT_EQ(Probe().Status(2), c.Panel);
        EXPECT_EQ(Modal.Seen, c.Messages);
    }
    // The selection print names its file alike.
    Print.OutputFile = pdf;
    Print.WriteFails = false;
    Print.DialogRange = TPrintRange::Selection;
    Select(0, 6);
    Run(&TMainForm::FilePrint);
    EXPECT_EQ(Probe().Status(2), QStringLiteral("Напечатано в файл ") + pdf);
    // The selection print also unloads the library at its end.
    EXPECT_EQ(FakeLibs::Log().last(), QStringLiteral("-yestrel"));
    EXPECT_TRUE(Errors.isEmpty());
}

// Cancelling the dialog prints nothing, and so does answering with a page range; only the two
// dialogs are recorded.
TEST_F(Printing, CancelledDialogOrPageRangePrintsNothing)
{
    Print.DialogAnswer = false;
    Run(&TMainForm::FilePrint);
    Print.DialogAnswer = true;
    Print.DialogRange = TPrintRange::PageNums;
    Run(&TMainForm::FilePrint);
    EXPECT_EQ(Print.Calls, (QStringList {"Dialog", "Dialog"}));
}

// With FakeLibs::Use given this library's name, the print shows the load error and asks no dialog.
TEST_F(Printing, WithoutColourLibraryTheMessageComesBeforeAnyDialog)
{
    FakeLibs::Use({QStringLiteral("Yestrel.Dll")});
    Run(&TMainForm::FilePrint);
    EXPECT_EQ(Modal.Seen, QStringList {QStringLiteral("Ошибка при загрузке библиотеки Yestrel.Dll")});
    EXPECT_TRUE(Print.Calls.isEmpty());
}

TEST_F(Printing, FailingColourLibraryEndsSilentlyAfterUnloading)
{
    // The library's ColorPrinter call is made to throw.
    FakeLibs::SetThrow(QStringLiteral("ColorPrinter"));
    Run(&TMainForm::FilePrint);
    // The failed call is still followed by the unload.
    EXPECT_EQ(FakeLibs::Log(), (QStringList {"+yestrel", "ColorPrinter", "-yestrel"}));
    EXPECT_TRUE(Print.Calls.isEmpty());
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_TRUE(Modal.Seen.isEmpty());
}

TEST_F(Documents, AboutCallsTheLibraryOrReportsItMissing)
{
    Run(&TMainForm::HelpAbout);
    // Loading, the call and unloading, in that order.
    EXPECT_EQ(FakeLibs::Log(), (QStringList {"+bramlet", "AboutLemvora", "-bramlet"}));
    FakeLibs::Use({QStringLiteral("Bramlet.Dll")});
    Run(&TMainForm::HelpAbout);
    // With the library made unavailable as in the printing test, About shows the same kind of load
    // error, naming its own library.
    EXPECT_EQ(Modal.Seen, QStringList {QStringLiteral("Ошибка при загрузке библиотеки Bramlet.Dll")});
}

// The selection print keeps its scratch file out of the current folder: a
// link planted there under its name is left alone, and a folder the user may
// not write to prints.
TEST_F(Printing, SelectionPrintLeavesAPlantedLinkAloneAndNeedsNoWritableFolder)
{
    // A file outside the print's reach whose content must survive.
    const QString victim = Path(QStringLiteral("victim.txt"));
    Write(victim, "keep me");
    // A link named like the scratch file, planted in the current folder and pointing at the
    // victim.
    ASSERT_TRUE(QFile::link(victim, Path(QStringLiteral("TMP.TMP"))));
    Print.DialogRange = TPrintRange::Selection;
    Select(0, 6);
    Run(&TMainForm::FilePrint);
    // The victim is unchanged and the link is still a link, so the print neither wrote through it
    // nor replaced it.
    EXPECT_EQ(Read(victim), "keep me");
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("TMP.TMP"))).isSymLink());

    // The link goes and the recorded prints are reset before the second print.
    QFile::remove(Path(QStringLiteral("TMP.TMP")));
    Print.PrintedTexts.clear();
    ::chmod(QFile::encodeName(Dir.path()).constData(), 0555);
    {
        // The folder is read-only (0555) around this print and writable again (0755) just after
        // it, before any expectation runs.
        const TNoFileRights user;
        Run(&TMainForm::FilePrint);
    }
    ::chmod(QFile::encodeName(Dir.path()).constData(), 0755);
    // The print still went through from a folder that cannot be written.
    EXPECT_EQ(Print.PrintedTexts, QStringList {QStringLiteral("первая")});
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("первая строка\nвторая строка"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

// A document read as plain text is saved as plain text, in its encoding and
// with its line ends; an .rtf name in Save As makes it rich text.
TEST_F(Documents, PlainTextStaysPlainTextInItsEncodingAndLineEnds)
{
    struct {
        const char* Name;
        QByteArray Bytes;
        QByteArray Saved; // after "!" is typed at the end
    } cases[] = {
        {"utf8-lf.txt", "Привет\nмир\n", "Привет\nмир\n!"},
        {"utf8-crlf.txt", "Привет\r\nмир", "Привет\r\nмир!"},
        {"cp1251-crlf.txt", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0\r\n", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0\r\n!"},
        {"cp1251-cr.txt", "\xcf\xf0\xe8\xe2\xe5\xf2\r\xec\xe8\xf0", "\xcf\xf0\xe8\xe2\xe5\xf2\r\xec\xe8\xf0!"},
        {"bom.rtf", "\xef\xbb\xbfplain, though named .rtf\n", "\xef\xbb\xbfplain, though named .rtf\n!"},
    };
    // Inserts at the end of the document, wherever the caret stands.
    auto typeAtEnd = [&](const QString& Text) {
        QTextCursor end(Editor()->document());
        end.movePosition(QTextCursor::End);
        end.insertText(Text);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Path(QString::fromLatin1(c.Name));
        Write(file, c.Bytes);
        RunHandler([&] { Form->OpenDocument(file); });
        typeAtEnd(QStringLiteral("!"));
        // The first save writes the typed "!".
        Run(&TMainForm::FileSave);
        EXPECT_EQ(Read(file), c.Saved);
        // Reopened and saved without a change: reading and writing again may not alter the file.
        RunHandler([&] { Form->OpenDocument(file); });
        Run(&TMainForm::FileSave);
        EXPECT_EQ(Read(file), c.Saved) << "saved again unchanged";
    }
    // None of these saves needs a message.
    EXPECT_TRUE(Modal.Seen.isEmpty());

    // A character Windows-1251 lacks: UTF-8 rather than a "?", and the user is told.
    const QString cp1251 = Path(QStringLiteral("cp1251-crlf.txt"));
    // This file now ends in CR LF and "!" after the first loop.
    RunHandler([&] { Form->OpenDocument(cp1251); });
    typeAtEnd(QStringLiteral("€ ☺"));
    Run(&TMainForm::FileSave);
    // The whole file is rewritten as UTF-8, CR LF line ends kept, instead of storing a replacement
    // character.
    EXPECT_EQ(Read(cp1251), QStringLiteral("Привет\r\nмир\r\n!€ ☺").toUtf8());
    ASSERT_EQ(Modal.Seen.size(), 1);
    // The single message says that the file was saved in UTF-8.
    EXPECT_TRUE(Modal.Seen[0].contains(QStringLiteral("сохранён в кодировке UTF-8"))) << Modal.Seen[0].toStdString();

    // Save As keeps plain text under another name, and writes rich text under an .rtf name.
    DialogAnswers << Path(QStringLiteral("copy.text")) << Path(QStringLiteral("rich.RTF"));
    // First queued name: a name without .rtf keeps plain text, in the UTF-8 the document has by
    // now.
    Run(&TMainForm::FileSaveAs);
    EXPECT_EQ(Read(Path(QStringLiteral("copy.text"))), QStringLiteral("Привет\r\nмир\r\n!€ ☺").toUtf8());
    // Second queued name: the extension counts as .rtf in upper case too, and rich text is
    // written.
    Run(&TMainForm::FileSaveAs);
    EXPECT_TRUE(Read(Path(QStringLiteral("rich.RTF"))).startsWith("{\\rtf"));
    typeAtEnd(QStringLiteral("?"));
    Run(&TMainForm::FileSave);
    // A later plain Save of the renamed document goes on writing rich text.
    EXPECT_TRUE(Read(Path(QStringLiteral("rich.RTF"))).startsWith("{\\rtf")) << "rich text from then on";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

// A name on the command line in Windows-1251 bytes, as archives made on
// Windows unpack: the file opens, the title shows the name, and a save
// writes that very file.
TEST_F(Documents, CommandLineNameInWindows1251Opens)
{
    // The name is made from raw bytes so that no Qt name conversion touches it.
    const QByteArray name = QFile::encodeName(Dir.path()) + "/\xd2\xe5\xea\xf1\xf2.txt"; // "Текст.txt"
    {
        // Created with the raw bytes through open; O_EXCL fails if such a file is already there.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        // 12 is the length of "from Windows".
        ASSERT_EQ(::write(fd, "from Windows", 12), 12);
        ::close(fd);
    }
    TMainForm form;
    // The raw bytes are turned into the string the command line would carry.
    form.CommandLine = {HostNameFromBytes(name)};
    form.show();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form.Editor()->toPlainText(), QStringLiteral("from Windows"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Текст.txt - ") + AppTitle);
    // Converting the document name back gives the very bytes on disk, so a save goes to the same
    // file.
    EXPECT_EQ(HostNameBytes(form.DocumentName()), name);

    form.Editor()->setPlainText(QStringLiteral("saved back"));
    RunHandler([&] { form.FileSave(); });
    int files = 0;
    // Counts the folder entries whose names do not begin with '.', which skips "." and "..".
    if (DIR* dir = ::opendir(QFile::encodeName(Dir.path()).constData())) {
        while (const dirent* e = ::readdir(dir))
            files += e->d_name[0] != '.';
        ::closedir(dir);
    }
    // Exactly one file, so the save created no file under a differently encoded name.
    EXPECT_EQ(files, 1) << "no file of another name";
    const int fd = ::open(name.constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Zeroed and larger than the content, so the text read is terminated for EXPECT_STREQ.
    char buf[32] = {};
    // 10 bytes, the length of "saved back".
    EXPECT_EQ(::read(fd, buf, sizeof buf), 10);
    ::close(fd);
    EXPECT_STREQ(buf, "saved back");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

} // namespace

namespace {

// A text of Lines lines, the line at Long (if any) LongLength characters.
QString ManyLines(int Lines, int Long = -1, int LongLength = 0)
{
    // Each line ends in LF, so Lines lines set as plain text make Lines + 1 blocks, the last one
    // empty.
    QString text;
    for (int i = 0; i < Lines; ++i) {
        // Ordinary lines carry their number, an emoji and guillemets; the line at index Long is
        // LongLength repeats of one letter.
        text += i == Long ? QString(LongLength, QChar(u'ж')) : QStringLiteral("строка %1 слово 😀 «звук»").arg(i);
        text += QLatin1Char('\n');
    }
    return text;
}

// The blocks of Doc with their texts and, per fragment, the character format.
QStringList BlocksOf(const QTextDocument& Doc)
{
    // One entry per block: its text, the number of block format properties, then position, length
    // and whether the format matches the block's, per fragment.
    QStringList out;
    for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next()) {
        // Counting the properties catches block formats that differ even when the text is the
        // same.
        QString line = b.text() + QLatin1Char('|') + QString::number(b.blockFormat().properties().size());
        for (auto it = b.begin(); !it.atEnd(); ++it)
            line += QStringLiteral("|%1:%2:%3").arg(it.fragment().position()).arg(it.fragment().length()).arg(it.fragment().charFormat() == b.charFormat());
        out << line;
    }
    return out;
}

} // namespace

// Plain text goes into the document a piece of lines at a time, the progress
// told after each piece: the document is the one that setPlainText makes,
// wherever the pieces end.
TEST(DocumentBytes, PlainTextReadInPiecesIsTheWholeTextSetAtOnce)
{
    const struct {
        const char* Name;
        QString Text;
    } cases[] = {
        {"short lines", ManyLines(12000)},
        {"one line longer than a piece", ManyLines(3000, 1500, 200000)},
        {"no line end at the end", ManyLines(5000) + QStringLiteral("конец")},
        {"empty lines", QString(150000, QLatin1Char('\n'))},
        {"one line", QString(300000, QChar(u'ё'))},
        {"empty", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // whole is set in one call as the reference; pieces is filled by ReadDocumentBytes.
        QTextDocument whole, pieces;
        whole.setPlainText(c.Text);
        std::vector<double> told;
        // Every share passed to the callback is collected, to check its order and final value.
        const TDocumentFormat format = ReadDocumentBytes(c.Text.toUtf8(), pieces, [&](double Share) { told.push_back(Share); });
        EXPECT_TRUE(format.PlainText);
        EXPECT_EQ(pieces.toRawText(), whole.toRawText());
        // Comparing blocks and fragments, not only raw text, catches splits made at piece
        // boundaries.
        EXPECT_EQ(BlocksOf(pieces), BlocksOf(whole));
        // The shares never fall.
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        // Told after each piece: a single line is one piece.
        if (c.Text.size() > 100000 && c.Text.count(QLatin1Char('\n')) > 1) {
            EXPECT_GE(told.size(), 2u);
        }
        // An empty text may report nothing; any other must end at exactly 1.0.
        if (!c.Text.isEmpty()) {
            EXPECT_EQ(told.back(), 1.0);
        }
    }
}

// A read that takes long shows «Чтение документа: N %» in the status bar, the
// share rising, at most as often as the pacing lets it; afterwards the
// message from before the read is back (or the panels, when there was none).
// The pacing here shows the progress from the start of the read. A file
// dropped while the events are handled for the progress is refused: the
// read goes on and its document is the one shown.
TEST_F(Documents, LongReadShowsItsProgressInTheStatusBarThenWhatWasThere)
{
    // A second file, dropped while the read is in progress, that must not be opened.
    const QString other = Path(QStringLiteral("other.txt"));
    Write(other, "другой");
    QMimeData otherData;
    otherData.setUrls({QUrl::fromLocalFile(other)});
    // Drops are enabled, so a refusal cannot come just from the form ignoring drops.
    Form->setAcceptDrops(true);
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    // 20000 paragraphs, each ending in \par, give the 20000 blocks expected.
    for (int i = 0; i < 20000; ++i)
        rtf += "\\pard \\b \\'f1\\'eb\\'ee\\'e2\\'ee\\b0  " + QByteArray::number(i) + " \\'e7\\'e2\\'f3\\'ea\\par\n";
    rtf += "}";
    // 40000 lines, each ending in LF, give 40001 blocks.
    const QByteArray plain = ManyLines(40000).toUtf8();
    const struct {
        const char* Name;
        QByteArray Bytes;
        int Blocks;
        QString Before;
        // Interval for the progress messages: 0 lets every report through, 3600000 (an hour) lets
        // none after the first.
        int EveryMs;
        bool Many; // several messages, or only the first
    } cases[] = {
        {"rtf.rtf", rtf, 20000, QString(), 0, true},
        {"plain.txt", plain, 40001, QStringLiteral("Открыть документ"), 0, true},
        {"paced.txt", plain, 40001, QString(), 3600000, false},
    };
    QStatusBar* bar = Probe().Form().StatusBar;
    const QRegularExpression shape(QStringLiteral("^Чтение документа: (\\d+) %$"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Path(QString::fromLatin1(c.Name));
        Write(file, c.Bytes);
        // The first value, 0, shows the progress from the start of the read, as the note above
        // says.
        Probe().SetReadProgressPacing({0, c.EveryMs});
        if (c.Before.isEmpty())
            bar->clearMessage();
        else
            bar->showMessage(c.Before);
        QStringList shown;
        int dropsAccepted = 0;
        // On the first message only, a drag enter and a drop of the other file are sent to the
        // form while the read is running; each accepted event adds one.
        const QMetaObject::Connection watch = QObject::connect(bar, &QStatusBar::messageChanged, [&](const QString& Text) {
            if (shown.isEmpty()) {
                QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &otherData, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(Form.get(), &enter);
                QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &otherData, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(Form.get(), &drop);
                dropsAccepted += enter.isAccepted() + drop.isAccepted();
            }
            shown << Text;
        });
        RunHandler([&] { Form->OpenDocument(file); });
        // Disconnected on every round, since the lambda refers to locals that are gone once the
        // round ends.
        QObject::disconnect(watch);
        EXPECT_EQ(dropsAccepted, 0);
        EXPECT_EQ(Form->DocumentName(), file);
        // The block count shows that the read finished with the file that was opened, not the
        // dropped one.
        EXPECT_EQ(Editor()->document()->blockCount(), c.Blocks);

        // The messages in order: the progress, then what was there before.
        ASSERT_FALSE(shown.isEmpty());
        // The last change puts back what was there before, an empty message included.
        EXPECT_EQ(shown.takeLast(), c.Before);
        EXPECT_EQ(bar->currentMessage(), c.Before);
        ASSERT_FALSE(shown.isEmpty());
        // Every other message must have the progress shape, its percentage strictly rising from
        // the one before.
        int last = -1;
        for (const QString& message : shown) {
            const QRegularExpressionMatch m = shape.match(message);
            ASSERT_TRUE(m.hasMatch()) << message.toStdString();
            EXPECT_GT(m.captured(1).toInt(), last) << message.toStdString();
            last = m.captured(1).toInt();
        }
        // With no pacing there are at least five messages; with the hour's pacing, only the first.
        if (c.Many) {
            EXPECT_GE(shown.size(), 5) << shown.join('|').toStdString();
        } else {
            EXPECT_EQ(shown.size(), 1) << shown.join('|').toStdString();
        }
        // The three panels are visible again exactly when no message was there before the read.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Probe().StatusPanel(i)->isVisibleTo(bar), c.Before.isEmpty());
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}
