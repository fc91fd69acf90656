// Each top-level window of the program has a window handle of the session, so that the rest of
// the program (and a running instance asked by a second one) finds, shows, raises and re-titles
// it through the Windows-shaped calls of platform/Window.h.
#pragma once

#include "platform/Win32Types.h"

class QWidget;

namespace platform
{

// Gives every top-level widget a handle when it is first polished or shown, keeps the handle's
// title equal to the widget's and destroys the handle with the widget. Idempotent.
void InstallWindowHandles();

// The handle of a top-level widget (created on demand); 0 for widgets that are not windows.
HWND HandleOf(QWidget* widget);
// The widget of a handle; nullptr for handles that belong to no widget.
QWidget* WidgetOf(HWND window);

} // namespace platform
