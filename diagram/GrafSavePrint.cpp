// The save and print commands of the diagram window: the chart as a bitmap
// file and a document, the chart and the full list on the printer.
#include "GrafSavePrint.h"
#include "LemvGraf.h"

#include "Application.h"
#include "Chart.h"
#include "Errors.h"
#include "GrafExport.h"
#include "InstallDir.h"
#include "ListLayout.h"
#include "MymsgDlg.h"
#include "PrintReport.h"
#include "Printer.h"
#include "SafeFile.h"
#include "ScratchFiles.h"
#include "Siblings.h"
#include "Win1251.h"
#include "WinPaths.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPaintDevice>
#include <QPainter>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

QImage ChartSnapshot(TChart& Chart)
{
    // White background for the capture; the Restore guard below resets the button face and
    // repaints on every exit, including when DrawToBitmap throws.
    Chart.BackColor = clWhite;
    Chart.Color = clWhite;
    // Button face afterwards, also when drawing fails.
    struct Restore {
        TChart& chart;
        ~Restore()
        {
            chart.BackColor = clBtnFace;
            chart.Color = clBtnFace;
            chart.Repaint();
        }
    } restore { Chart };
    return Chart.DrawToBitmap();
}

void SaveBitmapFile(const QImage& Bitmap, const QString& HostName)
{
    // The image is encoded in memory first, so a failed encoding throws before WriteFileWhole
    // touches the target file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // No alpha channel: a plain 24-bit bitmap.
    if (!Bitmap.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
        throw Exception("Не удалось построить рисунок");
    WriteFileWhole(HostName, bytes);
}

QRect PlaceBitmap(QSize PageSize, QPoint Offset, QSize BitmapSize, int Divisor)
{
    // Fits the bitmap into the page less twice the offset on each axis. Divisor places it: with
    // 16, a 4800x6800 page, offset (100,100) and an 800x600 bitmap, the fit is to the width 4600,
    // so height = 600*4600/800 = 3450 and y = 425 - 215 = 210.
    const int W = PageSize.width(), H = PageSize.height();
    const int AW = W - 2 * Offset.x(), AH = H - 2 * Offset.y();
    const int bw = BitmapSize.width(), bh = BitmapSize.height();
    // An empty bitmap or a zero Divisor throws, so the divisions below and in PlaceBitmapAbove
    // never divide by zero.
    if (bw <= 0 || bh <= 0 || Divisor == 0)
        throw Exception("Нечего печатать: пустой рисунок");
    // The orientations decide, not the aspect ratios.
    if ((AH >= AW && bw >= bh) || (AH < AW && bw > bh)) {
        // long double keeps bh*AW from overflowing int before the division.
        const int height = static_cast<int>(std::trunc(static_cast<long double>(bh) * AW / bw));
        return QRect(Offset.x(), H / Divisor - height / Divisor, AW, height);
    }
    const int width = static_cast<int>(std::trunc(static_cast<long double>(bw) * AH / bh));
    return QRect(W / Divisor - width / Divisor, Offset.y(), width, AH);
}

QRect PlaceBitmapAbove(QSize PageSize, QPoint Offset, QSize BitmapSize, int Divisor, int Bottom)
{
    // Keeps PlaceBitmap's result when its bottom edge reaches no lower than Bottom; otherwise the
    // top is kept and the picture shrinks, aspect kept, to end at Bottom.
    const QRect placed = PlaceBitmap(PageSize, Offset, BitmapSize, Divisor);
    if (placed.y() + placed.height() <= Bottom)
        return placed;
    const int AW = PageSize.width() - 2 * Offset.x();
    const int bw = BitmapSize.width(), bh = BitmapSize.height();
    const int top = placed.y();
    // Example: a placement at y 210 with height 3450 and Bottom 3000 gives height 2790 and width
    // 800*2790/600 = 3720, re-centred by Divisor 16 at x = 300 - 232 = 68.
    int height = std::max(0, Bottom - top);
    int width = static_cast<int>(std::trunc(static_cast<long double>(bw) * height / bh));
    // Too wide after scaling: the width is capped at the printable width and the height recomputed
    // from it, which only makes it smaller.
    if (width > AW) {
        width = AW;
        height = static_cast<int>(std::trunc(static_cast<long double>(bh) * AW / bw));
    }
    return QRect(PageSize.width() / Divisor - width / Divisor, top, width, height);
}

int PrintedListTitleY(const TRecFileGraf& Page, int Height)
{
    // Half the page height for a plain page, a sixteenth for a page with a note; PrintBitmap uses
    // the same value to keep the picture above the title.
    return Height / (Page.Note.empty() ? 2 : 16);
}

void DrawPrintedList(TCanvas& C, TRecFileGraf& Page, int Width, int Height, bool Colours)
{
    UseListFont(C, 10);
    // Row height is a fifty-sixth of the page height: 121 device pixels for a 6800-pixel-high
    // page, so the verdicts land 726 and 847 below the rule.
    const int R = Height / 56;
    const int titleY = PrintedListTitleY(Page, Height);
    C.TextOut(Width / 16, titleY, AnsiToQString(Ansi("Полный анализ текста  -  ") + Page.Title));

    // The rows' x positions derive from the page's height, the title's from its width.
    TListLayout layout;
    layout.Top = titleY + Height / 16;
    layout.Row = R;
    layout.NameX = Height / 16;
    layout.ValueX = Height / 4;
    layout.RuleOffset = 40;
    layout.RuleBelow = R;
    layout.SoundGap = 50;
    layout.BottomRuleRows = 1;
    layout.SummaryGap = 70;
    layout.SummaryFirst = R;
    layout.SummaryStep = R;
    layout.Colours = Colours;
    const TListMarks marks = DrawPageList(C, Page, layout);
    // The verdicts in the summary's colour.
    C.TextOut(marks.X0, marks.RuleY + 6 * R, AnsiToQString(Page.CodingVerdict));
    C.TextOut(marks.X0, marks.RuleY + 7 * R, AnsiToQString(Page.RhythmVerdict));
}

TPrinterCanvas::TPrinterCanvas() : TPainterCanvas(Printer().Canvas())
{
    const QPaintDevice* device = Printer().Canvas().device();
    // Pixels per inch come from the printer device's logical vertical resolution, 96 when its
    // canvas has no device.
    Font.PixelsPerInch = device ? device->logicalDpiY() : 96;
}

void TGrafForm::PrintListPage(TRecFileGraf* Page)
{
    // Draws into the printer document already begun by the caller, PrintFittedBitmap's SameSheet
    // or PrintSpeedButtonClick; it neither begins nor ends one.
    auto* page = dynamic_cast<TCurrentPage*>(Page);
    if (!page)
        return;
    IPrinter& printer = Printer();
    TPrinterCanvas canvas;
    try {
        // Colours only when the library's ColorPrinter answer, read by RunPrintCommand, was 1.
        DrawPrintedList(canvas, *page, printer.PageWidth(), printer.PageHeight(), ColorPrinterMode == 1);
    } catch (...) {
        // The list ends where it failed; the caller ends the document.
    }
}

void PrintFittedBitmap(const QImage& Bitmap, int Divisor, int Bottom, const std::function<void()>& SameSheet)
{
    IPrinter& printer = Printer();
    // One document holds both the picture and whatever SameSheet draws; it is ended on success and
    // on failure, the failure then rethrown.
    printer.BeginDoc();
    try {
        QImage copy = Bitmap.convertToFormat(QImage::Format_RGB888);
        // A palette device draws indexed colours: the copy brings its own table.
        if (printer.HasPalette())
            copy = copy.convertToFormat(QImage::Format_Indexed8);
        QPoint offset;
        // A printer that reports no offset prints from the page's corner.
        if (!printer.PrintingOffset(offset))
            offset = QPoint();
        const QRect dest =
            PlaceBitmapAbove(QSize(printer.PageWidth(), printer.PageHeight()), offset, copy.size(), Divisor, Bottom);
        printer.StretchDIBits(dest, copy, copy.rect());
        if (SameSheet)
            SameSheet();
    } catch (...) {
        printer.EndDoc();
        throw;
    }
    printer.EndDoc();
}

void TGrafForm::PrintBitmap(const QImage* Bitmap, int Divisor)
{
    if (!Bitmap)
        return;
    // The list's title comes below the picture.
    const int height = Printer().PageHeight();
    // In text mode the picture must end a gap above where the list's title starts; in other modes
    // it may use the whole page height.
    const int bottom = Mode == TGrafMode::Text && CurrentPage ? PrintedListTitleY(*CurrentPage, height) - PrintedPictureGap(height)
                                                : height;
    PrintFittedBitmap(*Bitmap, Divisor, bottom, [this] {
        if (Mode == TGrafMode::Text)
            PrintListPage(CurrentPage);
    });
}

QImage ScratchSnapshot(TChart& Chart)
{
    // The snapshot goes through a scratch BMP file and is loaded back, so the printed image is
    // exactly what SaveBitmapFile writes.
    QImage bitmap = ChartSnapshot(Chart);
    const TScratchFile scratch(QStringLiteral("MyBitmap.bmp"));
    if (scratch.Path().isEmpty())
        throw Exception("Не удалось создать временную папку для рисунка MyBitmap.bmp");
    SaveBitmapFile(bitmap, scratch.Path());
    if (!bitmap.load(scratch.Path()))
        throw Exception("Не удалось прочитать рисунок MyBitmap.bmp");
    return bitmap;
}

void TGrafForm::PrintChartPicture()
{
    // The busy cursor lasts through the snapshot and the whole print job.
    const TBusyCursor busy;
    const QImage bitmap = ScratchSnapshot(*ChartOf(CurrentPage));
    PrintBitmap(&bitmap, 16);
}

void TGrafForm::RunPrintCommand(const std::function<void()>& PrintPage)
{
    WithSibling(QStringLiteral("Yestrel.Dll"), [&](TSibling& Library) {
        ColorPrinterMode = Library.Proc<int()>("ColorPrinter")();
        // Brings CurrentPage and PageKind in line with the visible tab before PrintPage reads
        // them.
        PageControl1Change(PageControl1);
        PrintAndTellFile(PrintPage, [](const QString& File) {
            MyShowMessage(QStringLiteral("Страница напечатана в файл:\n%1").arg(File));
        });
    });
}

void TGrafForm::PrintSpeedButtonClick()
{
    RunPrintCommand([this] {
        // Choice by page: a chart tab without a note prints the picture (and, in text mode, the
        // list under it); a chart tab with a note or a list tab prints the list alone. A page past
        // the second tab without a note has a kind matching neither, so nothing is printed.
        if (!CurrentPage)
            return;
        // A page with a note prints as a list, wherever its tab stands.
        if (PageKind == TPageKind::Chart && CurrentPage->Note.empty()) {
            PrintChartPicture();
        } else if (PageKind == TPageKind::Chart || PageKind == TPageKind::List) {
            const TBusyCursor busy;
            IPrinter& printer = Printer();
            printer.BeginDoc();
            if (Mode == TGrafMode::Text)
                PrintListPage(CurrentPage);
            printer.EndDoc();
        }
    });
}

namespace {

// Whether the files may be written: none of them exists, or the user agrees
// to replace those that do.
bool MayReplaceFiles(const QStringList& HostNames)
{
    QStringList existing;
    // All existing targets go into a single question, joined by «и» when there are two.
    for (const QString& name : HostNames)
        if (QFileInfo::exists(name))
            existing << QStringLiteral("«%1»").arg(name);
    if (existing.isEmpty())
        return true;
    const QString question = existing.size() == 1
        ? QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(existing.first())
        : QStringLiteral("Файлы %1 уже существуют.\nЗаменить их?").arg(existing.join(QStringLiteral(" и ")));
    // True only for the dialog's answer 6.
    return MyMessageDlg(question, mdConfirmation, TMyDlgButtons { mdbYes, mdbNo }, 0) == 6;
}

// The chosen name as the document's name travels: Windows-1251, at most 255
// characters. False, after telling the user, for a name that does not fit.
bool DocumentFileName(const QString& Chosen, std::string& Name)
{
    Name = QStringToAnsi(Chosen);
    // The round trip back to QString differs whenever a character has no Windows-1251 form, so one
    // comparison catches both lossy names and those longer than 255 bytes.
    if (Name.size() <= 255 && AnsiToQString(Name) == Chosen)
        return true;
    MyShowMessage(QStringLiteral("Имя «%1» не подходит для документа: оно длиннее 255 знаков или содержит знаки, "
                                 "которых нет в кириллической кодировке Windows. Выберите другое имя.")
                      .arg(Chosen));
    return false;
}

} // namespace

bool MaySaveAs(const QString& Chosen, bool Bitmap, bool Document, std::string& Name)
{
    // Name is filled only for a document; the bitmap-only case leaves it untouched.
    if (Document && !DocumentFileName(Chosen, Name))
        return false;
    QStringList targets;
    if (Bitmap)
        targets << Chosen;
    if (Document)
        targets << HostPath(AnsiToQString(WordDocumentName(Name)));
    return MayReplaceFiles(targets);
}

bool TGrafForm::ExecuteSaveDialog(bool Bitmap)
{
    // SaveDialog1 is a member: its FileName is read afterwards by FileSaveSpeedButtonClick.
    SaveDialog1.Filter = Bitmap ? QStringLiteral("Bmp files (*.bmp)|*.bmp") : QStringLiteral("DOC files (*.doc)|*.doc");
    SaveDialog1.DefaultExt = Bitmap ? QStringLiteral("bmp") : QStringLiteral("doc");
    if (const QString folder = DialogFolder(); !folder.isEmpty())
        SaveDialog1.InitialDir = folder;
    return SaveDialog1.Execute();
}

void TGrafForm::FileSaveSpeedButtonClick()
{
    PageControl1Change(PageControl1);
    if (!CurrentPage)
        return;
    const bool chart = CurrentPage->Note.empty();
    if (!ExecuteSaveDialog(chart))
        return;
    // The dialog has already been shown; legend and word windows return here without writing.
    if (Mode != TGrafMode::Text && Mode != TGrafMode::BarList)
        return;

    const QString chosen = SaveDialog1.FileName;
    // Outcomes: text mode writes a bitmap and a document for a chart page and only the document
    // for a page with a note; a bar list writes only the bitmap, and for a page with a note
    // nothing.
    const bool document = Mode != TGrafMode::BarList;
    std::string name;
    if (!MaySaveAs(chosen, chart, document, name))
        return;

    // The bitmap is written first; if it throws, the document is not exported and the error
    // reaches the handler the button's connection wraps the command in.
    if (chart)
        SaveBitmapFile(ChartSnapshot(*ChartOf(CurrentPage)), chosen);
    if (document)
        ExportToWord(CurrentPage, name);
}
