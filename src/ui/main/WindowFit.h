// A stored window rectangle on the screen it opens on: a session at another scale or on a larger
// screen may have stored one that the present screen cannot hold.
#pragma once

#include <QRect>

// No larger than the available area and wholly on it; a rectangle that fits stays as it is.
QRect FitToScreen(const QRect& stored, const QRect& available);
// The available area of the screen under the rectangle's centre, else of the primary screen;
// invalid when there is no screen.
QRect AvailableAreaFor(const QRect& stored);
