// The chart module's drawing: the Qt view inside the chart widget, and the Qt
// chart built afresh from the widget's fields whenever it is shown or redrawn.
// The module's one export makes it.
#include "ChartParts.h"
#include "ChartView.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHorizontalStackedBarSeries>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <type_traits>

using namespace ChartParts;

extern "C" __attribute__((visibility("default"))) TChartDrawing* LemvMakeChartDrawing(TChart& Owner)
{
    return new TQtChart(Owner);
}
static_assert(std::is_same_v<decltype(&LemvMakeChartDrawing), TMakeChartDrawing>);

TQtChart::TQtChart(TChart& Owner) : c_(Owner)
{
    chart_ = new QChart();
    chart_->setBackgroundRoundness(0);
    view_ = new TChartViewImpl(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    // The chart's own drawing (walls, depth, labels, marks) covers the whole
    // view, not only the Qt items: a change repaints all of it, so that no
    // label of an earlier layout stays behind.
    view_->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    auto* layout = new QHBoxLayout(&Owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

// The view (and with it the Qt chart) goes with the drawing it paints for,
// before the widget deletes its other children.
TQtChart::~TQtChart()
{
    delete view_;
}

QImage TQtChart::DrawToBitmap()
{
    Build();
    // The fresh chart lays out its title, axes and legend when its layout
    // request is handled, and again when the labels asked for other room; the
    // bitmap must not be taken before.
    do {
        refitted_ = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    } while (refitted_);
    return c_.grab().toImage();
}

std::vector<TChartSeries*> TQtChart::SeriesList() const
{
    std::vector<TChartSeries*> series;
    for (int i = 0; i < c_.SeriesCount(); ++i)
        series.push_back(c_.Series(i));
    return series;
}

void TQtChart::Build()
{
    NewChart();
    StyleChart();
    const std::vector<TChartSeries*> series = SeriesList();
    TBuildAxes axes;
    for (TChartSeries* s : series)
        qtSeries_.push_back(AddSeries(*s, axes));
    if (!axes.Bottom) // an empty chart still shows its axes
        axes.Bottom = AddValueAxis(bottomLabels_);
    if (!axes.Left)
        axes.Left = AddValueAxis(leftLabels_);
    RangeAxes(axes);
    legendShown_ = c_.Legend.Visible && !series.empty() && dynamic_cast<THorizBarSeries*>(series.front()) != nullptr;
    chart_->legend()->setVisible(legendShown_);
    // Room above and right of the plot for the depth, in either view, so that
    // switching the view keeps the axes where they are; right of it also for
    // the marks. With a legend the room lies between the plot and the legend.
    markRoom_ = kDepth + MarkReach(series) + 2;
    PlaceRoom(0, 0, 0);
    // The labels need the plot's size: they are fitted after each layout.
    QObject::connect(chart_, &QChart::plotAreaChanged, view_, [this] { FitLabels(); });
}

void TQtChart::NewChart()
{
    // A fresh chart for every build: nothing of an earlier layout remains.
    QChart* previous = chart_;
    chart_ = new QChart();
    chart_->setBackgroundRoundness(0);
    view_->setChart(chart_);
    delete previous;
    qtSeries_.clear();
    leftLabels_ = TAxisLabelLine();
    leftLabels_.Axis = &c_.LeftAxis;
    leftLabels_.Vertical = true;
    bottomLabels_ = TAxisLabelLine();
    bottomLabels_.Axis = &c_.BottomAxis;
    fits_ = 0;
}

void TQtChart::StyleChart()
{
    c_.setAutoFillBackground(true);
    QPalette pal = c_.palette();
    pal.setColor(QPalette::Window, ToQColor(c_.Color));
    c_.setPalette(pal);
    // The background, the plot's back and the walls come from the view (DrawBackground).
    chart_->setBackgroundVisible(false);
    chart_->setPlotAreaBackgroundVisible(false);
    // The title is the chart's own drawing (DrawExtras), so that the room
    // for the depth lies between it and the plot.
    chart_->setTitle(QString());
    chart_->legend()->setVisible(c_.Legend.Visible);
    chart_->legend()->setAlignment(Qt::AlignRight);
    chart_->legend()->setFont(c_.Legend.Font.ToQFont());
    chart_->legend()->setLabelColor(ToQColor(c_.Legend.Font.Color));
    chart_->setAnimationOptions(QChart::NoAnimation);
    view_->setRubberBand(c_.AllowZoom ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
}

QAbstractSeries* TQtChart::AddSeries(const TChartSeries& Series, TBuildAxes& Axes)
{
    if (!Series.Active)
        return nullptr;
    if (const auto* bars = dynamic_cast<const THorizBarSeries*>(&Series))
        return AddBars(*bars, Axes);
    if (const auto* line = dynamic_cast<const TLineSeries*>(&Series))
        return AddLine(*line, Axes);
    return nullptr;
}

namespace {

// The bars' names, in order: a bar without a label is named by its number.
QStringList BarNames(const THorizBarSeries& Bars)
{
    QStringList names;
    for (int i = 0; i < Bars.Count(); ++i)
        names << (Bars.Points[i].Label.isEmpty() ? QString::number(i) : Bars.Points[i].Label);
    return names;
}

// The set of bar I: its value in its own row, 0 in every other.
QBarSet* BarSet(const THorizBarSeries& Bars, const QStringList& Names, int I)
{
    auto* set = new QBarSet(Names[I]);
    for (int j = 0; j < Bars.Count(); ++j)
        *set << (j == I ? Bars.Points[I].X - (Bars.UseYOrigin ? Bars.YOrigin : 0) : 0.0);
    set->setColor(ToQColor(Bars.Points[I].Color));
    set->setBorderColor(ToQColor(Bars.Points[I].Color).darker(140));
    return set;
}

} // namespace

QAbstractSeries* TQtChart::AddBars(const THorizBarSeries& Bars, TBuildAxes& Axes)
{
    // One bar set per bar, each holding its value in its own row only:
    // every bar keeps its own colour and legend entry.
    auto* q = new QHorizontalStackedBarSeries();
    q->setBarWidth(Bars.BarWidthPercent / 100.0);
    const QStringList names = BarNames(Bars);
    const int n = Bars.Count();
    for (int k = 0; k < n; ++k)
        q->append(BarSet(Bars, names, c_.Legend.Inverted ? n - 1 - k : k));
    AddOnAxes(q, Axes, true, [&] { return AddBarNamesAxis(names); });
    return q;
}

QAbstractSeries* TQtChart::AddLine(const TLineSeries& Line, TBuildAxes& Axes)
{
    auto* q = new QLineSeries();
    q->setName(QString());
    q->setPen(QPen(ToQColor(Line.SeriesColor), 2));
    for (const TChartPoint& p : Line.Points)
        q->append(p.X, p.Y);
    q->setPointsVisible(true);
    AddOnAxes(q, Axes, false, [&] { return AddPointNamesAxis(Line); });
    return q;
}

void TQtChart::AddOnAxes(QAbstractSeries* Series, TBuildAxes& Axes, bool NamesLeft,
                         const std::function<QAbstractAxis*()>& MakeNames)
{
    chart_->addSeries(Series);
    QAbstractAxis*& names = NamesLeft ? Axes.Left : Axes.Bottom;
    QAbstractAxis*& values = NamesLeft ? Axes.Bottom : Axes.Left;
    if (!names)
        names = MakeNames();
    if (!values)
        values = AddValueAxis(NamesLeft ? bottomLabels_ : leftLabels_);
    Series->attachAxis(names);
    Series->attachAxis(values);
}

QAbstractAxis* TQtChart::AddBarNamesAxis(const QStringList& Names)
{
    // The names stand at their bars: bar i at i of the range -0.5 .. n - 0.5.
    auto* axis = new QBarCategoryAxis();
    axis->append(Names);
    chart_->addAxis(axis, Qt::AlignLeft);
    const int n = static_cast<int>(Names.size());
    leftLabels_.Lo = -0.5;
    leftLabels_.Hi = n - 0.5;
    for (int i = 0; i < n; ++i)
        leftLabels_.Shown.emplace_back(i, Names[i]);
    return axis;
}

QAbstractAxis* TQtChart::AddPointNamesAxis(const TLineSeries& Line)
{
    // Every labelled point shows its name, with a grid line through it.
    auto* axis = new QCategoryAxis();
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (const TChartPoint& p : Line.Points)
        if (!p.Label.isEmpty())
            bottomLabels_.Shown.emplace_back(p.X, p.Label);
    std::stable_sort(bottomLabels_.Shown.begin(), bottomLabels_.Shown.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [x, label] : bottomLabels_.Shown)
        axis->append(QString::number(axis->count()), x);
    chart_->addAxis(axis, Qt::AlignBottom);
    return axis;
}

QCategoryAxis* TQtChart::AddValueAxis(TAxisLabelLine& Line)
{
    // Its labels come from RoundLabels, its grid lines stand at them.
    auto* axis = new QCategoryAxis();
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart_->addAxis(axis, Line.Vertical ? Qt::AlignLeft : Qt::AlignBottom);
    Line.Grid = axis;
    return axis;
}

void TQtChart::RangeAxes(const TBuildAxes& Axes)
{
    double minX, maxX, minY, maxY;
    c_.ValueExtent(true, minX, maxX, minY, maxY);
    for (auto [axis, line, lo, hi] : { std::tuple { Axes.Bottom, &bottomLabels_, minX, maxX },
                                       std::tuple { Axes.Left, &leftLabels_, minY, maxY } }) {
        line->Visible = StyleAxis(axis, *line->Axis, c_.AxisVisible);
        if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            SetAxisRange(values, *line->Axis, lo, hi);
            line->Lo = values->min();
            line->Hi = values->max();
        }
        if (line->Grid)
            line->Grid->setStartValue(line->Lo);
    }
}

int TQtChart::MarkReach(const std::vector<TChartSeries*>& Series) const
{
    const QFontMetrics fm(c_.Legend.Font.ToQFont());
    double marks = 0;
    for (const TChartSeries* s : Series) {
        if (!s->Active || !s->Marks.Visible || s->Marks.Style != smsValue)
            continue;
        const bool bars = dynamic_cast<const THorizBarSeries*>(s) != nullptr;
        for (const TChartPoint& p : s->Points) {
            const double w = MarkSize(fm, MarkText(bars ? p.X : p.Y)).width();
            marks = std::max(marks, bars ? w + kMarkGap : w / 2);
        }
    }
    return static_cast<int>(std::ceil(marks));
}
