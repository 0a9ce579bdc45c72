// The main window: caption, save prompt, Save and Save As, keys, images, menus.
#include "AppTestSupport.h"
#include "HelpWindow.h"
#include "LemvGraf.h"
#include "MymsgDlg.h"
#include "Shell.h"
#include "UpDown.h"
#include "Win1251.h"
#include "Waits.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QLineEdit>
#include <QSet>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

class MainForm : public MainFormFixture {};

TEST_F(MainForm, CaptionNamesTheFileWithoutFolderAndTheTitle)
{
    // An untitled window is named «Без Имени», and the title is that name, " - " and AppTitle.
    EXPECT_EQ(Form->DocumentName(), QStringLiteral("Без Имени"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Без Имени - ") + AppTitle);

    Editor()->setPlainText(QStringLiteral("текст"));
    // The queued answer is the file that the Save As dialog returns, so FileSaveAs runs without a
    // real dialog.
    DialogAnswers << Path(QStringLiteral("a.rtf"));
    Run(&TMainForm::FileSaveAs);
    // DocumentName keeps the full path, while the window title shows only the part after the
    // folder.
    EXPECT_EQ(Form->DocumentName(), Path(QStringLiteral("a.rtf")));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("a.rtf - ") + AppTitle);
    EXPECT_TRUE(Errors.isEmpty());
}

// A "\" is part of a file name here: caption and title keep it alike.
TEST_F(MainForm, CaptionAndTitleTakeTheSameNamePart)
{
    for (const QString& name : {QStringLiteral("a.rtf"), QStringLiteral("a\\b.rtf"), QStringLiteral("Тексты\\проба.rtf")}) {
        SCOPED_TRACE(name.toStdString());
        // Path puts each name in the fixture's folder. The "\" stays inside the last part of the
        // path, so the title and BuildDocumentTitle must both return the whole name.
        Form->SetDocumentName(Path(name));
        EXPECT_EQ(Form->windowTitle(), name + QStringLiteral(" - ") + AppTitle);
        // BuildDocumentTitle returns an ANSI string, so it is turned back into a QString before it
        // is compared with the name.
        EXPECT_EQ(AnsiToQString(Form->BuildDocumentTitle()), name);
    }
}

TEST_F(MainForm, ShownWindowShowsCaretAtStartAndNoModifiedMark)
{
    Form->show();
    EXPECT_EQ(Probe().Status(0), QStringLiteral("Ст:   1   Кол:   1"));
    EXPECT_EQ(Probe().Status(1), QString());
    Type(QStringLiteral("ab\ncdef"));
    // The change handler is called directly so that the modified panel is up to date before it is
    // checked.
    Probe().RichEditChange();
    EXPECT_EQ(Probe().Status(1), QStringLiteral("Изменен"));
    QTextCursor c = Editor()->textCursor();
    c.setPosition(5); // "cd|ef"
    Editor()->setTextCursor(c);
    EXPECT_EQ(Probe().Status(0), QStringLiteral("Ст:   2   Кол:   3"));
}

// The three answers of the save prompt for each command that asks it.
enum class Asker { Open, Drop, Close };
// One row of the save-prompt table. Saved says whether the document file was rewritten, and GoesOn
// says whether the command went ahead: it opened the other file, or the window closed.
struct PromptCase {
    Asker Command;
    int Answer; // 6 Yes, 7 No, 2 Cancel
    bool Saved;
    bool GoesOn;
};

// Builds a test name such as "OpenYes". Commands is indexed by the enum's value, so its order must
// match Asker. Any answer other than 6 or 7 is named "Cancel".
std::string PromptName(const PromptCase& C)
{
    static const char* const Commands[] = {"Open", "Drop", "Close"};
    const char* answer = C.Answer == 6 ? "Yes" : C.Answer == 7 ? "No" : "Cancel";
    return std::string(Commands[static_cast<int>(C.Command)]) + answer;
}
// Lets gtest print a failing parameter by the same name as the test instance.
void PrintTo(const PromptCase& C, std::ostream* Os)
{
    *Os << PromptName(C);
}

// A window whose save prompt is met by opening, dropping or closing.
class AskingFixture : public MainFormFixture {
protected:
    // Runs Command with Other as the file it opens; for Close, whether the window closed.
    bool RunAsker(Asker Command, const QString& Other)
    {
        // Open and Drop always return false; only Close reports something, namely what
        // QWidget::close returned, which is true when the window accepted closing.
        switch (Command) {
        case Asker::Open:
            DialogAnswers << Other;
            Run(&TMainForm::FileOpen);
            return false;
        case Asker::Drop: {
            // The mime data carries one local-file URL, in the form that a drop from a file
            // manager brings.
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(Other)});
            RunHandler([&] { Probe().HandleDroppedFiles(&data); });
            return false;
        }
        case Asker::Close:
            return Form->close();
        }
        // Reached only for a value outside Asker.
        return false;
    }
};

