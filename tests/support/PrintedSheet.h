#pragma once
// What a recorded print document put on its sheet, as rectangles.
#include "Printer.h"
#include "RecordingPrinter.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Every pair of the sheet's pictures and texts that lie on each other, named
// for a failure message; empty when nothing overlaps.
inline QStringList OverlapsOnSheet(const TRecordingPrinter& Printer)
{
    std::vector<std::pair<QString, QRect>> items;
    for (const QRect& r : Printer.StretchedDests)
        items.emplace_back(QStringLiteral("picture"), r);
    for (const auto& t : Printer.DrawnTexts())
        items.emplace_back(t.Text, t.Bounds);
    QStringList overlaps;
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            if (items[i].second.intersects(items[j].second))
                overlaps << QStringLiteral("«%1» on «%2»").arg(items[i].first, items[j].first);
    return overlaps;
}
