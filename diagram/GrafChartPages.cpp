// The chart page and the list page of the diagram window, the chart page's
// tool bar and the series its buttons build.
#include "LemvGraf.h"

#include "Application.h"
#include "Chart.h"
#include "ChartSeries.h"
#include "Errors.h"
#include "GrafStyle.h"
#include "NumFormat.h"
#include "PaintBox.h"
#include "Win1251.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// MakeToolButtons stores each button's ToolAction under this property name and ToolButtonAction
// reads it back, so both must use the same name.
const char* const kToolActionProperty = "lemvToolAction";

// The starting font for the chart's title, legend and axis labels in AddChartPage: Times New Roman
// at 8 points with the Russian charset, so Cyrillic labels draw.
TChartFont RussianTimes8()
{
    TChartFont f;
    f.Charset = RUSSIAN_CHARSET;
    f.Name = QStringLiteral("Times New Roman");
    f.Size = 8;
    return f;
}

// Both axes span exactly the values of the chart's series.
void FitAxes(TChart* Chart)
{
    // ValueExtent fills the four bounds over the chart's series; with each axis no longer
    // automatic and its Increment at 0, SetMinMax pins it to exactly that range.
    double minX, maxX, minY, maxY;
    Chart->ValueExtent(false, minX, maxX, minY, maxY);
    Chart->LeftAxis.Automatic = false;
    Chart->LeftAxis.Increment = 0;
    Chart->LeftAxis.SetMinMax(minY, maxY);
    Chart->BottomAxis.Automatic = false;
    Chart->BottomAxis.Increment = 0;
    Chart->BottomAxis.SetMinMax(minX, maxX);
    Chart->RightAxis.SetMinMax(0, 0);
    Chart->TopAxis.SetMinMax(0, 0);
}

// The program's builders: the series marked with their values and active,
// the axes fitted to them.
template <typename S, typename List, typename Prepare, typename Point>
void BuildFittedSeries(TCurrentPage* Page, List TRecFileGraf::*Entries, Prepare PrepareSeries, Point AddPoint)
{
    // BuildSeries gets the page, the list member whose entries are walked, the per-type preparer,
    // the marking step and AddPoint; AddPoint receives an entry index and an Add callback, and a
    // builder below skips an entry by returning without calling Add.
    TChart* chart = BuildSeries<S>(
        Page, Entries, PrepareSeries,
        [](S& Series) {
            Series.Marks.Style = smsValue;
            Series.Active = true;
        },
        AddPoint);
    // The axes are fitted only after the points are added, so the extent covers the new series;
    // the repaint then shows the result.
    FitAxes(chart);
    chart->Repaint();
}

} // namespace

// ---------------------------------------------------------------------------
// Pages

QSize TGrafForm::OuterSize() const
{
    // The size is taken from GrafForm when it is set, else from this form; frameGeometry includes
    // the window frame, not only the client area.
    const TGrafForm* w = GrafForm ? GrafForm : this;
    return w->frameGeometry().size();
}

TCurrentPage* TGrafForm::NewPage(const std::string& Title)
{
    // CurrentPage is replaced here, so the series builders and Toggle3D afterwards act on the
    // newest page.
    CurrentPage = new TCurrentPage();
    CurrentPage->TabSheet = new QWidget();
    auto* sheetLayout = new QVBoxLayout(CurrentPage->TabSheet);
    // The margin-free vertical layout is the one the page adders fill; AddChartFxListPage later
    // turns it right-to-left.
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    // Only a change of tab by the user or SelectNextPage runs the change handler.
    const QSignalBlocker block(PageControl1);
    PageControl1->addTab(CurrentPage->TabSheet, AnsiToQString(Title));
    return CurrentPage;
}

QLabel* TGrafForm::NewCaptionLabel(QWidget* Parent)
{
    auto* label = new QLabel(Parent);
    const QSize outer = OuterSize();
    // The label sits a sixth of the outer width across and a quarter of the outer height down,
    // truncated; a 900 by 600 window puts it at (150, 150).
    label->move(static_cast<int>(std::trunc(outer.width() / 6.0)), static_cast<int>(std::trunc(outer.height() / 4.0)));
    label->setFont(TimesFont(8, false));
    return label;
}