class SavePrompt : public AskingFixture, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(SavePrompt, AnswerDecidesSavingAndGoingOn)
{
    const PromptCase c = GetParam();
    // The test counts the document as saved when its file no longer holds "saved text", which
    // OpenedAndChanged left there before the edit.
    const QString doc = OpenedAndChanged(QStringLiteral("doc.rtf"), QStringLiteral("новый текст"));
    const QString other = Path(QStringLiteral("other.txt"));
    Write(other, "other file");
    // Only one answer is queued: the save prompt must be the only modal box that each command
    // shows.
    Modal.Answers << c.Answer;
    Form->show();

    const bool closed = RunAsker(c.Command, other);

    // Exactly one prompt must appear, and it names the document by its full path.
    ASSERT_EQ(Modal.Seen, QStringList {QStringLiteral("Сохранить изменения в %1?").arg(doc)});
    EXPECT_EQ(Read(doc) != "saved text", c.Saved);
    if (c.Command == Asker::Close) {
        EXPECT_EQ(closed, c.GoesOn);
    } else {
        // When the command goes on, the other file replaces the document; otherwise the edited
        // text stays under the old name.
        EXPECT_EQ(Form->DocumentName(), c.GoesOn ? other : doc);
        EXPECT_EQ(Editor()->toPlainText(), c.GoesOn ? QStringLiteral("other file") : QStringLiteral("новый текст"));
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

// Three commands times three answers. Yes and No go on, only Yes writes, and Cancel stops
// everything.
INSTANTIATE_TEST_SUITE_P(Answers, SavePrompt,
                         ::testing::Values(PromptCase {Asker::Open, 6, true, true}, PromptCase {Asker::Open, 7, false, true},
                                           PromptCase {Asker::Open, 2, false, false},
                                           PromptCase {Asker::Drop, 6, true, true}, PromptCase {Asker::Drop, 7, false, true},
                                           PromptCase {Asker::Drop, 2, false, false},
                                           PromptCase {Asker::Close, 6, true, true}, PromptCase {Asker::Close, 7, false, true},
                                           PromptCase {Asker::Close, 2, false, false}),
                         [](const auto& Info) { return PromptName(Info.param); });

TEST_F(MainForm, UnmodifiedDocumentIsNotAskedAbout)
{
    const QString other = Path(QStringLiteral("other.txt"));
    Write(other, "other file");
    DialogAnswers << other;
    Run(&TMainForm::FileOpen);
    EXPECT_TRUE(Modal.Seen.isEmpty());
    EXPECT_EQ(Form->DocumentName(), other);
    // The open dialog starts in the folder of the fixture.
    EXPECT_EQ(Probe().OpenDialog().InitialDir, Dir.path());
}

TEST_F(MainForm, SaveOfUntitledRunsSaveAsAndItsCancelWritesNothing)
{
    Type(QStringLiteral("черновик"));
    // No dialog answer is queued here, so the Save As dialog that FileSave falls back on returns
    // no file.
    Run(&TMainForm::FileSave);
    EXPECT_EQ(DialogsRun, QList<TFileDialogKind> {TFileDialogKind::Save});
    EXPECT_EQ(Form->DocumentName(), QStringLiteral("Без Имени"));
    EXPECT_TRUE(Editor()->document()->isModified());
    // The folder stays empty: no file and no temporary is left.
    EXPECT_TRUE(QDir(Dir.path()).isEmpty());
}

// «Да» for an untitled document runs Save As; when that saves nothing (its
// dialog cancelled, or overwriting declined) the command that asked stops as
// for «Отменить»: the window stays with the text, nothing is opened.
struct UnsavedYesCase {
    // The command that meets the prompt for the untitled text.
    Asker Command;
    bool DeclineOverwrite; // the dialog names an existing file and «Нет» answers "Записать как"
};

// Builds names such as "CloseOverwriteDeclined" from the same command order as PromptName.
std::string UnsavedYesName(const UnsavedYesCase& C)
{
    static const char* const Commands[] = {"Open", "Drop", "Close"};
    return std::string(Commands[static_cast<int>(C.Command)]) + (C.DeclineOverwrite ? "OverwriteDeclined" : "DialogCancelled");
}
void PrintTo(const UnsavedYesCase& C, std::ostream* Os)
{
    *Os << UnsavedYesName(C);
}

class UnsavedYes : public AskingFixture, public ::testing::WithParamInterface<UnsavedYesCase> {};

TEST_P(UnsavedYes, StopsTheCommandThatAsked)
{
    const UnsavedYesCase c = GetParam();
    Type(QStringLiteral("черновик"));
    const QString other = Path(QStringLiteral("other.txt"));
    Write(other, "other file");
    // The first 6 answers «Да» to the save prompt. In the overwrite case the dialog then names the
    // existing file, and a second answer, 7, declines to overwrite it.
    Modal.Answers << 6;
    if (c.DeclineOverwrite) {
        DialogAnswers << other;
        Modal.Answers << 7;
    } else {
        DialogAnswers << QString();
    }
    Form->show();

    const bool closed = RunAsker(c.Command, other);

    // Only the first message is checked, because the overwrite case shows a second one.
    EXPECT_EQ(Modal.Seen.first(), QStringLiteral("Сохранить изменения в Без Имени?"));
    // Only the save dialog ran: a stopped Open never reaches its own open dialog.
    EXPECT_EQ(DialogsRun, QList<TFileDialogKind> {TFileDialogKind::Save}) << "no open dialog after it";
    EXPECT_FALSE(closed);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->DocumentName(), QStringLiteral("Без Имени"));
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("черновик"));
    EXPECT_TRUE(Editor()->document()->isModified());
    // The existing file keeps its content, so declining to overwrite really wrote nothing.
    EXPECT_EQ(Read(other), "other file");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

// The overwrite refusal is tried only through Close. The other commands are tried with a cancelled
// dialog.
INSTANTIATE_TEST_SUITE_P(Commands, UnsavedYes,
                         ::testing::Values(UnsavedYesCase {Asker::Open, false}, UnsavedYesCase {Asker::Drop, false},
                                           UnsavedYesCase {Asker::Close, false}, UnsavedYesCase {Asker::Close, true}),
                         [](const auto& Info) { return UnsavedYesName(Info.param); });

TEST_F(MainForm, SaveAsOntoExistingFileAsksAndOnlyYesWrites)
{
    const QString existing = Path(QStringLiteral("exists.rtf"));
    // Yes comes last: after it the document carries the existing name, and the earlier rounds
    // expect it to stay untitled.
    for (int answer : {7, 2, 6}) {
        SCOPED_TRACE(answer);
        // Each round puts "old" back and changes the text again, so every answer starts from the
        // same state.
        Write(existing, "old");
        Type(QStringLiteral("новое"));
        Modal.Seen.clear();
        Modal.Answers = {answer};
        DialogAnswers = {existing};
        Run(&TMainForm::FileSaveAs);
        EXPECT_EQ(Modal.Seen, QStringList {QStringLiteral("Записать как %1").arg(existing)});
        const bool yes = answer == 6;
        // The file keeps "old" unless the answer was Yes.
        EXPECT_EQ(Read(existing) == "old", !yes);
        EXPECT_EQ(Form->DocumentName(), yes ? existing : QStringLiteral("Без Имени"));
        // The modified mark is cleared only when the text was actually written.
        EXPECT_EQ(Editor()->document()->isModified(), !yes);
    }
}

TEST_F(MainForm, SavedDocumentIsRichTextWhateverTheExtension)
{
    Editor()->setPlainText(QStringLiteral("Съешь же ещё этих мягких булок"));
    QTextCursor c(Editor()->document());
    // Selects the first word, "Съешь", so that a formatting loss would show after reloading.
    c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    // An upper-case ".TXT" name checks that the extension neither picks plain text nor gets
    // replaced.
    const QString txt = Path(QStringLiteral("NOTE.TXT"));
    DialogAnswers << txt;
    Run(&TMainForm::FileSaveAs);
    EXPECT_TRUE(Read(txt).startsWith("{\\rtf"));
    EXPECT_TRUE(QFile::exists(txt)) << "no extension added or changed";

    Form->FileNew();
    RunHandler([&] { Form->OpenDocument(txt); });
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("Съешь же ещё этих мягких булок"));
    QTextCursor first(Editor()->document());
    // charFormat reads the character before the cursor, so position 1 checks the first letter,
    // "С", which must still be bold.
    first.setPosition(1);
    EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
}

