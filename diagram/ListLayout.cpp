/*
 * Draws a page's list: scale names with their values, a vertical rule, the sound-letter lines in
 * columns, a horizontal rule and three summary lines. DrawPageList lays these out from a
 * TListLayout and returns the marks X0 and RuleY for what is drawn after it. ListPageCanvas gives
 * the paint box's canvas, filled with its colour and set to the list font. ListRowHeightFor and
 * SetListScrollRange size the rows and the scrolled area to match what was drawn.
 */
#include "ListLayout.h"

#include "Errors.h"
#include "NumFormat.h"
#include "PaintBox.h"
#include "Win1251.h"

#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

void UseListFont(TCanvas& C, int Size)
{
    C.Font.Bold = true;
    C.Font.Name = QStringLiteral("Times New Roman");
    C.Font.Size = Size;
    C.Font.Color = clBlack;
    C.PenWidth = 1;
}

TListMarks DrawPageList(TCanvas& C, TRecFileGraf& Page, const TListLayout& L)
{
    // The mark colour appears only when the layout asks for colours and the entry is marked;
    // otherwise the entry is black.
    const auto colour = [&L](bool Marked, TColor Mark) { return L.Colours && Marked ? Mark : clBlack; };

    // Without scale rows the columns start at the value column's top.
    TListMarks m;
    m.X0 = L.ValueX;
    int Y0 = L.Top;
    for (int i = 0; i < Page.ScaleList.Count(); ++i) {
        Page.CurScaleItem = Page.ScaleList.Objects(i);
        if (!Page.CurScaleItem)
            throw Exception("Scale entry without an item");
        C.Font.Color = colour(Page.CurScaleItem->Value >= SignificantScore, clRed);
        C.TextOut(L.NameX, L.Top + i * L.Row, AnsiToQString(Page.CurScaleItem->Name));
        C.TextOut(L.ValueX, L.Top + i * L.Row, AnsiToQString(FormatFixed(Page.CurScaleItem->Value, 5, 2)));
        // The sound columns start where the pen stands after the first row's value, so they sit to
        // the right of the values column.
        if (i == 0) {
            m.X0 = C.PenPos().x();
            Y0 = C.PenPos().y();
        }
    }
    const QPoint last = C.PenPos();
    // The vertical rule runs from the first row's y down to RuleBelow past the pen's y after the
    // last scale row.
    C.MoveTo(m.X0 + L.RuleOffset, Y0);
    C.LineTo(m.X0 + L.RuleOffset, last.y() + L.RuleBelow);

    C.Font.Color = clBlack;
    int column = m.X0, row = 0;
    // The sound lines fill columns of 15 rows. After indexes 14 and 29 the next column starts at
    // the pen's x, so entry 15 goes to row 0 of the second column. Entries after 44 stay in the
    // third column.
    for (int i = 0; i < Page.SoundList.Count(); ++i) {
        Page.CurSoundItem = Page.SoundList.Objects(i);
        if (!Page.CurSoundItem)
            throw Exception("Sound entry without an item");
        C.Font.Color = colour(std::fabs(Page.CurSoundItem->Z) >= 1.0, clBlue);
        C.TextOut(column + L.SoundGap, L.Top + row * L.Row, AnsiToQString(Page.SoundList.Strings(i)));
        ++row;
        if (i == 14 || i == 29) {
            column = C.PenPos().x();
            row = 0;
        }
    }
    const QPoint end = C.PenPos();
    // The rule lies BottomRuleRows rows below the last sound line and runs leftwards, back to the
    // first column's start.
    m.RuleY = end.y() + L.BottomRuleRows * L.Row;
    C.MoveTo(end.x(), m.RuleY);
    C.LineTo(m.X0 + L.SoundGap, m.RuleY);

    // With Colours false, colour(true, ...) still yields black.
    C.Font.Color = colour(true, clMaroon);
    const int y = m.RuleY + L.SummaryFirst;
    C.TextOut(m.X0 + L.SummaryGap, y, AnsiToQString(Page.SoundTotalLine));
    C.TextOut(m.X0 + L.SummaryGap, y + L.SummaryStep, AnsiToQString(Page.SyllablesLine));
    C.TextOut(m.X0 + L.SummaryGap, y + 2 * L.SummaryStep, AnsiToQString(Page.HighShareLine));
    return m;
}

TCanvas* ListPageCanvas(TCurrentPage& Page)
{
    // Only the paint box's own paint (or a test canvas) can draw on it.
    TCanvas* c = Page.PaintBox ? Page.PaintBox->Canvas() : nullptr;
    // This is null when the page has no paint box, or when the box is not painting at the moment.
    if (!c)
        return nullptr;
    c->BrushColor = Page.PaintBox->Color;
    c->FillRect(Page.PaintBox->rect());
    UseListFont(*c, 8);
    return c;
}

TCanvas* ListPageCanvas(TRecFileGraf* Page, TCurrentPage*& Current)
{
    // Current is set to null when Page is not a TCurrentPage, and the result is then null as well.
    Current = dynamic_cast<TCurrentPage*>(Page);
    return Current ? ListPageCanvas(*Current) : nullptr;
}

int ListRowHeightFor(int AreaHeight)
{
    // The height is truncated, so an area 570 high gives rows of 20.
    return static_cast<int>(std::trunc(AreaHeight / 28.0));
}

void SetListScrollRange(TCurrentPage& Page, int LineStep, const QRect& Drawn)
{
    QScrollArea* box = Page.ScrollBox;
    if (!box || !Page.PaintBox)
        return;
    if (LineStep > 0)
        box->verticalScrollBar()->setSingleStep(LineStep);
    // The box grows past the view only for what is drawn, with the margin the
    // names keep from the left edge below the last line.
    constexpr int kMargin = 3;
    // A drawn rectangle whose bottom is 399 gives a minimum height of 403. An empty one gives 0,
    // which lets the box shrink back to its view. The height is set only when it differs.
    const int height = Drawn.isEmpty() ? 0 : Drawn.bottom() + 1 + kMargin;
    if (Page.PaintBox->minimumHeight() != height)
        Page.PaintBox->setMinimumHeight(height);
}
