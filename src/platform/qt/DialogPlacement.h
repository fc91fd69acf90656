// Where a dialog opens: centred over the window it belongs to, inside that window's screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QDialog;

namespace platform
{

// The top left corner of a window of that size centred over the owner's frame, moved into the
// available area where it would stick out (its top left corner stays inside when it is larger).
QPoint CentredOver(const QRect& ownerFrame, const QSize& size, const QRect& available);

// Places the dialog when it is next shown, over its parent's top-level window when that is on
// screen; a dialog without one (or over a hidden or minimised window) is left to the desktop.
void PlaceOverOwner(QDialog& dialog);

} // namespace platform