// FileNew asks nothing even with changed text, and it clears the name, the text, the modified flag
// and the status panel.
TEST_F(MainForm, NewEmptiesAndUntitlesWithoutPrompt)
{
    OpenedAndChanged(QStringLiteral("doc.rtf"), QStringLiteral("текст"));
    Form->FileNew();
    EXPECT_TRUE(Modal.Seen.isEmpty());
    EXPECT_EQ(Form->DocumentName(), QStringLiteral("Без Имени"));
    EXPECT_TRUE(Editor()->toPlainText().isEmpty());
    EXPECT_FALSE(Editor()->document()->isModified());
    EXPECT_EQ(Probe().Status(1), QString());
}

// Keys: the menu takes its shortcuts; those of disabled items or of the
// disabled edit menu are used up; Esc closes; a letter, sign or space with
// Alt that no menu takes types nothing; other keys reach the editor.
struct KeyCase {
    // The case name that gtest shows.
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    // Each case starts from "x", all selected, so a key that types replaces it.
    const char* Text; // the editor's text afterwards ("x" before)
    // Whether the window has closed, read as not visible.
    bool Closed;
    // How many help calls begin with "11 ", the form that the help menu item records.
    int HelpFinders;
};

void PrintTo(const KeyCase& K, std::ostream* Os)
{
    *Os << K.Name;
}

