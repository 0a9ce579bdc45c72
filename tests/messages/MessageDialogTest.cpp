/*
 * Tests the message dialog built by CreateMyMessageDialog and the modal helpers MyShowMessage,
 * MyMessageDlg and MyMessageDlgPos that show it. A ModalDriver set up before a modal call runs its
 * callback on the shown dialog. There the test clicks or presses keys and records what it sees,
 * and the value the modal call returns is checked afterwards. Buttons are found by their object
 * names aBitBtnN and ordered by x. Layout is checked against the metrics of the system general
 * font, in dialog units taken from its average character width. Help requests go to a recording
 * IHelpSystem, swapped in with HelpSystemSetTo and put back by TRestore.
 */
#include "ModalDriver.h"

#include "Application.h"
#include "HelpLayer.h"
#include "MymsgDlg.h"
#include "Restore.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Form = std::unique_ptr<TMyMessageForm>;

// Centring and wrap width are checked against the primary screen, so these tests expect the dialog
// to be placed on it.
QSize Screen()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

// The dialog's buttons from left to right.
std::vector<QPushButton*> Buttons(QWidget* Dialog)
{
    // findChildren returns children in creation order, not by position, hence the sort by x;
    // buttons at the same x have no defined order.
    auto list = Dialog->findChildren<QPushButton*>();
    std::vector<QPushButton*> v(list.begin(), list.end());
    std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    return v;
}

QStringList Captions(QWidget* Dialog)
{
    QStringList c;
    for (auto* b : Buttons(Dialog))
        c << b->text();
    return c;
}

// Returns nullptr when no button has that object name; the tests compare that result against
// DefaultButton and CancelButton.
QPushButton* Button(QWidget* Dialog, const char* Name)
{
    return Dialog->findChild<QPushButton*>(QString::fromLatin1(Name));
}

// The dialog's sizes are expected to follow this font, so the layout tests derive their numbers
// from it.
QFontMetrics Canvas()
{
    return QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

} // namespace

TEST(MyMessageDialog, NoticeHasTitleNoIconAndOneButtonForEnterAndEsc)
{
    // The title of an mdCustom dialog comes from the application title set here, and TRestore puts
    // the old title back when the test ends.
    const TRestore title = TitleSetTo(QStringLiteral("\"Lemvora\" предвыборной борьбы"));
    const Form f(CreateMyMessageDialog(QStringLiteral("Готово"), mdCustom, {mdbOK}));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("\"Lemvora\" предвыборной борьбы"));
    // mdCustom has no icon, so no label named Image exists.
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Image")), nullptr);
    ASSERT_EQ(Captions(f.get()), QStringList {QStringLiteral("&Далее")});
    // The single OK button is both default and cancel, so Enter and Esc below both end the dialog
    // with 1.
    QPushButton* ok = Button(f.get(), "aBitBtn3");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(f->DefaultButton, ok);
    EXPECT_EQ(f->CancelButton, ok);
    // Centring uses integer halves: on a 1024-wide screen, a 301-wide dialog gets x = 512 - 150 =
    // 362.
    EXPECT_EQ(f->x(), Screen().width() / 2 - f->width() / 2);
    EXPECT_EQ(f->y(), Screen().height() / 2 - f->height() / 2);

    // Each key gets its own ModalDriver, scoped to one pass of the loop, and the text shown must
    // be the message itself.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        QString text;
        ModalDriver drive([&](QWidget* w) {
            text = MessageText(w);
            PressKey(w, key);
        });
        EXPECT_EQ(MyShowMessage(QStringLiteral("Готово")), 1) << key;
        EXPECT_EQ(text, QStringLiteral("Готово"));
    }
}

// One row of the button table: the set passed in, the captions expected from left to right, and
// the object names expected as default and as cancel.
struct ButtonCase {
    const char* Name;
    TMyDlgButtons Set;
    QStringList Captions;
    const char* Default;  // nullptr: none
    const char* Cancel;   // nullptr: none
};

