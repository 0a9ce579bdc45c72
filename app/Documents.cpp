// The main window's documents: the save prompt, reading and writing files,
// the file commands, drops and the file named on the command line.
#include "REMain.h"
#include "RichEdit.h"
#include "ui_REMain.h"

#include "Application.h"
#include "DocumentBytes.h"
#include "DocumentNames.h"
#include "Errors.h"
#include "FileDialogs.h"
#include "HostNames.h"
#include "MymsgDlg.h"
#include "RegularFile.h"
#include "Rtf.h"
#include "SafeFile.h"
#include "Shell.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextEdit>

#include <utility>

#include <sys/stat.h>

namespace {

[[noreturn]] void FileError(const char* Format, const QString& Path)
{
    throw Exception(QString::fromUtf8(Format).arg(Path).toStdString());
}

} // namespace

void TMainForm::ConfirmSaveChanges()
{
    if (!ui->Editor->document()->isModified())
        return;
    const int answer = MyMessageDlg(QStringLiteral("Сохранить изменения в %1?").arg(DisplayHostName(documentName_)), mdConfirmation,
                                    {mdbYes, mdbNo, mdbCancel}, 0, QString(), QString());
    if (answer == 2)
        throw EAbort();
    if (answer == 6) {
        FileSave();
        // The user asked to save: when the save did not happen (the Save As
        // dialog cancelled, overwriting declined), the command stops as it
        // does for Cancel, rather than going on to lose the document.
        if (ui->Editor->document()->isModified())
            throw EAbort();
    }
}

TDocumentFormat TMainForm::ReadDocumentFile(const QString& FileName)
{
    const QScopedValueRollback<bool> reading(reading_, true);
    TStatusProgress progress(*ui->StatusBar, readProgressPacing_);
    // Only a regular file: a FIFO or a device would block or never end.
    QFile file;
    if (!OpenRegularFile(file, FileName))
        FileError("Cannot open file %1", DisplayHostName(FileName));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Exception("Failed to Load Stream");
    // Built apart from the editor and handed over whole, so that it is laid out once.
    std::unique_ptr<QTextDocument> doc = ui->Editor->NewDocument();
    // Rich text first; whatever does not read as rich text comes in as plain text.
    const TDocumentFormat format = ReadDocumentBytes(data, *doc, [&progress](double Share) { progress.Report(Share); });
    doc->clearUndoRedoStacks();
    ui->Editor->SetDocument(std::move(doc));
    // A loaded document starts with the caret at its beginning.
    ui->Editor->moveCursor(QTextCursor::Start);
    return format;
}

void TMainForm::WriteDocumentFile(const QString& FileName, TDocumentFormat& Format)
{
    TDocumentFormat written = Format;
    const QTextDocument& doc = *ui->Editor->document();
    // Whole or not at all: a failing save leaves the old file as it was.
    try {
        WriteFileWhole(FileName, written.PlainText ? PlainTextBytes(doc, written) : WriteRtf(doc));
    } catch (const EWriteError&) {
        FileError("Cannot create file %1", DisplayHostName(FileName));
    }
    if (written.Utf8 != Format.Utf8)
        MyShowMessage(QStringLiteral("В тексте есть знаки, которых нет в кодировке Windows-1251, поэтому документ "
                                     "«%1» сохранён в кодировке UTF-8.")
                          .arg(QDir::toNativeSeparators(DisplayHostName(FileName))));
    Format = written;
}

void TMainForm::TellOfKilledSaves(const QString& FileName)
{
    const QStringList copies = TidyAfterKilledSaves(FileName);
    if (copies.isEmpty())
        return;
    QStringList shown;
    for (const QString& copy : copies)
        shown << QStringLiteral("«%1»").arg(QDir::toNativeSeparators(DisplayHostName(copy)));
    MyShowMessage(QStringLiteral("Сохранение документа «%1» было прервано, и в нём может остаться часть старого "
                                 "текста вместе с частью нового. Текст, который тогда сохранялся, цел в %2:\n%3")
                      .arg(QDir::toNativeSeparators(DisplayHostName(FileName)),
                           copies.size() == 1 ? QStringLiteral("копии") : QStringLiteral("копиях"),
                           shown.join(QLatin1Char('\n'))));
}