class Keys : public MainFormFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, ReachTheirMenuItemOrNothing)
{
    const KeyCase k = GetParam();
    // Puts known text on the clipboard, so that a paste that got through would be seen in the
    // editor.
    QApplication::clipboard()->setText(QStringLiteral("PASTE"));
    Form->show();
    Form->activateWindow();
    // Shortcuts reach the menus only in the active window, so the test waits for activation before
    // sending keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), EventWaitMs));
    Editor()->setFocus();
    Editor()->setPlainText(QStringLiteral("x"));
    Editor()->selectAll();
    // Clearing the modified flag lets Esc and Alt+X close the window without a save prompt.
    Editor()->document()->setModified(false);
    QTest::keyClick(Editor(), k.Key, k.Mods);
    // Lets queued reactions, such as closing, happen before the checks.
    QApplication::processEvents();
    EXPECT_EQ(Editor()->toPlainText(), QString::fromUtf8(k.Text));
    EXPECT_EQ(!Form->isVisible(), k.Closed);
    EXPECT_EQ(Help.Calls.filter(QStringLiteral("11 ")).size(), k.HelpFinders);
}

// Only Letter changes the text. Alt+X and Esc close the window, F1 alone reaches help, and every
// other shortcut or Alt combination is used up.
INSTANTIATE_TEST_SUITE_P(
    Window, Keys,
    ::testing::Values(KeyCase {"CtrlV", Qt::Key_V, Qt::ControlModifier, "x", false, 0},
                      KeyCase {"CtrlX", Qt::Key_X, Qt::ControlModifier, "x", false, 0},
                      KeyCase {"CtrlZ", Qt::Key_Z, Qt::ControlModifier, "x", false, 0},
                      KeyCase {"CtrlN", Qt::Key_N, Qt::ControlModifier, "x", false, 0},
                      KeyCase {"F4", Qt::Key_F4, Qt::NoModifier, "x", false, 0},
                      KeyCase {"F1", Qt::Key_F1, Qt::NoModifier, "x", false, 1},
                      KeyCase {"AltX", Qt::Key_X, Qt::AltModifier, "x", true, 0},
                      KeyCase {"AltQ", Qt::Key_Q, Qt::AltModifier, "x", false, 0},
                      KeyCase {"AltZ", Qt::Key_Z, Qt::AltModifier, "x", false, 0},
                      KeyCase {"AltShiftQ", Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier, "x", false, 0},
                      KeyCase {"CtrlAltQ", Qt::Key_Q, Qt::AltModifier | Qt::ControlModifier, "x", false, 0},
                      KeyCase {"AltDigit", Qt::Key_5, Qt::AltModifier, "x", false, 0},
                      KeyCase {"AltSpace", Qt::Key_Space, Qt::AltModifier, "x", false, 0},
                      KeyCase {"AltTab", Qt::Key_Tab, Qt::AltModifier, "x", false, 0},
                      KeyCase {"Esc", Qt::Key_Escape, Qt::NoModifier, "x", true, 0},
                      KeyCase {"Letter", Qt::Key_A, Qt::NoModifier, "a", false, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The menus' Cyrillic mnemonics open their menus; the letter is not typed.
TEST_F(MainForm, AltWithAMenusMnemonicOpensThatMenu)
{
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), EventWaitMs));
    // Each Cyrillic letter is paired with the menu that its mnemonic must open.
    const std::pair<QChar, QMenu*> mnemonics[] = {{u'ф', Probe().Form().FileMenu},
                                                  {u'с', Probe().Form().LanguageMenu}};
    for (const auto& [letter, menu] : mnemonics) {
        SCOPED_TRACE(QString(letter).toStdString());
        Editor()->setFocus();
        Editor()->setPlainText(QStringLiteral("x"));
        // The key code comes from the upper-case letter and the text from the lower-case one, as a
        // key press on a Cyrillic layout delivers them.
        QTest::sendKeyEvent(QTest::Click, Editor(), Qt::Key(letter.toUpper().unicode()), QString(letter),
                            Qt::AltModifier);
        // A popup menu appears through the event loop, so the test waits for it. The lambda
        // captures its own copy of the menu pointer.
        EXPECT_TRUE(QTest::qWaitFor([menu = menu] { return menu->isVisible(); }, EventWaitMs));
        // Hides the menu so that the next letter starts without an open popup.
        menu->hide();
        EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("x"));
    }
}

