#pragma once
// A printer for tests: records what is printed instead of printing, each
// call as one line of Calls, the canvas drawing into a picture, the
// documents' plain text.
#include "Printer.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPicture>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TRecordingPrinter : public IPrinter {
public:
    TRecordingPrinter(int Width = 4800, int Height = 6600);
    ~TRecordingPrinter() override;

    // The dialog's answer: false cancels it.
    bool DialogAnswer = true;
    TPrintRange DialogRange = TPrintRange::AllPages;
    bool OffsetSupported = true;
    QPoint Offset;
    bool Palette = false;

    QStringList Calls;           // "Dialog", "BeginDoc <title>", "EndDoc", "NewPage", "StretchDIBits ...", "PrintDocument <title>"
    QStringList PrintedTexts;    // plain text of every printed document
    QList<QImage> StretchedBits; // the images given to StretchDIBits
    QList<QRect> StretchedDests; // and where they went
    TPrintDialogOptions LastOptions;
    QPicture Picture;            // what the canvas drew in the last document
    // Where set, every document goes into this file; with WriteFails it cannot
    // be written (EWriteError once the document is recorded).
    QString OutputFile;
    bool WriteFails = false;

    // The texts the canvas drew in the last document, in drawing order.
    struct TDrawnText {
        QPoint At; // the text's base line start
        QString Text;
        QColor Color;
        QRect Bounds; // the box from ascent to descent over the text's advance
    };
    std::vector<TDrawnText> DrawnTexts() const;

    bool ExecuteDialog(const TPrintDialogOptions& Options, TPrintRange& Range) override;
    void BeginDoc(const QString& Title = {}) override;
    void EndDoc() override;
    void NewPage() override;
    bool Printing() const override;
    QPainter& Canvas() override;
    int PageWidth() const override { return width_; }
    int PageHeight() const override { return height_; }
    bool PrintingOffset(QPoint& Result) const override;
    bool HasPalette() const override { return Palette; }
    void StretchDIBits(const QRect& Dest, const QImage& Bits, const QRect& Source) override;
    void PrintDocument(const QTextDocument& Doc, const QString& Title) override;
    QString TakeWrittenFile() override;

private:
    void Ended();

    int width_;
    int height_;
    std::unique_ptr<QPainter> painter_;
    QString written_;
};
