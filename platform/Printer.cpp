#include "Printer.h"
#include "Errors.h"
#include "ListPieces.h"
#include "SafeFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <utility>

namespace {
IPrinter* g_override = nullptr;

} // namespace

IPrinter& Printer()
{
    static TQtPrinter real;
    return g_override ? *g_override : real;
}

void SetPrinter(IPrinter* P)
{
    g_override = P;
}

// ---- the real printer

TQtPrinter::TQtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Without any printer the output goes into a PDF file in the user's documents.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // A documents folder that does not exist would fail every print job.
        QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (dir.isEmpty() || !QDir(dir).exists())
            dir = QDir::homePath();
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QDir(dir).filePath(QStringLiteral("Lemvora.pdf")));
        // The pages' layouts keep fixed gaps of a few dozen printer pixels
        // between columns; the file prints at a laser printer's 600 dots per
        // inch, where they are a few millimetres, not the one of a finer grid.
        printer_->setResolution(600);
    }
}

TQtPrinter::~TQtPrinter() = default;

bool TQtPrinter::ExecuteDialog(const TPrintDialogOptions& Options, TPrintRange& Range)
{
    QPrintDialog dialog(printer_.get(), QApplication::activeWindow());
    QAbstractPrintDialog::PrintDialogOptions opts;
    if (Options.PrintToFile)
        opts |= QAbstractPrintDialog::PrintToFile;
    if (Options.PageNumbers)
        opts |= QAbstractPrintDialog::PrintPageRange;
    if (Options.Selection)
        opts |= QAbstractPrintDialog::PrintSelection;
    opts |= QAbstractPrintDialog::PrintShowPageSize;
    dialog.setOptions(opts);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    switch (dialog.printRange()) {
    case QAbstractPrintDialog::Selection:
        Range = TPrintRange::Selection;
        break;
    case QAbstractPrintDialog::PageRange:
        Range = TPrintRange::PageNums;
        break;
    default:
        Range = TPrintRange::AllPages;
        break;
    }
    return true;
}

void TQtPrinter::StartFile()
{
    target_.clear();
    scratch_.reset();
    if (printer_->outputFormat() != QPrinter::PdfFormat || printer_->outputFileName().isEmpty())
        return;
    // The PDF engine does not report a file it failed to write, so the
    // document goes into a scratch file, which must come out complete.
    auto scratch = std::make_unique<QTemporaryDir>();
    const QString target = printer_->outputFileName();
    if (!scratch->isValid())
        throw EWriteError(QStringLiteral("Не удалось записать файл «%1»: временная папка для печати недоступна.")
                              .arg(QDir::toNativeSeparators(target))
                              .toStdString());
    target_ = target;
    scratch_ = std::move(scratch);
    printer_->setOutputFileName(scratch_->filePath(QStringLiteral("print.pdf")));
}

void TQtPrinter::FinishFile()
{
    if (target_.isEmpty())
        return;
    const QString target = std::exchange(target_, QString());
    const std::unique_ptr<QTemporaryDir> scratch = std::move(scratch_);
    printer_->setOutputFileName(target);
    QFile file(scratch->filePath(QStringLiteral("print.pdf")));
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // A complete PDF ends with its end-of-file marker.
    if (!bytes.right(32).trimmed().endsWith("%%EOF"))
        throw EWriteError(QStringLiteral("Не удалось записать файл «%1»: файл печати не был построен целиком.")
                              .arg(QDir::toNativeSeparators(target))
                              .toStdString());
    WriteFileWhole(target, bytes);
    written_ = target;
}

void TQtPrinter::AbandonFile()
{
    if (!target_.isEmpty())
        printer_->setOutputFileName(std::exchange(target_, QString()));
    scratch_.reset();
}

void TQtPrinter::BeginDoc(const QString& Title)
{
    if (painter_)
        throw Exception("Printing in progress");
    printer_->setDocName(Title);
    StartFile();
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) {
        AbandonFile();
        throw Exception("Printer selected is not valid");
    }
    painter_ = std::move(painter);
}

void TQtPrinter::EndDoc()
{
    if (!painter_)
        throw Exception("Printer is not currently printing");
    painter_->end();
    painter_.reset();
    FinishFile();
}

void TQtPrinter::NewPage()
{
    if (!painter_)
        throw Exception("Printer is not currently printing");
    printer_->newPage();
}

bool TQtPrinter::Printing() const
{
    return painter_ != nullptr;
}

QPainter& TQtPrinter::Canvas()
{
    if (!painter_)
        throw Exception("Printer is not currently printing");
    return *painter_;
}

int TQtPrinter::PageWidth() const
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).width();
}

int TQtPrinter::PageHeight() const
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
}

bool TQtPrinter::PrintingOffset(QPoint& Offset) const
{
    Offset = printer_->pageLayout().paintRectPixels(printer_->resolution()).topLeft();
    return true;
}

bool TQtPrinter::HasPalette() const
{
    return false; // every device Qt drives takes true colours
}

void TQtPrinter::StretchDIBits(const QRect& Dest, const QImage& Bits, const QRect& Source)
{
    Canvas().drawImage(Dest, Bits, Source);
}

void TQtPrinter::PrintDocument(const QTextDocument& Doc, const QString& Title)
{
    if (painter_)
        throw Exception("Printing in progress");
    printer_->setDocName(Title);
    // Indents are held in screen pixels (1/96 inch); on the printer's finer
    // grid they have to grow with its resolution, or they all but vanish.
    std::unique_ptr<QTextDocument> copy(Doc.clone());
    // The text engine's own layout prints the copy: long lists held in
    // pieces must number on there too.
    JoinListPiecesForOwnLayout(*copy);
    const qreal scale = printer_->logicalDpiX() / 96.0;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setTextIndent(format.textIndent() * scale);
        format.setLeftMargin(format.leftMargin() * scale);
        format.setRightMargin(format.rightMargin() * scale);
        QTextCursor(block).setBlockFormat(format);
    }
    StartFile();
    try {
        copy->print(printer_.get());
    } catch (...) {
        AbandonFile();
        throw;
    }
    FinishFile();
}

QString TQtPrinter::TakeWrittenFile()
{
    return std::exchange(written_, QString());
}
