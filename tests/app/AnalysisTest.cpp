// The analysis menu and the commands it runs: the text phonosemantics from the
// editor to the diagram window, the word command and the name generation.
#include "AppTestSupport.h"
#include "EditorText.h"
#include "LemvGraf.h"
#include "PhonText.h"
#include "TopList.h"
#include "TextPage.h"
#include "Win1251.h"
#include "Waits.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

// What the diagram window showed when it came up.
struct TShownWindow {
    // False until Inspect sees a TGrafForm, so each test asserts it before reading any other
    // field; a run that never brought the window up then fails at once instead of comparing
    // defaults.
    bool Shown = false;
    QString Caption;
    // Mode and PageKind hold -1 cast to their enums until a diagram window is inspected.
    TGrafMode Mode = TGrafMode(-1);
    TPageKind PageKind = TPageKind(-1);
    QStringList Tabs;           // the Pages strings, in Windows-1251 turned back
    QStringList Titles, Notes;  // of each page
    // These stay -1 when TextModel is null while the window is up, so a comparison with a fed
    // model's counts then fails.
    int SoundCount = -1, WordCount = -1; // of the model's snapshot
};

class Analysis : public MainFormFixture {
protected:
    TShownWindow Window;

    void SetUp() override
    {
        // The base SetUp makes the form first; Inspect is added to the fixture's modal answerer,
        // which still records every dialog in Modal.Seen and answers it after Inspect returns.
        MainFormFixture::SetUp();
        // Runs from the answerer's timer while the dialog is still visible and before done()
        // closes it, so the pages and TextModel are read while the window exists.
        Modal.Inspect = [this](QDialog* D) {
            auto* w = qobject_cast<TGrafForm*>(D);
            if (!w)
                return;
            Window.Shown = true;
            Window.Caption = w->windowTitle();
            Window.Mode = w->Mode;
            Window.PageKind = w->PageKind;
            // Pages keeps strings and objects side by side: tab i is Strings(i) and its page is
            // Objects(i). All three are turned back from Windows-1251 so the tests compare
            // QStrings.
            for (int i = 0; i < w->Pages.Count(); ++i) {
                Window.Tabs << AnsiToQString(w->Pages.Strings(i));
                Window.Titles << AnsiToQString(w->Pages.Objects(i)->Title);
                Window.Notes << AnsiToQString(w->Pages.Objects(i)->Note);
            }
            // TextModel is read only here, while the window is up; the first test expects it to be
            // null once the command has returned.
            if (TextModel) {
                Window.SoundCount = TextModel->Snapshot.SoundCount;
                Window.WordCount = TextModel->Snapshot.WordCount;
            }
        };
    }

    // The model of a text fed alone (its last character stays pending).
    static TFileViewMem Fed(const QString& Text)
    {
        TFileViewMem m;
        // Reset before feeding, so the model counts only this text; the fixture's windows are
        // compared against such a fresh model.
        m.Reset();
        m.ProcessString(QStringToAnsi(Text), 0);
        return m;
    }
};

// Three lines of ordinary Russian prose: long enough to analyse, unlike the text of the note test
// below.
const QString Fairy = QStringLiteral("Жили-были дед да баба, и была у них курочка Ряба.\n"
                                     "Снесла курочка яичко, да не простое, а золотое. Дед бил, бил, не разбил.\n"
                                     "Баба била, била, не разбила. Мышка бежала, хвостиком махнула.");