TGrafForm::ToolAction TGrafForm::ToolButtonAction(QToolButton* Button)
{
    // A null button gives None; otherwise the int stored by MakeToolButtons is cast back to
    // ToolAction.
    return Button ? static_cast<ToolAction>(Button->property(kToolActionProperty).toInt()) : ToolAction::None;
}

void TGrafForm::MakeToolButtons(QToolBar* Bar, const std::vector<std::string>& Captions,
                                const std::vector<std::string>& Hints)
{
    // Hints must have at least as many entries as Captions; otherwise at() throws
    // std::out_of_range, and AddChartPage's catch turns that into a null page.
    const int n = static_cast<int>(Captions.size());
    for (int i = 0; i < n; ++i) {
        auto* button = new QToolButton(Bar);
        setFont(TimesFont(8, true));
        // The bar's style sheet stops the font's inheritance: the button takes
        // the bar's font (the panel's) itself.
        button->setFont(Bar->font());
        button->setText(AnsiToQString(Captions[i]));
        button->setToolTip(AnsiToQString(Hints.at(i)));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        // A caption of "|" becomes a disabled, textless divider 8 pixels wide with no action, but
        // it still counts in the distance from the end used below.
        if (Captions[i] == "|") {
            button->setObjectName(QStringLiteral("Divider"));
            button->setEnabled(false);
            button->setText(QString());
            button->setFixedWidth(8);
            Bar->addWidget(button);
            continue;
        }
        // Actions go by distance from the last button. With the captions 3D, |, Diagram, Graph (n
        // 4), Graph is 0 and gets LineChart, Diagram is 1 and gets HorizBars, and 3D is 3 and gets
        // Toggle3D. In BarList the single 3D button is 0 and gets Toggle3D.
        const int fromLast = n - 1 - i; // 0 for the last button
        ToolAction action = ToolAction::None;
        if (Mode == TGrafMode::Text || Mode == TGrafMode::Word) {
            if (fromLast == 0)
                action = ToolAction::LineChart;
            else if (fromLast == 1)
                action = ToolAction::HorizBars;
            else if (fromLast == 3)
                action = ToolAction::Toggle3D;
        } else if (Mode == TGrafMode::BarList && fromLast == 0) {
            action = ToolAction::Toggle3D;
        }
        // Every button except the divider stores its action, None included, so ToolButtonAction
        // can read any of them.
        button->setProperty(kToolActionProperty, static_cast<int>(action));
        button->setMinimumHeight(22);
        button->setMinimumWidth(23);
        // Buttons left at None get no click handler; the others run their work through RunHandler.
        if (action != ToolAction::None)
            connect(button, &QToolButton::clicked, this, [this, action] {
                RunHandler([this, action] {
                    if (action == ToolAction::Toggle3D)
                        Toggle3D();
                    else if (action == ToolAction::HorizBars)
                        BuildHorizBars();
                    else
                        BuildLineChart();
                });
            });
        Bar->addWidget(button);
    }
}

