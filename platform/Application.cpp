/*
 * Keeps the application-wide state behind Application.h: the title SetApplicationTitle sets, the
 * arguments kept from main, and a hook that replaces the error box. RunHandler passes exceptions
 * to ShowDefaultError, which gives the text to the hook when one is set, else shows a modal
 * critical box. UseRussianStandardDialogs switches to Qt's own dialogs, sets Russian as the
 * default locale and installs Qt's Russian translation plus a supplement for four file-dialog
 * texts. AfterFirstFrame defers work until a window is exposed, through a single-use event filter.
 */
#include "Application.h"
#include "Errors.h"
#include "HostNames.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <utility>

namespace {
QString g_title;
// Tells "never set" from a title set empty, so SetApplicationTitle with an empty text still wins
// over Qt's names.
bool g_titleSet = false;
std::function<void(const QString&)> g_errorHook;
} // namespace

namespace {

// The texts of the file dialogs' list that Qt's Russian translations lack.
class TDialogTextsSupplement : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Loads no file, since its texts live in translate, so it reports itself as not empty.
    bool isEmpty() const override { return false; }
    QString translate(const char* Context, const char* Source, const char*, int) const override
    {
        static const struct {
            const char* context;
            const char* source;
            const char* russian;
        } kTexts[] = {
            { "QAbstractFileIconProvider", "Folder", "Папка" },
            { "QAbstractFileIconProvider", "Drive", "Диск" },
            { "QAbstractFileIconProvider", "Shortcut", "Ярлык" },
            { "QAbstractFileIconProvider", "Unknown", "Неизвестный" },
        };
        // A matching context and source give the Russian text; the empty result for every other
        // text lets Qt try the other translators.
        for (const auto& t : kTexts)
            if (qstrcmp(Context, t.context) == 0 && qstrcmp(Source, t.source) == 0)
                return QString::fromUtf8(t.russian);
        return {};
    }
};

// Waits for the first exposure of a window, then posts the work: the window
// paints the exposed frame before the posted work runs.
class TFirstFrameWatch : public QObject {
public:
    TFirstFrameWatch(QWindow* Window, std::function<void()> Work) : QObject(Window), work_(std::move(Work))
    {
        // Parented to the window, the watch goes with it if no exposure ever comes.
        Window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        // An Expose event also arrives when a window stops being exposed; only the one that
        // exposes it counts.
        if (Event->type() == QEvent::Expose && static_cast<QWindow*>(Watched)->isExposed()) {
            Watched->removeEventFilter(this);
            // The filter goes first and work_ is moved out, so a later Expose cannot run the work
            // twice; posting to the loop lets the exposed frame paint before it.
            QTimer::singleShot(0, Watched, std::move(work_));
            deleteLater();
        }
        // Never consumes the event, so the window still paints the exposed frame.
        return false;
    }

private:
    std::function<void()> work_;
};

} // namespace

void AfterFirstFrame(QWidget* Window, std::function<void()> Work)
{
    // A window closed meanwhile needs none of it.
    auto work = [Window, Work = std::move(Work)] {
        if (Window->isVisible())
            Work();
    };
    QWindow* handle = Window->windowHandle();
    // A window with no native handle yet, or one already exposed, has no exposure to wait for.
    if (!handle || handle->isExposed())
        QTimer::singleShot(0, Window, std::move(work));
    else
        new TFirstFrameWatch(handle, std::move(work));
}

void UseRussianStandardDialogs()
{
    // The desktop's native dialogs would speak the desktop's language.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The file types the dialogs show (the desktop's descriptions) follow the
    // default locale; numbers on the pages keep the user's locale (QLocale::system()).
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    QObject* app = QCoreApplication::instance();
    auto* qt = new QTranslator(app);
    // When no Russian qtbase file is found, only the supplement's four texts are translated.
    if (qt->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // Installed last, it is asked before qtbase.
    QCoreApplication::installTranslator(new TDialogTextsSupplement(app));
}

QString ProgramDir()
{
    return QCoreApplication::applicationDirPath();
}

namespace {
std::optional<QStringList> g_arguments;
}

void KeepProgramArguments(int Argc, char** Argv)
{
    QStringList arguments;
    // Starts at 1 to leave out the program's name.
    for (int i = 1; i < Argc; ++i)
        arguments << HostNameFromBytes(QByteArray(Argv[i]));
    g_arguments = arguments;
}

QStringList ProgramArguments()
{
    // Qt reads the bytes as UTF-8, so a name that is not loses its bytes.
    return g_arguments ? *g_arguments : QCoreApplication::arguments().mid(1);
}

QString ApplicationTitle()
{
    if (g_titleSet)
        return g_title;
    const QString display = QGuiApplication::applicationDisplayName();
    return display.isEmpty() ? QCoreApplication::applicationName() : display;
}

void SetApplicationTitle(const QString& Title)
{
    g_title = Title;
    g_titleSet = true;
}

void ShowDefaultError(const std::exception& E)
{
    const QString text = QString::fromUtf8(E.what());
    // With a hook, tests get the text and no modal box blocks them.
    if (g_errorHook) {
        g_errorHook(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void RunHandler(const std::function<void()>& Handler)
{
    try {
        // EAbort is swallowed silently; any other std::exception reaches the error box.
        Handler();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        ShowDefaultError(e);
    }
}

void SetDefaultErrorHook(std::function<void(const QString&)> Hook)
{
    g_errorHook = std::move(Hook);
}

TBusyCursor::TBusyCursor()
{
    // Qt stacks override cursors, so nested TBusyCursor objects each restore the cursor that was
    // in place before them.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor()
{
    QApplication::restoreOverrideCursor();
}