TEST_F(Analysis, SelectionIsAnalysedAloneAndTheEditorStaysAsItWas)
{
    Editor()->setPlainText(Fairy);
    // from..to covers the whole second line and its newline, stopping before "Баба".
    const int from = Fairy.indexOf(QStringLiteral("Снесла")), to = Fairy.indexOf(QStringLiteral("Баба"));
    Select(from, to);
    Run(&TMainForm::RunTextPhonosemantics);
    ASSERT_TRUE(Window.Shown);
    // The window's counts equal those of a fresh feed of that slice alone, so no text outside the
    // selection reached the model.
    EXPECT_EQ(Window.SoundCount, Fed(Fairy.mid(from, to - from)).SoundCount);
    EXPECT_EQ(Editor()->toPlainText(), Fairy);
    EXPECT_EQ(Editor()->textCursor().selectionStart(), from);
    EXPECT_EQ(Editor()->textCursor().selectionEnd(), to);
    // Exactly one wait message, created, shown and destroyed in that order.
    EXPECT_EQ(FakeLibs::Calls(), (QStringList {"CreateMyMessage", "ShowMyMessage", "DestroyMyMessage"}));
    EXPECT_EQ(TextModel, nullptr);
}

TEST_F(Analysis, WithoutSelectionEveryLineIsFedWithNothingBetween)
{
    // The lines join: "дом" + "а" is one word, counted once.
    Editor()->setPlainText(QStringLiteral("дом\nа мыло"));
    // The caption checked below is fixed and carries no document name.
    Form->SetDocumentName(Path(QStringLiteral("дом.rtf")));
    Run(&TMainForm::RunTextPhonosemantics);
    ASSERT_TRUE(Window.Shown);
    const TFileViewMem joined = Fed(QStringLiteral("дома мыло"));
    EXPECT_EQ(Window.SoundCount, joined.SoundCount);
    EXPECT_EQ(Window.WordCount, 2);
    EXPECT_EQ(joined.WordCount, 2);
    EXPECT_EQ(Window.Caption, QStringLiteral("Lemvora - Фоносемантика текста"));
    EXPECT_EQ(Window.Mode, TGrafMode::Text);

    // A no-break space is a character of the word, not a blank.
    Window = {};
    // Split at U+00A0 this would be three words; two are expected.
    Editor()->setPlainText(QString::fromUtf8("мама\u00A0мыла раму"));
    Run(&TMainForm::RunTextPhonosemantics);
    ASSERT_TRUE(Window.Shown);
    EXPECT_EQ(Window.WordCount, 2);
}

TEST_F(Analysis, DocumentNameGivesTheTitleAndThePagePair)
{
    Editor()->setPlainText(Fairy);
    Form->SetDocumentName(Path(QStringLiteral("Тексты/проба.rtf")));
    Run(&TMainForm::RunTextPhonosemantics);
    ASSERT_TRUE(Window.Shown);
    // The directory part of the path is dropped: the tabs are the file name and the same name
    // after "# ".
    EXPECT_EQ(Window.Tabs, (QStringList {"проба.rtf", "# проба.rtf"}));
    EXPECT_EQ(Window.Titles, (QStringList {"проба.rtf", "проба.rtf"}));
    EXPECT_EQ(Window.Notes, (QStringList {"", ""}));
    // Modal.Seen holds every modal dialog answered, so one entry means no message box came before
    // the window.
    EXPECT_EQ(Modal.Seen.size(), 1) << "only the diagram window came up";
}

TEST_F(Analysis, UntitledDocumentIsNamedByItsFirstLine)
{
    struct Case {
        QString text, title;
    };
    // The title is the first line, cut to 30 characters, plus "...". "Снесла курочка яичко, да не
    // пр" is exactly 30 characters; the 21-character first line is kept whole; an empty text gives
    // "..." alone.
    const Case cases[] = {
        {QStringLiteral("Жили-были дед да баба\nи была у них курочка"), QStringLiteral("Жили-были дед да баба...")},
        {QStringLiteral("Снесла курочка яичко, да не простое, а золотое."), QStringLiteral("Снесла курочка яичко, да не пр...")},
        {QString(), QStringLiteral("...")},
    };
    for (const Case& c : cases) {
        // FileNew leaves the document untitled, so the title must come from the text.
        Form->FileNew();
        Editor()->setPlainText(c.text);
        EXPECT_EQ(AnsiToQString(Form->BuildDocumentTitle()), c.title);
    }
}