TCurrentPage* TGrafForm::AddChartPage(const std::string& Title)
{
    try {
        // An exception thrown while building the page makes the function answer nullptr instead of
        // a page.
        TCurrentPage* page = NewPage(Title);
        QFont sheetFont = page->TabSheet->font();
        sheetFont.setFamily(QStringLiteral("Times New Roman"));
        page->TabSheet->setFont(sheetFont);
        auto* sheetLayout = page->TabSheet->layout();

        // The client panel stacks the tool bar above the chart; the chart is added with stretch 1,
        // so it takes the height left after the 34-pixel bar.
        page->ClientPanel = new QFrame(page->TabSheet);
        page->ClientPanel->setFont(TimesFont(8, true));
        SetBackground(page->ClientPanel, clBtnFace);
        auto* panelLayout = new QVBoxLayout(page->ClientPanel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        panelLayout->setSpacing(0);
        sheetLayout->addWidget(page->ClientPanel);
        page->ClientPanel->setVisible(true);

        page->ToolBar = new QToolBar(page->ClientPanel);
        page->ToolBar->setFixedHeight(34);
        page->ToolBar->setContentsMargins(15, 2, 2, 2);
        page->ToolBar->setStyleSheet(QStringLiteral("QToolBar { border: 1px inset gray; }"));
        panelLayout->addWidget(page->ToolBar);
        // MakeChartToolBar reads Mode, so Mode must be set before the page is added; in modes
        // other than Text, Word and BarList the bar gets no buttons.
        MakeChartToolBar(page);

        TChart* chart = new TChart();
        page->Chart = chart;
        chart->AutoSize = true;
        chart->AxisVisible = true;
        chart->AllowZoom = true;
        chart->BevelInner = bvNone;
        chart->BevelOuter = bvNone;
        chart->MarginLeft = 5;
        chart->BackColor = clBtnFace;
        chart->Color = clBtnFace;
        chart->setVisible(true);
        chart->setEnabled(true);
        chart->Legend.Inverted = true;
        chart->Title.Font = RussianTimes8();
        chart->Legend.Font = RussianTimes8();
        chart->LeftAxis.LabelsFont = RussianTimes8();
        chart->BottomAxis.LabelsSeparation = 50;
        chart->BottomAxis.LabelStyle = talAuto;
        chart->BottomAxis.LabelsFont = RussianTimes8();

        // The caption label is not placed in the panel layout; it stays at the position
        // NewCaptionLabel gives it.
        page->CaptionLabel = NewCaptionLabel(page->ClientPanel);
        chart->setParent(page->ClientPanel);
        panelLayout->addWidget(chart, 1);
        return page;
    } catch (...) {
        return nullptr;
    }
}

void TGrafForm::MakeChartToolBar(TCurrentPage* Page)
{
    Page->ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The captions and hints go through Ansi because MakeToolButtons decodes them with
    // AnsiToQString; the divider's hint is empty so that Hints lines up with Captions.
    if (Mode == TGrafMode::Text || Mode == TGrafMode::Word)
        MakeToolButtons(Page->ToolBar, { "3D", "|", Ansi("Диаграмма"), Ansi("График") },
                        { Ansi("Объемный график"), "", Ansi("Диаграмма"), Ansi("График") });
    else if (Mode == TGrafMode::BarList)
        MakeToolButtons(Page->ToolBar, { "3D" }, { Ansi("Объемный график") });
}

TCurrentPage* TGrafForm::AddListPage(const std::string& Title)
{
    try {
        TCurrentPage* page = NewPage(Title);
        // The caption label sits on the tab sheet itself at the computed position, outside the
        // layout that holds the scroll box.
        page->CaptionLabel = NewCaptionLabel(page->TabSheet);

        page->ScrollBox = new QScrollArea();
        page->ScrollBox->setFrameShape(QFrame::NoFrame);
        SetBackground(page->ScrollBox, clBtnFace);
        // With widgetResizable the paint box follows the viewport's size; each arrow step scrolls
        // 8 pixels.
        page->ScrollBox->setWidgetResizable(true);
        page->ScrollBox->verticalScrollBar()->setSingleStep(8);
        UseDarkThumbs(page->ScrollBox);
        page->PaintBox = new TPaintBox();
        page->PaintBox->Color = clBtnFace;
        // Painting the paint box is handed to FormPaint, with the paint box as Sender.
        page->PaintBox->OnPaint = [this](QObject* Sender) { FormPaint(Sender); };
        page->ScrollBox->setWidget(page->PaintBox);
        page->ScrollBox->setParent(page->TabSheet);
        page->TabSheet->layout()->addWidget(page->ScrollBox);
        return page;
    } catch (...) {
        return nullptr;
    }
}

// ---------------------------------------------------------------------------
// The chart

void TGrafForm::DrawChartPage(TRecFileGraf* Page)
{
    // The whole update runs inside Silently; a Page that is not a TCurrentPage leaves everything
    // unchanged.
    Silently([&] {
        auto* page = dynamic_cast<TCurrentPage*>(Page);
        if (!page)
            return;
        if (page->TabSheet)
            PageControl1->setTabText(PageControl1->indexOf(page->TabSheet), AnsiToQString(page->Title));
        // The tab text has already been refreshed from page->Title, which also becomes the chart
        // title below.
        TChart* chart = ChartOf(page);
        chart->Frame.Visible = true;
        chart->Frame.Color = clBlack;
        chart->Frame.Width = 1;
        chart->Frame.Style = psSolid;
        for (TChartAxis* a : { &chart->LeftAxis, &chart->BottomAxis }) {
            a->LabelsFont.Name = QStringLiteral("Times New Roman");
            a->LabelsFont.Bold = false;
            a->LabelsFont.Size = 8;
        }
        chart->LeftWall.Color = clBtnFace;
        chart->BottomWall.Color = clBtnFace;
        // These two setFont calls act on the form, not the chart; the later Times 8 bold is the
        // one left in place.
        QFont f = font();
        f.setFamily(QStringLiteral("Times New Roman"));
        setFont(f);
        chart->BottomAxis.Visible = true;
        setFont(TimesFont(8, true));
        chart->Legend.Font.Name = QStringLiteral("Times New Roman");
        chart->Legend.Font.Size = 8;
        chart->Title.Font.Name = QStringLiteral("Times New Roman");
        chart->Title.Font.Bold = true;
        chart->Title.Font.Size = 8;
        // The title text is cleared before its single line is added, so repeated draws do not pile
        // up lines.
        chart->Title.Text.clear();
        chart->Title.Text << AnsiToQString(page->Title);
        // DrawPageSeries chooses the builder by Mode: bars from the significant names in the text
        // and word modes, bars from the bar list in BarList, and otherwise only a repaint.
        DrawPageSeries(chart);
    });
}

void TGrafForm::DrawPageSeries(TChart* Chart)
{
    if (Mode == TGrafMode::Text || Mode == TGrafMode::Word)
        BuildHorizBars();
    else if (Mode == TGrafMode::BarList)
        BuildBarsFromObjects();
    else
        Chart->Repaint();
}

void TGrafForm::BuildHorizBars()
{
    BuildFittedSeries<THorizBarSeries>(
        CurrentPage, &TRecFileGraf::SignificantNames,
        [](THorizBarSeries& Series) {
            // The bars start at a y origin of 0.
            Series.UseYOrigin = true;
            Series.YOrigin = 0;
        },
        [this](int j, const auto& Add) {
            // Entries whose parsed value is under SignificantScore are skipped; if the threshold
            // were 2.5, a value of 2.4 would get no bar and 3.1 would get a red bar labelled with
            // its name.
            const double v = StrToFloat(CurrentPage->SignificantValues.Strings(j));
            if (v < SignificantScore)
                return;
            const QString label = AnsiToQString(CurrentPage->SignificantNames.Strings(j));
            Add([&](THorizBarSeries& s) { s.AddBar(v, label, clRed); });
        });
}

void TGrafForm::BuildLineChart()
{
    BuildFittedSeries<TLineSeries>(
        CurrentPage, &TRecFileGraf::SignificantNames, [](TLineSeries&) {},
        [this](int j, const auto& Add) {
            // Every entry takes its place on the x axis, drawn or not.
            const int x = CurrentPage->SignificantNames.Count() - j;
            // With four names, j 0 lands at x 4 and j 3 at x 1, so the list runs right to left,
            // and only values at or above SignificantScore get a point.
            const double v = StrToFloat(CurrentPage->SignificantValues.Strings(j));
            if (v < SignificantScore)
                return;
            const QString label = AnsiToQString(CurrentPage->SignificantNames.Strings(j));
            Add([&](TLineSeries& s) { s.AddXY(x, v, label, s.SeriesColor); });
        });
}

void TGrafForm::BuildBarsFromObjects()
{
    BuildFittedSeries<THorizBarSeries>(
        CurrentPage, &TRecFileGraf::BarList, [](THorizBarSeries&) {},
        [this](int j, const auto& Add) {
            // CurBarItem is left pointing at the last item read; a null object throws, which ends
            // the build.
            CurrentPage->CurBarItem = CurrentPage->BarList.Objects(j);
            if (!CurrentPage->CurBarItem)
                throw Exception("Bar list entry without an item");
            const TBarItem item = *CurrentPage->CurBarItem;
            // The bar takes the value after a round trip through FormatFixed(Value, 5, 2) and
            // StrToFloat, so it matches the formatted text rather than the raw double.
            const double v = StrToFloat(FormatFixed(item.Value, 5, 2));
            Add([&](THorizBarSeries& s) { s.AddBar(v, AnsiToQString(item.Label), item.Colour); });
        });
}

void TGrafForm::Toggle3D()
{
    // On a page without a chart, such as a list page, the button does nothing; otherwise each
    // press flips View3D and repaints.
    if (CurrentPage && CurrentPage->Chart) {
        CurrentPage->Chart->View3D = !CurrentPage->Chart->View3D;
        CurrentPage->Chart->Repaint();
    }
}
