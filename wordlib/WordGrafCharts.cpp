// The word window's chart page: its tool bar of images and the four series
// builders. The library's series keep the chart's own axis ranges, set no
// origin and leave the series as they were created.
#include "WordGraf.h"

#include "Application.h"
#include "ChartSeries.h"
#include "KeptPixmaps.h"
#include "NumFormat.h"
#include "PageRecords.h"
#include "Win1251.h"

#include <QIcon>
#include <QToolBar>
#include <QToolButton>

namespace {

// The strip's pictures, 16 pixels wide, fuchsia transparent; kept, so that
// every window paints the same pixmaps.
QList<QPixmap> StripImages(const QString& Resource)
{
    QList<QPixmap> images;
    // The width is cut to whole 16-pixel pictures, so a strip 72 pixels wide yields 4 pictures and
    // the last 8 pixels are dropped; each picture is kept under a key made of the resource and its
    // index.
    const int count = QImage(Resource).width() / 16;
    for (int i = 0; i < count; ++i)
        images << KeptPixmap(QStringLiteral("quenlit%1/%2").arg(Resource).arg(i),
                             [&] { return StripPicture(QImage(Resource), i); });
    return images;
}

} // namespace

void TWordGrafForm::MakeChartToolBar(TCurrentPage* Page)
{
    // The strip is appended on every call, so the list grows by one strip per chart page while the
    // lowest indexes keep naming the first strip's pictures.
    AGrafImageList << StripImages(QStringLiteral(":/quenlit/SMALLIMAGES"));
    Page->ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Page->ToolBar->setIconSize(QSize(16, 16));
    Page->ToolBar->setEnabled(true);
    Page->ToolBar->setVisible(true);
    // Traced with HighIndex 3 and FirstImageIndex 3: "3D" gets image 3 (Toggle3D), the divider
    // uses up 2, the third caption gets 1 (bars) and the fourth gets 0 (line chart).
    MakeToolButtons(Page->ToolBar, { "3D", "|", Ansi("Диаграмма"), Ansi("График") }, 3, 3,
                    { Ansi("Объемный график"), "", Ansi("Диаграмма"), Ansi("График") });
}