TEST_F(Analysis, TextWithoutSoundLettersGivesTheNoteAndTheLoneListPage)
{
    // Digits, Latin letters, punctuation and "ё" count as no sound letters here, as the
    // expectations below show.
    Editor()->setPlainText(QStringLiteral("123 abc, ёё!"));
    Form->SetDocumentName(Path(QStringLiteral("пусто.txt")));
    Run(&TMainForm::RunTextPhonosemantics);
    ASSERT_TRUE(Window.Shown);
    // Two dialogs: first the note's message box, then the diagram window itself.
    ASSERT_EQ(Modal.Seen.size(), 2);
    EXPECT_EQ(Modal.Seen[0], QStringLiteral("Слишком мал текст для анализа!"));
    EXPECT_EQ(Window.Tabs, QStringList {"# пусто.txt"});
    EXPECT_EQ(Window.Notes, QStringList {"Слишком мал текст для анализа!"});
    EXPECT_EQ(Window.PageKind, TPageKind::List);
    // The wait message was still up while the note was shown, and went before the window.
    EXPECT_EQ(FakeLibs::Calls(), (QStringList {"CreateMyMessage", "ShowMyMessage", "DestroyMyMessage"}));
}

// What is fed, printed and searched is read from the editor alike: a no-break
// space stays one, only the breaks differ.
TEST(EditorText, ReadingsKeepNoBreakSpacesAndDifferInTheBreaksOnly)
{
    // A line separator and a block break in one document. The plain text makes both "\n", the feed
    // drops both, and the selection makes both "\r\n".
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QString::fromUtf8("а\u00A0б"));
    c.insertText(QString(QChar::LineSeparator));
    c.insertText(QStringLiteral("в"));
    c.insertBlock();
    c.insertText(QStringLiteral("г"));
    EXPECT_EQ(EditorPlainText(doc), QString::fromUtf8("а\u00A0б\nв\nг"));
    // Non-empty before the call; the expected result shows DocumentLinesAnsi replaces the contents
    // and does not append.
    std::string lines = "old contents";
    DocumentLinesAnsi(doc, lines);
    EXPECT_EQ(lines, Ansi("а\u00A0бвг"));
    c.select(QTextCursor::Document);
    EXPECT_EQ(SelectedAnsiText(c), Ansi("а\u00A0б\r\nв\r\nг"));
    EXPECT_EQ(SelectedAnsiText(QTextCursor(&doc)), "");
}

// The document is fed in pieces: a character of two units at a piece's edge
// is still one "?".
TEST(EditorText, ACharacterOfTwoUnitsAtAPieceEdgeIsOneQuestionMark)
{
    // With 65534, 65535 and 65536 'а's before it, the pair's two units stand just before, across
    // and just after the edge between unit 65536 and unit 65537.
    for (const qsizetype before : {65534, 65535, 65536}) {
        QTextDocument doc;
        doc.setPlainText(QString(before, u'а') + QString::fromUtf8("\U0001F600") + u'б');
        std::string lines;
        DocumentLinesAnsi(doc, lines);
        // In Windows-1251, 0xE0 is 'а' and 0xE1 is 'б'; the pair becomes a single '?'.
        EXPECT_EQ(lines, std::string(static_cast<size_t>(before), '\xE0') + "?\xE1") << before;
    }
}

