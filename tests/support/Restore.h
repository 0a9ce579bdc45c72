#pragma once
// Guards for what a test sets for the whole process (application title,
// platform layers, hooks, screen size, current directory): each sets a value
// and puts the one before it back when it goes out of scope, also when a
// failed assertion ends the test early, so a test program run whole sees
// every test start alike.
//
//   auto title = TitleSetTo(AppTitle);       // in a test body
//   TRestore Title = TitleSetTo(AppTitle);    // as a fixture member
//
// Where the layer keeps no readable "unset" state (hooks, screen size, library
// folder, path mapping), the guard puts the unset state back.
#include "Application.h"
#include "ChartFx.h"
#include "ClipboardLayer.h"
#include "FileDialogs.h"
#include "HelpLayer.h"
#include "Loader.h"
#include "Printer.h"
#include "Registry.h"
#include "Screen.h"
#include "Speaker.h"
#include "WinPaths.h"

#include <QDir>

#include <functional>
#include <utility>

class TRestore {
public:
    explicit TRestore(std::function<void()> Undo) : undo_(std::move(Undo)) {}
    TRestore(TRestore&& Other) noexcept : undo_(std::exchange(Other.undo_, {})) {}
    TRestore(const TRestore&) = delete;
    TRestore& operator=(const TRestore&) = delete;
    TRestore& operator=(TRestore&&) = delete;
    ~TRestore()
    {
        if (undo_)
            undo_();
    }

private:
    std::function<void()> undo_;
};

[[nodiscard]] inline TRestore TitleSetTo(const QString& Title)
{
    TRestore guard([old = ApplicationTitle()] { SetApplicationTitle(old); });
    SetApplicationTitle(Title);
    return guard;
}

[[nodiscard]] inline TRestore PrinterSetTo(IPrinter& P)
{
    TRestore guard([old = &Printer()] { SetPrinter(old); });
    SetPrinter(&P);
    return guard;
}

[[nodiscard]] inline TRestore HelpSystemSetTo(IHelpSystem* Help)
{
    TRestore guard([old = &HelpSystem()] { SetHelpSystem(old); });
    SetHelpSystem(Help);
    return guard;
}

[[nodiscard]] inline TRestore HelpFileSetTo(const QString& File)
{
    TRestore guard([old = ApplicationHelpFile()] { SetApplicationHelpFile(old); });
    SetApplicationHelpFile(File);
    return guard;
}

[[nodiscard]] inline TRestore ClipboardSetTo(IClipboard& Clipboard)
{
    TRestore guard([old = &ClipboardLayer()] { SetClipboardLayer(old); });
    SetClipboardLayer(&Clipboard);
    return guard;
}

[[nodiscard]] inline TRestore RegistrySetTo(IRegistry* Registry)
{
    TRestore guard([old = &RegistryLayer()] { SetRegistryLayer(old); });
    SetRegistryLayer(Registry);
    return guard;
}

[[nodiscard]] inline TRestore SpeakerSetTo(ISpeaker& Speaker)
{
    TRestore guard([old = &SpeakerLayer()] { SetSpeakerLayer(old); });
    SetSpeakerLayer(&Speaker);
    return guard;
}

[[nodiscard]] inline TRestore ErrorHookSetTo(std::function<void(const QString&)> Hook)
{
    SetDefaultErrorHook(std::move(Hook));
    return TRestore([] { SetDefaultErrorHook({}); });
}

[[nodiscard]] inline TRestore FileDialogHookSetTo(TFileDialogHook Hook)
{
    SetFileDialogHook(std::move(Hook));
    return TRestore([] { SetFileDialogHook({}); });
}

[[nodiscard]] inline TRestore ScreenSizeSetTo(QSize Size)
{
    SetVirtualScreenSize(Size);
    return TRestore([] { SetVirtualScreenSize(QSize()); });
}

[[nodiscard]] inline TRestore LibraryFolderSetTo(const QString& Folder)
{
    SetLibraryFolder(Folder);
    return TRestore([] { SetLibraryFolder({}); });
}

[[nodiscard]] inline TRestore WinPathsSetTo(const TWinPathConfig& Config)
{
    SetWinPathConfig(Config);
    return TRestore([] { ResetWinPaths(); });
}

[[nodiscard]] inline TRestore ChartfxRegisteredSetTo(bool Registered)
{
    SetChartfxRegistered(Registered);
    return TRestore([] { SetChartfxRegistered(true); });
}

[[nodiscard]] inline TRestore CurrentDirSetTo(const QString& Dir)
{
    TRestore guard([old = QDir::currentPath()] { QDir::setCurrent(old); });
    QDir::setCurrent(Dir);
    return guard;
}