// The editor's own keys, which no menu item holds: Shift+Delete cuts,
// Ctrl+Insert copies, Shift+Insert pastes and Alt+Backspace undoes each step,
// while Ctrl+Z stays used up by the disabled menu.
TEST_F(MainForm, EditorsOwnKeysCutCopyPasteAndAltBackspaceUndoes)
{
    QClipboard* clipboard = QApplication::clipboard();
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), EventWaitMs));
    Editor()->setFocus();
    Editor()->setPlainText(QStringLiteral("вырезать"));
    // Clears the undo history, so that setting the text is not itself an undo step; undo must be
    // empty once both edits are undone.
    Editor()->document()->clearUndoRedoStacks();

    // The first three letters, "выр".
    Select(0, 3);
    QTest::keyClick(Editor(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("езать"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("выр"));
    // Ctrl+Z is used up by the disabled menu, so the cut stays.
    QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("езать"));
    QTest::keyClick(Editor(), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("вырезать"));

    // Positions 3 to 8 are "езать".
    Select(3, 8);
    QTest::keyClick(Editor(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("езать"));
    Select(0, 0);
    QTest::keyClick(Editor(), Qt::Key_Insert, Qt::ShiftModifier);
    // With the caret at 0 the paste puts "езать" in front of the whole word.
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("езатьвырезать"));
    QTest::keyClick(Editor(), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("вырезать"));
    // Each Alt+Backspace undid exactly one step, and nothing is left to undo.
    EXPECT_FALSE(Editor()->document()->isUndoAvailable());
}