// Units that are no character (a first unit alone, a second alone) at a
// piece's edge give what the text converted in one go gives: a "?" each,
// a pair after them one "?".
TEST(EditorText, LoneUnitsAtAPieceEdgeAreFedAsTheWholeTextConverts)
{
    // The two halves of U+1F600, used alone, doubled or out of order.
    const QChar high = QChar(0xD83D), low = QChar(0xDE00);
    const struct {
        qsizetype before;
        QString tail;
    } cases[] = {
        {65535, QString(high) + high + low + u'б'},
        {65535, QString(high) + u'б'},
        {65535, QString(low) + high + low},
        {65534, QString(high) + high + high + low},
        {65536, QString(high) + high + low + u'б'},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        doc.setPlainText(QString(c.before, u'а') + c.tail);
        std::string lines, whole;
        DocumentLinesAnsi(doc, lines);
        // The reference: the whole raw text converted in one call.
        QStringToAnsi(doc.toRawText(), whole, true);
        // At least 8 bytes, so the substr calls below stay in range.
        ASSERT_GE(whole.size(), 8u);
        EXPECT_EQ(lines.size(), whole.size()) << c.before << " " << c.tail.size();
        // The last 8 bytes are compared on their own so a failure shows the edge; the whole
        // strings are compared next.
        EXPECT_EQ(lines.substr(whole.size() - 8), whole.substr(whole.size() - 8)) << c.before << " " << c.tail.size();
        EXPECT_TRUE(lines == whole);
    }
}

// The feed reads the document's storage, whose order is not the text's once
// it is edited: what is fed is the raw text in the text's order, whatever
// edits, formats, lists and tables made of its storage.
TEST(EditorText, FeedIsTheRawTextAfterEditsFormatsListsAndTables)
{
    const auto expectFeedIsRawText = [](const QTextDocument& Doc, const char* Case) {
        std::string lines;
        DocumentLinesAnsi(Doc, lines);
        std::string raw;
        QStringToAnsi(Doc.toRawText(), raw, true);
        EXPECT_EQ(lines, raw) << Case;
    };
    QTextDocument doc;
    QTextCursor c(&doc);
    // After these steps the text is "нач[вставко конец": "[вставка]" goes in at 3, then positions
    // 10..14 ("а]ал") are removed. The storage then holds the pieces in another order than the
    // text.
    c.insertText(QStringLiteral("конец"));
    c.setPosition(0);
    c.insertText(QStringLiteral("начало "));
    c.setPosition(3);
    c.insertText(QStringLiteral("[вставка]"));
    c.setPosition(10);
    c.setPosition(14, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    expectFeedIsRawText(doc, "typed in three places, a piece removed");

    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.setPosition(2);
    c.setPosition(6, QTextCursor::KeepAnchor);
    c.mergeCharFormat(bold);
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    c.insertList(QTextListFormat::ListDecimal);
    c.insertText(QStringLiteral("пункт"));
    // A table inside a list item adds frame boundaries to the document; the feed must still equal
    // the raw text.
    c.insertTable(2, 2);
    c.insertText(QStringLiteral("ячейка"));
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("после"));
    expectFeedIsRawText(doc, "a bold word, a list and a table");

    // A character whose second unit was stored before its first: the feed
    // still gives one "?".
    QTextDocument split;
    QTextCursor s(&split);
    const QString smile = QString::fromUtf8("\U0001F600");
    // The second unit and "б" are stored first; the first unit is inserted before them later, and
    // in bold, so the two units sit in separate stored pieces with different formats.
    s.insertText(smile.back() + QStringLiteral("б"));
    s.setPosition(0);
    s.insertText(QStringLiteral("а") + smile.front(), bold);
    std::string lines;
    DocumentLinesAnsi(split, lines);
    EXPECT_EQ(lines, Ansi("а?б"));
    expectFeedIsRawText(split, "a character stored in two places");
}

