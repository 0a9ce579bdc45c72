/*
 * Records print calls as lines of Calls, and for a canvas document draws into Picture through a
 * QPainter that lives from BeginDoc to EndDoc. Whether painter_ is set is what Printing reports
 * and what BeginDoc, EndDoc, NewPage, Canvas and PrintDocument check before acting. EndDoc and
 * PrintDocument both finish in Ended, which marks OutputFile as written or throws EWriteError.
 * DrawnTexts replays Picture onto a device that keeps only text items, with their pen colour and
 * positions after the painter's transforms.
 */
#include "RecordingPrinter.h"

#include "Errors.h"
#include "SafeFile.h"

#include <QDir>
#include <QPaintEngine>
#include <QPainter>
#include <QTextDocument>
#include <QTextItem>

#include <utility>

namespace {

QString RectText(const QRect& R)
{
    // A 10×20 rect at (5,6) reads "5,6,10,20".
    return QStringLiteral("%1,%2,%3,%4").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height());
}

// A device that keeps the texts drawn on it, with the pen's colour and the
// transformed start of their base line and box, and draws nothing else.
class TTextRecorder : public QPaintDevice {
public:
    // texts_ is declared before engine_, so it already exists when the engine takes a reference to
    // it.
    explicit TTextRecorder(const QPicture& Like) : like_(Like), engine_(texts_) {}
    std::vector<TRecordingPrinter::TDrawnText> Take() { return std::move(texts_); }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // The picture's logical DPI is reported so fonts are measured on replay as they were when
    // recorded.
    int metric(PaintDeviceMetric Metric) const override
    {
        switch (Metric) {
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return like_.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return like_.logicalDpiY();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 100000; // sizes: room for any sheet
        }
    }

private:
    class TEngine : public QPaintEngine {
    public:
        // With AllFeatures, QPainter hands drawing straight to this engine rather than rewriting
        // unsupported operations into other calls.
        explicit TEngine(std::vector<TRecordingPrinter::TDrawnText>& Texts) : QPaintEngine(AllFeatures), texts_(Texts) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& State) override
        {
            // The pen colour and transform are kept from state updates and applied to every text
            // item that follows.
            if (State.state() & DirtyPen)
                pen_ = State.pen().color();
            if (State.state() & DirtyTransform)
                transform_ = State.transform();
        }
        // Lines, shapes and pictures are not recorded; the engine's own
        // polygon and path drawing would only call each other.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& At, const QTextItem& Item) override
        {
            // At lies on the base line: with At (10,50), ascent 12, descent 3 and width 40 the box
            // is (10,38,40,15) before the transform.
            const QRectF box(At.x(), At.y() - Item.ascent(), Item.width(), Item.ascent() + Item.descent());
            texts_.push_back({ transform_.map(At).toPoint(), Item.text(), pen_, transform_.mapRect(box).toAlignedRect() });
        }
        Type type() const override { return User; }

    private:
        std::vector<TRecordingPrinter::TDrawnText>& texts_;
        QColor pen_;
        QTransform transform_;
    };

    const QPicture& like_;
    std::vector<TRecordingPrinter::TDrawnText> texts_;
    // Mutable because the const paintEngine() must hand out a non-const pointer.
    mutable TEngine engine_;
};

} // namespace

TRecordingPrinter::TRecordingPrinter(int Width, int Height) : width_(Width), height_(Height) {}

TRecordingPrinter::~TRecordingPrinter()
{
    // A document still open at destruction is ended so the painter stops recording into Picture.
    if (painter_)
        painter_->end();
}

bool TRecordingPrinter::ExecuteDialog(const TPrintDialogOptions& Options, TPrintRange& Range)
{
    Calls << QStringLiteral("Dialog");
    LastOptions = Options;
    // A cancelled dialog leaves Range as the caller passed it.
    if (!DialogAnswer)
        return false;
    Range = DialogRange;
    return true;
}

void TRecordingPrinter::BeginDoc(const QString& Title)
{
    if (painter_)
        throw Exception("Printing in progress");
    Calls << QStringLiteral("BeginDoc ") + Title;
    // Picture is replaced, so it holds only the latest document.
    Picture = QPicture();
    painter_ = std::make_unique<QPainter>(&Picture);
}

void TRecordingPrinter::EndDoc()
{
    if (!painter_)
        throw Exception("Printer is not currently printing");
    // The painter is ended and released before Ended, so if Ended throws the printer is already
    // idle and EndDoc is in Calls.
    painter_->end();
    painter_.reset();
    Calls << QStringLiteral("EndDoc");
    Ended();
}

void TRecordingPrinter::NewPage()
{
    if (!painter_)
        throw Exception("Printer is not currently printing");
    Calls << QStringLiteral("NewPage");
}

bool TRecordingPrinter::Printing() const
{
    return painter_ != nullptr;
}

QPainter& TRecordingPrinter::Canvas()
{
    if (!painter_)
        throw Exception("Printer is not currently printing");
    return *painter_;
}

bool TRecordingPrinter::PrintingOffset(QPoint& Result) const
{
    // Without offset support Result is the zero point.
    Result = OffsetSupported ? Offset : QPoint();
    return OffsetSupported;
}

void TRecordingPrinter::StretchDIBits(const QRect& Dest, const QImage& Bits, const QRect& Source)
{
    Calls << QStringLiteral("StretchDIBits ") + RectText(Source) + QStringLiteral(" -> ") + RectText(Dest);
    StretchedBits << Bits;
    StretchedDests << Dest;
    // Calls and both lists are filled before Canvas() checks for an open document, so a call
    // outside one is still recorded before the exception.
    Canvas().drawImage(Dest, Bits, Source);
}

void TRecordingPrinter::PrintDocument(const QTextDocument& Doc, const QString& Title)
{
    if (painter_)
        throw Exception("Printing in progress");
    Calls << QStringLiteral("PrintDocument ") + Title;
    PrintedTexts << Doc.toPlainText();
    Ended();
}

void TRecordingPrinter::Ended()
{
    if (OutputFile.isEmpty())
        return;
    // The document is already recorded when this throws, and written_ keeps its previous value.
    if (WriteFails)
        throw EWriteError(QStringLiteral("Не удалось записать файл «%1»: нет прав на запись.")
                              .arg(QDir::toNativeSeparators(OutputFile))
                              .toStdString());
    written_ = OutputFile;
}

QString TRecordingPrinter::TakeWrittenFile()
{
    // A second call without a new document returns an empty string.
    return std::exchange(written_, QString());
}

std::vector<TRecordingPrinter::TDrawnText> TRecordingPrinter::DrawnTexts() const
{
    // QPicture::play is not const, so a copy of Picture is replayed.
    QPicture picture = Picture;
    TTextRecorder recorder(picture);
    QPainter painter(&recorder);
    picture.play(&painter);
    // The painter is ended before Take so every text it drew is in the list.
    painter.end();
    return recorder.Take();
}
