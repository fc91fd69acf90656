#include "platform/qt/shell/WindowHandles.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/Window.h"
#include "platform/qt/x11/X11Desktop.h"

namespace platform
{

namespace
{

// Acts on the real widget for the session's window calls.
class WidgetWindowBackend final : public WindowBackend
{
public:
    explicit WidgetWindowBackend(QWidget* widget) : widget(widget) {}

    bool isIconic() const override { return widget && widget->isMinimized(); }

    bool showWindow(int command) override
    {
        if (!widget) return false;
        switch (command) {
        case SW_HIDE:
            widget->hide();
            return true;
        case SW_SHOWNORMAL:
            widget->showNormal();
            return true;
        case SW_RESTORE:
            widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
            widget->show();
            return true;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            widget->showMinimized();
            return true;
        case SW_MAXIMIZE:
            widget->showMaximized();
            return true;
        case SW_SHOW:
            widget->show();
            return true;
        default:
            return false;
        }
    }

    bool setTopMost(bool onTop) override
    {
        if (!widget) return false;
        if (widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return true;
        // Changing the flags hides the window; show it again in the state it had.
        const bool wasVisible = widget->isVisible();
        const Qt::WindowStates states = widget->windowState();
        widget->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (wasVisible) {
            widget->setWindowState(states);
            widget->show();
        }
        return true;
    }

    bool activate() override
    {
        if (!widget) return false;
        widget->raise();
        widget->activateWindow();
        // The window manager may refuse an application's own request while another one is in
        // front; asked as a pager would ask, it brings the window forward.
        ActivateWidgetOnDesktop(widget);
        return true;
    }

    void titleChanged(const std::string& title) override
    {
        const QString text = QString::fromStdString(title);
        if (widget && widget->windowTitle() != text) widget->setWindowTitle(text);
    }

private:
    QPointer<QWidget> widget;
};

struct Entry {
    HWND handle = 0;
    std::unique_ptr<WidgetWindowBackend> backend;
};

bool IsProgramWindow(const QWidget* widget)
{
    if (!widget->isWindow() || widget->windowType() == Qt::Desktop) return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip;
}

class WindowRegistry final : public QObject
{
public:
    HWND handleOf(QWidget* widget)
    {
        if (!widget || !IsProgramWindow(widget)) return 0;
        const auto found = entries.find(widget);
        if (found != entries.end()) return found->second.handle;
        Entry entry;
        entry.handle = CreateWindow(widget->windowTitle().toStdString());
        if (!entry.handle) return 0;
        entry.backend = std::make_unique<WidgetWindowBackend>(widget);
        AttachWindowBackend(entry.handle, entry.backend.get());
        const HWND handle = entry.handle;
        entries.emplace(widget, std::move(entry));
        connect(widget, &QObject::destroyed, this, [this, widget] { forget(widget); });
        return handle;
    }

    QWidget* widgetOf(HWND window) const
    {
        for (const auto& [widget, entry] : entries)
            if (entry.handle == window) return widget;
        return nullptr;
    }

    void forget(QWidget* widget)
    {
        const auto found = entries.find(widget);
        if (found == entries.end()) return;
        // Detach first: the widget is being destroyed and must not be touched by the handle's
        // last messages.
        AttachWindowBackend(found->second.handle, nullptr);
        DestroyWindow(found->second.handle);
        entries.erase(found);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!object->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(object);
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Show:
            handleOf(widget);
            break;
        case QEvent::WindowTitleChange:
            if (const auto found = entries.find(widget); found != entries.end()) {
                const std::string title = widget->windowTitle().toStdString();
                if (GetWindowText(found->second.handle) != title) SetWindowText(found->second.handle, title);
            }
            break;
        case QEvent::WindowActivate:
            if (const auto found = entries.find(widget); found != entries.end())
                NoteForegroundWindow(found->second.handle);
            break;
        case QEvent::ParentChange:
            // A window that became a child widget is no longer a window of its own.
            if (!widget->isWindow()) forget(widget);
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::map<QWidget*, Entry> entries;
};

WindowRegistry& registry()
{
    static WindowRegistry* instance = new WindowRegistry; // lives as long as the process
    return *instance;
}

} // namespace

void InstallWindowHandles()
{
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    qApp->installEventFilter(&registry());
    SetOwnWindowHandle(HandleOf);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) registry().handleOf(widget);
}

HWND HandleOf(QWidget* widget)
{
    return registry().handleOf(widget);
}

QWidget* WidgetOf(HWND window)
{
    return window ? registry().widgetOf(window) : nullptr;
}

} // namespace platform
