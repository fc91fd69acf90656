#include "ui/widgets/SplitterHandle.h"

#include <QMouseEvent>

#include "ui/Twips.h"

SplitterHandle::SplitterHandle(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgSplitter"));
    setCursor(Qt::SplitHCursor);
    setAttribute(Qt::WA_NoSystemBackground);
}

void SplitterHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit mouseDown(Twips(event->position().toPoint().x()));
}

void SplitterHandle::mouseMoveEvent(QMouseEvent* event)
{
    // Without a pressed button Qt reports moves only with mouse tracking, which stays off.
    emit mouseMoved(Twips(event->position().toPoint().x()));
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit mouseUp(Twips(event->position().toPoint().x()));
}
