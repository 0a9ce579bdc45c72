// Painting the word window: the word's scale list in the word mode, and in
// the text mode the list with fixed distances and the bars of the
// significant values.
#include "WordGraf.h"

#include "Errors.h"
#include "ListLayout.h"
#include "MeanWrd.h"
#include "NumFormat.h"
#include "Win1251.h"

#include <cmath>

namespace {

constexpr int kWordListRow = 15; // the rows of the list with fixed distances
constexpr int kScaleBarRow = 20; // the rows of the scale bars

} // namespace

void TWordGrafForm::FormPaint(QObject*)
{
    Silently([&] {
        if (Mode == TGrafMode::Text) {
            if (PageKind == TPageKind::Chart)
                PaintWordListPage(CurrentPage);
            else if (PageKind == TPageKind::List)
                PaintScaleBars(CurrentPage, true, clRed);
        } else if (Mode == TGrafMode::Word && CurrentWordAnalysis) {
            CurrentWordAnalysis->PaintScaleList(CurrentPage, height(), width());
        }
    });
}

int TWordGrafForm::ListLineStep() const
{
    if (Mode == TGrafMode::Text)
        return PageKind == TPageKind::Chart ? kWordListRow : PageKind == TPageKind::List ? kScaleBarRow : 0;
    return Mode == TGrafMode::Word ? ListRowHeightFor(height()) : 0;
}

// The shown page's tab takes the page's title; then the program's arrangement
// of its scroll box.
void TWordGrafForm::ArrangeListPage()
{
    Silently([&] {
        if (CurrentPage && CurrentPage->TabSheet)
            SetTabCaption(CurrentPage, CurrentPage->Title);
    });
    TGrafForm::ArrangeListPage();
}

void TWordGrafForm::PaintWordListPage(TRecFileGraf* Page)
{
    Silently([&] {
        TCurrentPage* page = nullptr;
        TCanvas* c = ListPageCanvas(Page, page);
        if (!c)
            return;
        TListLayout layout;
        layout.Row = kWordListRow;
        layout.NameX = 3;
        layout.ValueX = 150;
        layout.RuleOffset = 20;
        layout.RuleBelow = c->Font.Size;
        layout.SoundGap = 50;
        layout.BottomRuleRows = 2;
        layout.SummaryGap = 70;
        layout.SummaryFirst = 5;
        layout.SummaryStep = 20;
        DrawPageList(*c, *page, layout);
    });
}

void TWordGrafForm::PaintScaleBars(TRecFileGraf* Page, bool Shadow, TColor ShadowColor)
{
    Silently([&] {
        TCurrentPage* page = nullptr;
        TCanvas* c = ListPageCanvas(Page, page);
        if (!c)
            return;
        c->TextOut(192, 1, QStringLiteral("10     12     14     16     18     20"));
        c->TextOut(192, 20, QStringLiteral(" |        |        |        |        |        |"));
        const int PX = c->PenPos().x();
        const int Span = PX - 180;
        for (int i = 0; i < page->SignificantNames.Count(); ++i) {
            const QString value = AnsiToQString(page->SignificantValues.Strings(i));
            const double v = StrToFloat(page->SignificantValues.Strings(i));
            // A value below SignificantScore leaves its row empty.
            if (v < SignificantScore)
                continue;
            const QString name = AnsiToQString(page->SignificantNames.Strings(i));
            const int Y = 50 + kScaleBarRow * i;
            if (Shadow) {
                c->Font.Color = ShadowColor;
                c->TextOut(12, Y - 1, name);
            }
            c->Font.Color = clBlack;
            c->TextOut(10, Y, name);
            // 0.091, not 1/11: a value of 20 reaches a little past the span.
            int L = static_cast<int>(std::trunc((static_cast<long double>(v) - static_cast<long double>(SignificantScore)) * Span * 0.091L));
            if (L > Span)
                L = Span;
            c->PenWidth = 5;
            if (Shadow) {
                c->PenColor = ShadowColor;
                c->MoveTo(182 + L, Y - 2);
                c->LineTo(182, Y - 2);
            }
            c->PenColor = clBlue;
            c->MoveTo(180 + L, Y);
            c->LineTo(180, Y);
            if (Shadow) {
                c->Font.Color = ShadowColor;
                c->TextOut(PX + 52, Y - 1, value);
            }
            c->Font.Color = clBlack;
            c->TextOut(PX + 50, Y, value);
        }
    });
}