// Lets gtest print a case by its name instead of dumping its raw bytes.
void PrintTo(const ButtonCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class MyMessageButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(MyMessageButtons, CaptionsOrderDefaultAndCancel)
{
    const ButtonCase& c = GetParam();
    // The order of the set never changes the order of the buttons, as the CancelNoYes row shows
    // against YesNoCancel.
    const Form f(CreateMyMessageDialog(QStringLiteral("Вопрос"), mdConfirmation, c.Set));
    EXPECT_EQ(Captions(f.get()), c.Captions);
    QPushButton* def = c.Default ? Button(f.get(), c.Default) : nullptr;
    QPushButton* cancel = c.Cancel ? Button(f.get(), c.Cancel) : nullptr;
    EXPECT_EQ(f->DefaultButton, def);
    EXPECT_EQ(f->CancelButton, cancel);
    // Only the default button may have isDefault set; every other button must have it clear,
    // including when there is no default at all.
    for (auto* b : Buttons(f.get()))
        EXPECT_EQ(b->isDefault(), b == def) << b->objectName().toStdString();
}

// Yes is default whenever it is present. Cancel is the cancel button, or No when there is no
// Cancel. Retry is the default and sits right of Cancel. Abort/Ignore and the All group get
// neither role.
INSTANTIATE_TEST_SUITE_P(Sets, MyMessageButtons, ::testing::Values(
    ButtonCase {"YesNoCancel", {mdbYes, mdbNo, mdbCancel}, {"&Да", "&Нет", "&Отменить"}, "aBitBtn1", "aBitBtn4"},
    ButtonCase {"CancelNoYes", {mdbCancel, mdbNo, mdbYes}, {"&Да", "&Нет", "&Отменить"}, "aBitBtn1", "aBitBtn4"},
    ButtonCase {"YesNo", {mdbYes, mdbNo}, {"&Да", "&Нет"}, "aBitBtn1", "aBitBtn2"},
    ButtonCase {"AbortIgnore", {mdbAbort, mdbIgnore}, {"&Стоп", "&Игнорировать"}, nullptr, nullptr},
    ButtonCase {"RetryCancel", {mdbRetry, mdbCancel}, {"&Отменить", "&Повторить"}, "aBitBtn6", "aBitBtn4"},
    ButtonCase {"AllNoToAllYesToAllHelp", {mdbAll, mdbNoToAll, mdbYesToAll, mdbHelp},
                {"&Все", "&Нет не все", "&Да - все", "&Справка"}, nullptr, nullptr}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// How each answer of a shown dialog comes back.
struct AnswerCase {
    const char* Name;
    TMyDlgButtons Set;
    const char* Click; // a button to click, or nullptr to press Key
    int Key;
    int Result;        // -1: the dialog must stay open; it is then closed by its close box
};

void PrintTo(const AnswerCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class MyMessageAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(MyMessageAnswers, Result)
{
    const AnswerCase& c = GetParam();
    bool stayedOpen = false;
    // The click or key is handled before the callback reads isVisible, so a dialog that is still
    // visible is one the input did not close; it is then closed by hand so the modal call can
    // return.
    ModalDriver drive([&](QWidget* w) {
        if (c.Click)
            Button(w, c.Click)->click();
        else
            PressKey(w, c.Key);
        stayedOpen = w->isVisible();
        if (stayedOpen)
            w->close();
    });
    // Context 0, so no help is involved in these answers.
    const int r = MyMessageDlg(QStringLiteral("Сохранить изменения?"), mdConfirmation, c.Set, 0);
    if (c.Result < 0) {
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(r, 2); // the close box
    } else {
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(r, c.Result);
    }
}

// Clicks give Yes 6, No 7, Cancel 2 and Ignore 5. Esc picks No when there is no Cancel. The dialog
// stays up with no cancel button, with no buttons, and with only Help.
INSTANTIATE_TEST_SUITE_P(Answers, MyMessageAnswers, ::testing::Values(
    AnswerCase {"YesClicked", {mdbYes, mdbNo, mdbCancel}, "aBitBtn1", 0, 6},
    AnswerCase {"NoClicked", {mdbYes, mdbNo, mdbCancel}, "aBitBtn2", 0, 7},
    AnswerCase {"CancelClicked", {mdbYes, mdbNo, mdbCancel}, "aBitBtn4", 0, 2},
    AnswerCase {"EnterPressesYes", {mdbYes, mdbNo, mdbCancel}, nullptr, Qt::Key_Return, 6},
    AnswerCase {"EscPressesCancel", {mdbYes, mdbNo, mdbCancel}, nullptr, Qt::Key_Escape, 2},
    AnswerCase {"EscPressesNo", {mdbYes, mdbNo}, nullptr, Qt::Key_Escape, 7},
    AnswerCase {"EscWithoutCancelButton", {mdbAbort, mdbIgnore}, nullptr, Qt::Key_Escape, -1},
    AnswerCase {"IgnoreClicked", {mdbAbort, mdbIgnore}, "aBitBtn7", 0, 5},
    AnswerCase {"EscWithoutButtons", {}, nullptr, Qt::Key_Escape, -1},
    AnswerCase {"EnterWithoutButtons", {}, nullptr, Qt::Key_Return, -1},
    AnswerCase {"HelpStaysOpen", {mdbHelp}, "aBitBtn11", 0, -1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(MyMessageDialog, EmptyButtonSetShowsOnlyTheText)
{
    const Form f(CreateMyMessageDialog(QStringLiteral("Текст"), mdWarning, {}));
    EXPECT_TRUE(Buttons(f.get()).empty());
    EXPECT_NE(f->findChild<QLabel*>(QStringLiteral("Image")), nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Предупреждение"));
}

TEST(MyMessageDialog, LongTextWrapsAtHalfTheScreenWidth)
{
    // Sixty six-character words make a 360-character line, which the test expects to be wider than
    // half the screen and so to wrap.
    QString msg;
    for (int i = 0; i < 60; ++i)
        msg += QStringLiteral("слово ");
    const Form f(CreateMyMessageDialog(msg, mdCustom, {mdbOK}));
    const QLabel* text = f->findChild<QLabel*>(QStringLiteral("Message"));
    ASSERT_NE(text, nullptr);
    // The label is at most half the screen wide and falls short of it by less than one word's
    // advance, so the wrap width is half the screen, give or take one word.
    EXPECT_LE(text->width(), Screen().width() / 2);
    EXPECT_GT(text->width(), Screen().width() / 2 - Canvas().horizontalAdvance(QStringLiteral("слово ")) - 1);
    // At least two lines tall, which holds only if the text really wrapped.
    EXPECT_GE(text->height(), 2 * Canvas().height());
    // The label holds the whole wrapped text.
    EXPECT_LE(Canvas().boundingRect(QRect(0, 0, text->width(), 0), Qt::TextWordWrap, msg).height(), text->height());
    EXPECT_TRUE(text->wordWrap());
}

TEST(MyMessageDialog, ShortTextWidensToTheCentredButtonRow)
{
    // Six buttons in one row outgrow the short text, so the row, not the text, sets the dialog
    // width.
    const Form f(CreateMyMessageDialog(QStringLiteral("Да?"), mdCustom,
                                       {mdbYes, mdbNo, mdbCancel, mdbAbort, mdbRetry, mdbIgnore}));
    const auto b = Buttons(f.get());
    ASSERT_EQ(b.size(), 6u);
    const QLabel* text = f->findChild<QLabel*>(QStringLiteral("Message"));
    // Row width runs from the left edge of the first button to one past the right edge of the
    // last.
    const int rowWidth = b.back()->geometry().right() + 1 - b.front()->x();
    EXPECT_GT(rowWidth, text->width());
    const int margin = text->x(); // HorzMargin: no icon
    EXPECT_EQ(f->width(), rowWidth + 2 * margin);
    EXPECT_EQ(b.front()->x(), margin);
    // In dialog units of the average character width U: buttons 50 / 4 U
    // wide, 4 / 4 U apart, margins 8 / 4 U.
    const int U = Canvas().horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    EXPECT_EQ(margin, std::lround(8.0 * U / 4));
    for (size_t i = 0; i < b.size(); ++i) {
        EXPECT_EQ(b[i]->width(), std::lround(50.0 * U / 4)) << i;
        if (i > 0) {
            EXPECT_EQ(b[i]->x() - b[i - 1]->geometry().right() - 1, std::lround(4.0 * U / 4)) << i;
        }
    }
}

TEST(MyMessageDialog, IconMakesAOneLineTextAreaThirtyTwoPixelsHigh)
{
    const QFontMetrics fm = Canvas();
    // The one-line text must be lower than the 32-pixel icon; otherwise the icon would not be what
    // sets the height of the area.
    ASSERT_LT(fm.height(), 32);
    const Form f(CreateMyMessageDialog(QStringLiteral("Ошибка чтения"), mdError, {mdbOK}));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Ошибка"));
    const QLabel* image = f->findChild<QLabel*>(QStringLiteral("Image"));
    const QLabel* text = f->findChild<QLabel*>(QStringLiteral("Message"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(32, 32));
    EXPECT_EQ(text->height(), fm.height());
    // Text and icon share a top edge.
    EXPECT_EQ(text->y(), image->y());
    // Text to the right of the icon, after the spacing.
    EXPECT_GT(text->x(), image->geometry().right());
    // Buttons below the icon: margin + 32 + spacing, and the bottom margin
    // equals the top one.
    const QPushButton* ok = Button(f.get(), "aBitBtn3");
    const int vertMargin = image->y();
    EXPECT_GT(ok->y(), vertMargin + 32);
    EXPECT_EQ(f->height() - ok->geometry().bottom() - 1, vertMargin);
    // Vertical spacing is ten eighths of the font height, rounded: a 16-pixel font gives 20, which
    // puts the button top at vertMargin + 52.
    const int vertSpacing = static_cast<int>(std::lround(10.0 * fm.height() / 8));
    EXPECT_EQ(ok->y(), vertMargin + 32 + vertSpacing);
}

TEST(MyMessageDialog, TitlesOfTheTypes)
{
    // Each typed dialog gets a fixed title and an icon, unlike mdCustom.
    const std::pair<TMyDlgType, QString> cases[] = {{mdWarning, "Предупреждение"},
                                                     {mdError, "Ошибка"},
                                                     {mdInformation, "Информация"},
                                                     {mdConfirmation, "Подтвердить"}};
    for (const auto& [type, title] : cases) {
        const Form f(CreateMyMessageDialog(QStringLiteral("x"), type, {mdbOK}));
        EXPECT_EQ(f->windowTitle(), title);
        EXPECT_NE(f->findChild<QLabel*>(QStringLiteral("Image")), nullptr);
    }
}

TEST(MyMessageDialog, XPlacesTheLeftEdgeAndMinusOneKeepsCentring)
{
    QPoint pos;
    int height = 0;
    ModalDriver drive([&](QWidget* w) {
        pos = w->pos();
        height = w->height();
        PressKey(w, Qt::Key_Return);
    });
    // x 10 and y -1: the left edge goes to 10, while -1 keeps the vertical centring; Enter on the
    // lone OK returns 1.
    EXPECT_EQ(MyMessageDlgPos(QStringLiteral("Где?"), mdInformation, {mdbOK}, 0, 10, -1), 1);
    EXPECT_EQ(pos.x(), 10);
    EXPECT_EQ(pos.y(), Screen().height() / 2 - height / 2);
}

namespace {

// One recorded help request, holding the four arguments of IHelpSystem::Help.
struct HelpCall {
    QString File;
    unsigned Command;
    QString Data;
    int Context;
};

class RecordingHelp : public IHelpSystem {
public:
    std::vector<HelpCall> Calls;
    // Records each request instead of opening help, so the test can read which command was chosen.
    void Help(const QString& HelpFile, unsigned Command, const QString& Data, int Context) override
    {
        Calls.push_back({HelpFile, Command, Data, Context});
    }
};

} // namespace

TEST(MyMessageDialog, HelpButtonOpensHelpAndLeavesTheDialogOpen)
{
    // A topic alone gives HELP_COMMAND with a JumpID string, a context alone gives HELP_CONTEXT,
    // and neither or both fall back to HELP_FINDER.
    struct Case {
        QString Topic;
        int Context;
        unsigned Command;
        QString Data;
    } cases[] = {
        {"", 0, HELP_FINDER, ""},
        {"Topic_7", 0, HELP_COMMAND, "JumpID(\"\",\"Topic_7\")"},
        {"", 42, HELP_CONTEXT, ""},
        {"Topic_7", 42, HELP_FINDER, ""},
    };
    RecordingHelp help;
    const TRestore helpSwap = HelpSystemSetTo(&help);
    for (const Case& c : cases) {
        help.Calls.clear();
        // The application help file is set to other.hlp on every pass, so a match on
        // Data/Lemvora.hlp shows that the file passed to the dialog wins.
        SetApplicationHelpFile(QStringLiteral("other.hlp"));
        bool open = false;
        ModalDriver drive([&](QWidget* w) {
            // Help is clicked first, visibility is read straight after, and then OK ends the
            // dialog with 1.
            Button(w, "aBitBtn11")->click();
            open = w->isVisible();
            Button(w, "aBitBtn3")->click();
        });
        EXPECT_EQ(MyMessageDlg(QStringLiteral("Справка?"), mdInformation, {mdbOK, mdbHelp}, c.Context, c.Topic,
                               QStringLiteral("Data/Lemvora.hlp")),
                  1);
        EXPECT_TRUE(open);
        ASSERT_EQ(help.Calls.size(), 1u) << c.Topic.toStdString();
        EXPECT_EQ(help.Calls[0].File, QStringLiteral("Data/Lemvora.hlp"));
        EXPECT_EQ(help.Calls[0].Command, c.Command);
        EXPECT_EQ(help.Calls[0].Data, c.Data);
        // Context is checked only for HELP_CONTEXT; the other commands may carry any context.
        if (c.Command == HELP_CONTEXT) {
            EXPECT_EQ(help.Calls[0].Context, 42);
        }
    }
}

TEST(MyMessageDialog, HelpFieldsAreCutTo255Characters)
{
    // Both help strings are 300 characters long, and the form keeps 255 of each.
    const Form f(CreateMyMessageDialog(QStringLiteral("x"), mdCustom, {mdbOK}, QString(300, 'T'), QString(300, 'F')));
    EXPECT_EQ(f->HelpTopic.size(), 255);
    EXPECT_EQ(f->HelpFileName.size(), 255);
}