TEST(SignificanceNote, BoundIsNineInclusive)
{
    const std::string title = Ansi("проба");
    // 9.0 and anything above it is significant: the note is empty. The 8.5 on another scale does
    // not change that.
    for (double best : {9.0, 12.5}) {
        // The scores are global, so each case clears them before setting its own.
        TPhonText::ClearScaleScores();
        TextScales[4].Value = best;
        TextScales[7].Value = 8.5;
        RankTextScales();
        EXPECT_EQ(SignificanceNote(title), "") << best;
    }
    // Just below 9 (the nearest double), 8.99 and a negative score all give the "НЕТ" note.
    for (double best : {std::nextafter(9.0, 0.0), 8.99, -3.0}) {
        TPhonText::ClearScaleScores();
        TextScales[12].Value = best;
        RankTextScales();
        // When the only set score is negative, the untouched zeros rank above it, so slot 1 holds
        // 0.0.
        if (best < 0) {
            EXPECT_EQ(TopList.Slots[1].Value, 0.0); // the untouched scales rank first
        }
        EXPECT_EQ(SignificanceNote(title), Ansi("ЗНАЧИМЫХ признаков для текста проба НЕТ!")) << best;
    }
    // Cleared again so later tests do not see these scores.
    TPhonText::ClearScaleScores();
}

TEST_F(Analysis, WindowHoldsThePairAtTheBoundAndTheListAloneBelowIt)
{
    TFileViewMem model;
    model.Reset();
    // The trailing space ends the last word, which Fed's comment says otherwise stays pending.
    model.ProcessString(QStringToAnsi(Fairy + QStringLiteral(" ")), 0);
    TPhonText::ClearScaleScores();
    model.ComputeProfile();
    model.TakeSnapshot();
    // 9.0 gives two pages and a chart; the double just below 9 gives the list page alone. Either
    // way the last tab is "# T" and page 0 carries the note.
    for (double best : {9.0, std::nextafter(9.0, 0.0)}) {
        // The scores set at the seam, which no text hits exactly.
        TPhonText::ClearScaleScores();
        TextScales[2].Value = best;
        RankTextScales();
        const std::string note = SignificanceNote("T");
        // The window is owned here and deleted when the loop step ends.
        std::unique_ptr<TGrafForm> w(BuildTextPhonosemanticsWindow("T", note, &model));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Pages.Count(), best >= 9.0 ? 2 : 1) << best;
        EXPECT_EQ(w->Pages.Strings(w->Pages.Count() - 1), "# T");
        EXPECT_EQ(w->Pages.Objects(0)->Note, note);
        EXPECT_EQ(w->PageKind, best >= 9.0 ? TPageKind::Chart : TPageKind::List);
    }
    TPhonText::ClearScaleScores();
}

TEST_F(Analysis, MissingWaitMessageLibraryRunsNoAnalysis)
{
    // Only the wait message library is listed; the message expected below shows it failing to
    // load.
    FakeLibs::Use({"Tavrin.Dll"});
    Editor()->setPlainText(Fairy);
    // Emptied first, so a count of 0 shows that no analysis filled it.
    ClearTopList();
    Run(&TMainForm::RunTextPhonosemantics);
    EXPECT_FALSE(Window.Shown);
    EXPECT_EQ(Modal.Seen, QStringList {QStringLiteral("Ошибка при загрузке библиотеки Tavrin.Dll")});
    EXPECT_EQ(TopList.Count, 0);
}

TEST_F(Analysis, FailureAfterLoadingEndsSilentlyAndRemovesTheWaitMessage)
{
    // ShowMyMessage throws. The throw is switched off right after the run so later calls are not
    // affected.
    FakeLibs::SetThrow(QStringLiteral("ShowMyMessage"));
    Editor()->setPlainText(Fairy);
    Run(&TMainForm::RunTextPhonosemantics);
    FakeLibs::SetThrow({});
    EXPECT_FALSE(Window.Shown);
    EXPECT_TRUE(Modal.Seen.isEmpty());
    EXPECT_TRUE(Errors.isEmpty());
    // The library is loaded and unloaded around the failed call, and the message is destroyed
    // before the unload; nothing is shown to the user.
    EXPECT_EQ(FakeLibs::Log(), (QStringList {"+tavrin", "CreateMyMessage", "ShowMyMessage", "DestroyMyMessage", "-tavrin"}));
    EXPECT_EQ(LoadedModuleCount(), 0);
}

