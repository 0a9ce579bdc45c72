#pragma once
// A canvas for tests: records what is drawn. With CharWidth > 0 every
// character is that wide, so positions can be computed by hand.
#include "Canvas.h"

#include <QPoint>
#include <QString>

#include <vector>

class TRecordingCanvas : public TCanvas {
public:
    enum class Op { Text, Line, Fill };
    struct Item {
        Op Kind;
        QPoint From;
        QPoint To; // lines: the end point; texts: the pen after the text
        QString Text;
        TColor Color; // texts: font colour; lines: pen colour; fills: brush colour
        TCanvasFont Font;
    };
    std::vector<Item> Items;
    int CharWidth = 0;

    int TextWidth(const QString& Text) const override;
    std::vector<Item> Texts() const;
    std::vector<Item> Lines() const;

protected:
    void DrawText(int X, int Y, const QString& Text) override;
    void DrawLine(QPoint From, QPoint To) override;
    void DrawFill(const QRect& Rect) override;
};