TEST_F(MainForm, EscWithModifiedDocumentAsksAndCancelKeepsWindow)
{
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), EventWaitMs));
    Editor()->setFocus();
    Type(QStringLiteral("текст"));
    Modal.Answers << 2;
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_EQ(Modal.Seen, QStringList {QStringLiteral("Сохранить изменения в Без Имени?")});
    EXPECT_TRUE(Form->isVisible());
    // The help call goes out even though Cancel keeps the window open.
    EXPECT_TRUE(Help.Calls.contains(QStringLiteral("2 ") + Probe().HelpFilePath())) << "closing sends HELP_QUIT";
}

TEST_F(MainForm, HelpFileLiesUnderDataOfTheInstallation)
{
    // The path keeps a literal backslash before the file name.
    EXPECT_TRUE(Probe().HelpFilePath().endsWith(QStringLiteral("Data\\Lemvora.hlp"))) << Probe().HelpFilePath().toStdString();
    // The whole path fits in 255 characters.
    EXPECT_LE(Probe().HelpFilePath().size(), 255);
    Form->HelpMenuItemClick();
    // The menu item makes exactly one help call, with the help file's path.
    EXPECT_EQ(Help.Calls, QStringList {QStringLiteral("11 ") + Probe().HelpFilePath()});
}

// The diagram, help and message windows show the main window's icon.
TEST_F(MainForm, EveryWindowShowsTheProgramsIcon)
{
    // The cache key identifies the icon itself, so every window must carry that same icon rather
    // than just a similar picture.
    const qint64 icon = Form->windowIcon().cacheKey();
    ASSERT_FALSE(Form->windowIcon().isNull());
    TGrafForm graf(nullptr);
    std::unique_ptr<TMyMessageForm> message(TMyMessageForm::CreateNew(nullptr));
    THelpWindowSystem help;
    // The help window exists only after a finder request, so it is asked for before Window() is
    // checked.
    help.Help(Probe().HelpFilePath(), HELP_FINDER, QString(), 0);
    ASSERT_NE(help.Window(), nullptr);
    for (const QWidget* w : {static_cast<const QWidget*>(&graf), static_cast<const QWidget*>(message.get()),
                             static_cast<const QWidget*>(help.Window())}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_EQ(w->window()->windowIcon().cacheKey(), icon);
    }
    // Ends the help session opened above before the test's objects are destroyed.
    help.Help(Probe().HelpFilePath(), HELP_QUIT, QString(), 0);
}

TEST_F(MainForm, ImageStripGivesTwentySevenDistinctImages)
{
    ASSERT_EQ(Probe().ToolbarImages().size(), 27);
    QSet<QByteArray> distinct;
    for (const QIcon& icon : Probe().ToolbarImages()) {
        // Each image is drawn at 16×16 in one pixel format, so identical pictures give identical
        // bytes.
        const QImage img = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0) << "fuchsia corner is transparent";
        // Equal images collapse into one entry of the set, so 27 entries means no picture is
        // repeated.
        distinct.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
    }
    EXPECT_EQ(distinct.size(), 27);
    // The tool button gets its picture from the strip.
    EXPECT_FALSE(Probe().Form().BoldButton->icon().isNull());
}