void TWordGrafForm::MakeToolButtons(QToolBar* Bar, const std::vector<std::string>& Captions, int HighIndex,
                                    int FirstImageIndex, const std::vector<std::string>& Hints)
{
    int c = FirstImageIndex;
    // c falls by one for each caption, whether or not the caption makes a real button.
    for (int i = 0; i <= HighIndex; ++i, --c) {
        auto* button = new QToolButton(Bar);
        button->setToolTip(AnsiToQString(Hints.at(i)));
        button->setAutoRaise(true);
        // A divider is a disabled 8-pixel button with no handler, but it still uses up its image
        // index.
        if (Captions.at(i) == "|") {
            button->setObjectName(QStringLiteral("Divider"));
            button->setEnabled(false);
            button->setFixedWidth(8);
            Bar->addWidget(button);
            continue;
        }
        button->setObjectName(QStringLiteral("ImageButton%1").arg(c));
        // An index outside the list leaves the button without an icon, but it is still sized and
        // may still get a handler.
        if (c >= 0 && c < AGrafImageList.size())
            button->setIcon(QIcon(AGrafImageList[c]));
        button->setMinimumSize(23, 22);
        // The mode is read once, while the buttons are made; in the Legend mode images 0 and 1 get
        // no handler.
        void (TWordGrafForm::*handler)() = nullptr;
        if (c == 3)
            handler = &TWordGrafForm::Toggle3D;
        else if (c == 0 && (Mode == TGrafMode::Text || Mode == TGrafMode::Word))
            handler = Mode == TGrafMode::Text ? &TWordGrafForm::BuildLineChart : &TWordGrafForm::BuildFullLineChart;
        else if (c == 1 && (Mode == TGrafMode::Text || Mode == TGrafMode::Word))
            handler = Mode == TGrafMode::Text ? &TWordGrafForm::BuildHorizBars : &TWordGrafForm::BuildFullHorizBars;
        if (handler)
            connect(button, &QToolButton::clicked, this, [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
        Bar->addWidget(button);
    }
}

// The chart argument is not used; the bars go to the current page, and any mode other than Text or
// Word draws nothing.
void TWordGrafForm::DrawPageSeries(TChart*)
{
    if (Mode == TGrafMode::Text)
        BuildHorizBars();
    else if (Mode == TGrafMode::Word)
        BuildFullHorizBars();
}

namespace {

// Entry j of the page's significant scales: its value and its name.
struct TEntry {
    double Value;
    QString Label;
};

TEntry EntryOf(const TCurrentPage& Page, int j)
{
    // The value string is parsed back, and entry j of both lists belongs to the same scale because
    // FillWordPage adds the names and the values in pairs.
    return { StrToFloat(Page.SignificantValues.Strings(j)), AnsiToQString(Page.SignificantNames.Strings(j)) };
}

} // namespace

void TWordGrafForm::BuildFullLineChart()
{
    TChart* chart = BuildSeries<TLineSeries>(
        CurrentPage, &TRecFileGraf::SignificantNames, [](TLineSeries&) {},
        [](TLineSeries& s) { s.Marks.Style = smsValue; },
        [this](int j, const auto& Add) {
            // Later entries get smaller x, so with 5 names entry 1 sits at x 4 and entry 4 at x 1.
            const int x = CurrentPage->SignificantNames.Count() - j;
            const TEntry e = EntryOf(*CurrentPage, j);
            Add([&](TLineSeries& s) { s.AddXY(x, e.Value, e.Label, s.SeriesColor); });
        });
    // Only the full variants switch the left axis to automatic after filling; the filtered ones
    // keep the chart's range.
    chart->LeftAxis.Automatic = true;
    chart->Repaint();
}

void TWordGrafForm::BuildLineChart()
{
    TChart* chart = BuildSeries<TLineSeries>(
        CurrentPage, &TRecFileGraf::SignificantNames, [](TLineSeries&) {}, [](TLineSeries&) {},
        [this](int j, const auto& Add) {
            // Every entry takes its place on the x axis, drawn or not.
            const int x = CurrentPage->SignificantNames.Count() - j;
            const TEntry e = EntryOf(*CurrentPage, j);
            // Entries below SignificantScore keep their x but add no point, so the line can have
            // gaps.
            if (e.Value >= SignificantScore)
                Add([&](TLineSeries& s) { s.AddXY(x, e.Value, e.Label, s.SeriesColor); });
        });
    chart->Repaint();
}

void TWordGrafForm::BuildFullHorizBars()
{
    TChart* chart = BuildSeries<THorizBarSeries>(
        CurrentPage, &TRecFileGraf::SignificantNames, [](THorizBarSeries&) {},
        [](THorizBarSeries& s) {
            // The full bars show their values as marks and fill half of each slot.
            s.Marks.Style = smsValue;
            s.BarWidthPercent = 50;
        },
        [this](int j, const auto& Add) {
            const TEntry e = EntryOf(*CurrentPage, j);
            // Bars take no x and follow the order of the Add calls; every bar is red.
            Add([&](THorizBarSeries& s) { s.AddBar(e.Value, e.Label, clRed); });
        });
    chart->LeftAxis.Automatic = true;
    chart->Repaint();
}

void TWordGrafForm::BuildHorizBars()
{
    TChart* chart = BuildSeries<THorizBarSeries>(
        CurrentPage, &TRecFileGraf::SignificantNames, [](THorizBarSeries&) {}, [](THorizBarSeries&) {},
        [this](int j, const auto& Add) {
            const TEntry e = EntryOf(*CurrentPage, j);
            // The same SignificantScore cut as the line chart, but here skipped entries leave no
            // empty slot.
            if (e.Value >= SignificantScore)
                Add([&](THorizBarSeries& s) { s.AddBar(e.Value, e.Label, clRed); });
        });
    chart->Repaint();
}
