/*
 * Gives the screen's size and free area from a size that tests set, when valid and non-empty, else
 * from the primary screen, else 1024 by 768 when no screen exists.
 */
#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QSize g_screenSize;
}

QSize VirtualScreenSize()
{
    if (g_screenSize.isValid() && !g_screenSize.isEmpty())
        return g_screenSize;
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->virtualSize() : QSize(1024, 768);
}

QRect AvailableScreenArea()
{
    if (g_screenSize.isValid() && !g_screenSize.isEmpty())
        return QRect(QPoint(0, 0), g_screenSize);
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void SetVirtualScreenSize(QSize Size)
{
    g_screenSize = Size;
}
