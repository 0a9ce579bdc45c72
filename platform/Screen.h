#pragma once
// The virtual screen: the size of the desktop across every monitor
// (SM_CXVIRTUALSCREEN, SM_CYVIRTUALSCREEN).
#include <QRect>
#include <QSize>

QSize VirtualScreenSize();
// The part of the primary screen that windows may take (without the desktop's
// panels); the whole of a size that tests put in place.
QRect AvailableScreenArea();
// Tests put a size of their own in place; an empty size restores the screen's.
void SetVirtualScreenSize(QSize Size);