TEST_F(MainForm, DefaultAttributesAreTheSystemFontOfEightPoints)
{
    // With false the attributes are read from the editor's defaults; further down, true reads the
    // selection.
    const TTextAttributes def(Editor(), false);
    EXPECT_EQ(def.Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(def.Size(), 8);
    // Nothing is selected yet, so the current attributes are not those of a selection.
    EXPECT_FALSE(Probe().CurrentAttributes().IsSelection());
}

// The font list is no part of the first frame: the box shows the selection's
// face at once and gets its items once the window is on the screen, with the
// item of the face shown chosen and no face applied.
TEST_F(MainForm, FontListFollowsTheFirstFrameAndAppliesNoFace)
{
    Editor()->setPlainText(QStringLiteral("шрифт"));
    QTextCursor all(Editor()->document());
    all.select(QTextCursor::Document);
    QTextCharFormat serif;
    serif.setFontFamilies({QStringLiteral("Liberation Serif")});
    all.mergeCharFormat(serif);
    Editor()->setTextCursor(all);
    Editor()->document()->setModified(false);
    // Calls the selection handler directly, as a real selection change would.
    Probe().SelectionChange();
    QComboBox* box = Probe().FontName();
    // Before the window is on screen the box has no items but already shows the selection's face.
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(box->currentText(), QStringLiteral("Liberation Serif"));

    ShowOnScreen();
    QStringList names;
    // The box must list every face that EnumFontFaces gives, in the same order.
    for (const TFontFace& face : EnumFontFaces())
        names << face.Name;
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    EXPECT_EQ(items, names);
    EXPECT_EQ(box->currentText(), QStringLiteral("Liberation Serif"));
    // The chosen index is the face's own item, not an item that merely shows the same text.
    EXPECT_EQ(box->currentIndex(), box->findText(QStringLiteral("Liberation Serif")));
    EXPECT_GE(box->currentIndex(), 0);
    EXPECT_EQ(TTextAttributes(Editor(), true).Name(), QStringLiteral("Liberation Serif"));
    // The text keeps its face and the document stays unmodified, so filling the box applied
    // nothing.
    EXPECT_FALSE(Editor()->document()->isModified());
}

TEST_F(MainForm, NoContextMenuOffersEditCommandsOrHidesToolBars)
{
    Form->show();
    Ui::TMainForm& f = Probe().Form();
    for (QWidget* w : {Editor()->viewport(), static_cast<QWidget*>(f.StandardToolBar),
                       static_cast<QWidget*>(f.LemvoraToolBar)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        QPointer<QWidget> popup;
        // A zero timer runs inside any popup's event loop, records the popup and closes it, so
        // that a menu shown by exec cannot block the test.
        QTimer::singleShot(0, [&] {
            if ((popup = QApplication::activePopupWidget()))
                popup->close();
        });
        // A mouse context event at (5, 5), in the widget's own coordinates and on the screen.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w, &event);
        QApplication::processEvents();
        // A null pointer means that no popup opened for this widget.
        EXPECT_TRUE(popup.isNull());
    }
    // Both tool bars are still shown, so no menu hid them.
    EXPECT_TRUE(f.StandardToolBar->isVisible());
    EXPECT_TRUE(f.LemvoraToolBar->isVisible());
}

// The font boxes as their handlers meet them once the tool bar is in reach.
TEST_F(MainForm, FontSizeArrowsStepFromTheShownNumberAndTypedFacesAreNotListed)
{
    Form->show();
    // Enables the tool bar so that the arrows' handlers act.
    Probe().Form().StandardToolBar->setEnabled(true);
    const QList<QToolButton*> arrows = Probe().UpDown1()->findChildren<QToolButton*>();
    // The up/down control must have exactly two buttons, up at index 0 and down at index 1.
    ASSERT_EQ(arrows.size(), 2);
    struct {
        const char* Shown;
        int Arrow; // 0 up, 1 down
        const char* After;
    } cases[] = {
        {"14", 0, "15"},   // from the selection's size, not from the arrows' own count
        {"9", 1, "8"},
        {"100", 0, "100"}, // no wrap at either end
        {"0", 1, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        // The arrows step from the number in the box, so each case first sets that number.
        Probe().FontSize()->setText(QString::fromUtf8(c.Shown));
        arrows[c.Arrow]->click();
        EXPECT_EQ(Probe().FontSize()->text(), QString::fromUtf8(c.After));
    }

    // Counts the faces before typing, to check later that a typed face adds no item.
    const int faces = Probe().FontName()->count();
    Probe().FontName()->setFocus();
    QTest::keyClicks(Probe().FontName(), QStringLiteral("NoSuchFace"));
    // Return confirms a face that is not in the list, and the count must stay the same.
    QTest::keyClick(Probe().FontName(), Qt::Key_Return);
    EXPECT_EQ(Probe().FontName()->count(), faces);
}

TEST_F(MainForm, AnalysisMenuShowsOnlyTheCheckMarkOfTheCheckedItem)
{
    Ui::TMainForm& f = Probe().Form();
    QMenu* menu = f.LanguageMenu;
    menu->ensurePolished();
    menu->adjustSize();
    // Grabs the menu's picture once; every item is measured on that image.
    const QImage picture = menu->grab().toImage();
    // The check column: left of the caption, inside the item.
    auto column = [&](QAction* Item) {
        const QRect r = menu->actionGeometry(Item);
        QSet<QRgb> colours;
        // The strip skips two pixels at the top and bottom edges and two at the left, then reads
        // 16 pixels across. An empty check column holds a single colour.
        for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
            for (int x = r.left() + 2; x < r.left() + 18; ++x)
                colours.insert(picture.pixel(x, y));
        return colours.size();
    };
    EXPECT_GT(column(f.FsWordMenuItem), 1) << "the checked item shows its mark";
    for (QAction* item : {f.FsTxtMenuItem, f.GsTxtMenuItem, f.ColorMenuItem, f.GNameMenuItem, f.inCorvaneMenuItem,
                          f.StyleMenuItem})
        EXPECT_EQ(column(item), 1) << item->objectName().toStdString();
}

TEST_F(MainForm, FindAndSelectTextSearchesFromTheSelectionEnd)
{
    // Positions: the first "мама" is 0–3 and the second 16–19, the line break is 20, and "папа"
    // starts at 21.
    Editor()->setPlainText(QString::fromUtf8("мама мыла раму, мама\nпапа\u00A0спал"));
    struct {
        int SelStart, SelEnd;
        const char* Text;
        int Found;
    } cases[] = {
        {0, 0, "мама", 0},   // no selection: from the start
        {0, 4, "мама", 16},  // from the end of the selection
        {2, 2, "мама", 0},   // a caret alone searches from 0
        {0, 4, "Мама", -1},  // case-sensitive
        {17, 20, "мыла", -1}, // nothing after the selection
        // A no-break space matches itself, and a line break counts one position.
        {0, 0, "папа\u00A0спал", 21},
        {0, 0, "папа спал", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        QTextCursor cur(Editor()->document());
        cur.setPosition(c.SelStart);
        cur.setPosition(c.SelEnd, QTextCursor::KeepAnchor);
        Editor()->setTextCursor(cur);
        // The text is passed in ANSI form. The result is the start of the match, or -1 when there
        // is none.
        EXPECT_EQ(Form->FindAndSelectText(Ansi(c.Text)), c.Found);
        const QTextCursor after = Editor()->textCursor();
        if (c.Found >= 0) {
            EXPECT_EQ(after.selectionStart(), c.Found);
            EXPECT_EQ(after.selectedText(), QString::fromUtf8(c.Text));
        } else {
            // When nothing is found the selection stays where it was.
            EXPECT_EQ(after.selectionStart(), c.SelStart);
            EXPECT_EQ(after.selectionEnd(), c.SelEnd);
        }
    }
}

} // namespace
