/*
 * Records each text, line and fill the canvas is asked to draw as one Item in Items, in drawing
 * order; Texts and Lines pick out one kind from that list.
 */
#include "RecordingCanvas.h"

int TRecordingCanvas::TextWidth(const QString& Text) const
{
    // With CharWidth 7, "abc" is 21 wide; with CharWidth 0 the base canvas measures the text in
    // its font.
    return CharWidth > 0 ? CharWidth * static_cast<int>(Text.size()) : TCanvas::TextWidth(Text);
}

std::vector<TRecordingCanvas::Item> TRecordingCanvas::Texts() const
{
    std::vector<Item> r;
    for (const Item& i : Items)
        if (i.Kind == Op::Text)
            r.push_back(i);
    return r;
}

std::vector<TRecordingCanvas::Item> TRecordingCanvas::Lines() const
{
    std::vector<Item> r;
    for (const Item& i : Items)
        if (i.Kind == Op::Line)
            r.push_back(i);
    return r;
}

void TRecordingCanvas::DrawText(int X, int Y, const QString& Text)
{
    Items.push_back({ Op::Text, QPoint(X, Y), QPoint(X + TextWidth(Text), Y), Text, Font.Color, Font });
}

void TRecordingCanvas::DrawLine(QPoint From, QPoint To)
{
    Items.push_back({ Op::Line, From, To, {}, PenColor, Font });
}

void TRecordingCanvas::DrawFill(const QRect& Rect)
{
    // A fill keeps the rectangle's corners, and QRect's bottomRight is inclusive: a 10×4 rect at
    // (0,0) gives To (9,3).
    Items.push_back({ Op::Fill, Rect.topLeft(), Rect.bottomRight(), {}, BrushColor, Font });
}