void TMainForm::FileNew()
{
    SetDocumentName(Untitled);
    documentFormat_ = TDocumentFormat();
    ui->Editor->SetText(QString());
    ui->Editor->document()->setModified(false);
    ShowModifiedState(false);
}

void TMainForm::OpenDocument(const QString& FileName)
{
    documentFormat_ = ReadDocumentFile(FileName);
    SetDocumentName(FileName);
    ui->Editor->setFocus();
    ui->Editor->document()->setModified(false);
    ShowModifiedState(false);
    TellOfKilledSaves(FileName);
}

void TMainForm::FileOpen()
{
    ConfirmSaveChanges();
    if (!openDialog_->Execute())
        return;
    const QString chosen = openDialog_->FileName;
    OpenDocument(chosen);
    openDialog_->InitialDir = QFileInfo(chosen).absolutePath();
}

void TMainForm::FileSave()
{
    if (documentName_ == Untitled) {
        FileSaveAs();
        return;
    }
    WriteDocumentFile(documentName_, documentFormat_);
    ui->Editor->document()->setModified(false);
    ShowModifiedState(false);
}

void TMainForm::FileSaveAs()
{
    if (!saveDialog_->Execute())
        return;
    const QString chosen = saveDialog_->FileName;
    if (QFileInfo::exists(chosen)
        && MyMessageDlg(QStringLiteral("Записать как %1").arg(chosen), mdConfirmation, {mdbYes, mdbNo, mdbCancel}, 0,
                        QString(), QString())
            != 6)
        return;
    // A plain-text document stays plain text unless it is given an .rtf name.
    TDocumentFormat format = documentFormat_;
    if (chosen.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive))
        format = TDocumentFormat();
    WriteDocumentFile(chosen, format);
    documentFormat_ = format;
    SetDocumentName(chosen);
    ui->Editor->document()->setModified(false);
    ShowModifiedState(false);
}

void TMainForm::HandleDroppedFiles(const QMimeData* Data)
{
    const QStringList files = DroppedFiles(Data);
    if (files.isEmpty())
        return;
    ConfirmSaveChanges();
    OpenDocument(files.first());
}

// Files dropped on the editor are the window's too: they open, not paste.
bool TMainForm::HandleFileDrag(QDropEvent* Event)
{
    if (!CarriesFiles(Event->mimeData()))
        return false;
    if (!acceptDrops() || reading_) {
        Event->ignore();
        return true;
    }
    Event->acceptProposedAction();
    if (Event->type() == QEvent::Drop) {
        const QMimeData* data = Event->mimeData();
        RunHandler([this, data] { HandleDroppedFiles(data); });
    }
    return true;
}

void TMainForm::dragEnterEvent(QDragEnterEvent* Event)
{
    HandleFileDrag(Event);
}

void TMainForm::dragMoveEvent(QDragMoveEvent* Event)
{
    HandleFileDrag(Event);
}

void TMainForm::dropEvent(QDropEvent* Event)
{
    HandleFileDrag(Event);
}

void TMainForm::OpenCommandLineFile()
{
    if (CommandLine.isEmpty())
        return;
    // A name of nothing, or of a folder, is passed over; any other file is
    // opened, so that one that cannot be read (a FIFO, a device) is reported.
    // The name's bytes are taken as they are, UTF-8 or not.
    const QString first = CommandLine.first();
    struct stat st {};
    if (::stat(HostNameBytes(first).constData(), &st) == 0 && !S_ISDIR(st.st_mode))
        OpenDocument(AbsoluteHostName(first));
}
