// The invisible strip between the tree and the right pane that the user drags to move the split.
// It only reports the mouse; the window moves the bar and lays out the panes.
#pragma once

#include <QWidget>

class SplitterHandle final : public QWidget {
    Q_OBJECT

public:
    explicit SplitterHandle(QWidget* parent = nullptr);

signals:
    // x is the mouse position relative to the handle's left edge, in twips.
    void mouseDown(int xTwips);
    void mouseMoved(int xTwips);
    void mouseUp(int xTwips);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