TEST_F(Analysis, F5ChecksTheWordCommandAndRunsOnlyIt)
{
    Ui::TMainForm& f = Probe().Form();
    Form->show();
    Form->activateWindow();
    // The window must be active for the key clicks below to reach the editor's shortcuts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get(), EventWaitMs));
    Editor()->setFocus();
    f.GNameMenuItem->setEnabled(true); // only to move the mark away first
    f.GNameMenuItem->trigger();
    f.GNameMenuItem->setEnabled(false);
    EXPECT_FALSE(f.FsWordMenuItem->isChecked());
    FakeLibs::ClearLog();

    QTest::keyClick(Editor(), Qt::Key_F4); // the text command is disabled: nothing runs
    QTest::keyClick(Editor(), Qt::Key_F5);
    // Lets the F5 action run before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(f.FsWordMenuItem->isChecked());
    for (QAction* other : {f.FsTxtMenuItem, f.ColorMenuItem, f.GsTxtMenuItem, f.GNameMenuItem, f.inCorvaneMenuItem,
                           f.StyleMenuItem})
        EXPECT_FALSE(other->isChecked()) << other->objectName().toStdString();
    // With no selection the word command gets an empty argument after its name.
    EXPECT_EQ(FakeLibs::Calls(), QStringList {"FonoSemWrd "});
    EXPECT_FALSE(f.FsTxtMenuItem->isEnabled());
    EXPECT_FALSE(f.FSTxtButton->isEnabled());
}

TEST_F(Analysis, WordCommandPassesTheSelectionUpTo49Characters)
{
    // 53 letters, four more than the command passes.
    const QString longer = QStringLiteral("абвгдежзийклмнопрстуфхцчшщъыьэюяАБВГДЕЖЗИЙКЛМНОПРСТУФ"); // 53
    Editor()->setPlainText(longer);
    Run(&TMainForm::RunWordPhonosemantics); // no selection
    Select(0, 49);
    Run(&TMainForm::RunWordPhonosemantics);
    Editor()->selectAll();
    Run(&TMainForm::RunWordPhonosemantics);
    // No selection passes nothing; a 49-letter selection passes all of it; the 53-letter one is
    // cut to its first 49. Each run loads and unloads the library.
    EXPECT_EQ(FakeLibs::Log(), (QStringList {"+quenlit", "FonoSemWrd ", "-quenlit",
                                             "+quenlit", "FonoSemWrd " + longer.left(49), "-quenlit",
                                             "+quenlit", "FonoSemWrd " + longer.left(49), "-quenlit"}));
    EXPECT_EQ(LoadedModuleCount(), 0);
}

TEST_F(Analysis, MissingLibrariesOfTheWordAndNameCommands)
{
    // Both libraries fail to load; their messages appear in the order the commands ran.
    FakeLibs::Use({"QUENLIT.DLL", "Sindra.Dll"});
    Editor()->setPlainText(QStringLiteral("слово"));
    Editor()->selectAll();
    Run(&TMainForm::RunWordPhonosemantics);
    Run(&TMainForm::RunNameGeneration);
    EXPECT_EQ(Modal.Seen, (QStringList {QStringLiteral("Ошибка при загрузке библиотеки QUENLIT.DLL"),
                                        QStringLiteral("Ошибка при загрузке библиотеки Sindra.Dll")}));
    // After the failures the editor's text, selection and modified flag are unchanged.
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("слово"));
    EXPECT_EQ(Editor()->textCursor().selectedText(), QStringLiteral("слово"));
    EXPECT_FALSE(Editor()->document()->isModified());
}

TEST_F(Analysis, NameGenerationCallsItsLibraryAndHandsOverNothing)
{
    Editor()->setPlainText(QStringLiteral("слово"));
    Run(&TMainForm::RunNameGeneration);
    // Only GenWords is called, with nothing after its name, between loading and unloading; the
    // editor's text is not passed.
    EXPECT_EQ(FakeLibs::Log(), (QStringList {"+sindra", "GenWords", "-sindra"}));
}

} // namespace
