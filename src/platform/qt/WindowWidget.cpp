#include "platform/qt/WindowWidget.h"

#include "platform/Picture.h"
#include "platform/Window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

WindowWidget::WindowWidget(Window& window) : window_(window) {}

void WindowWidget::closeEvent(QCloseEvent* event) {
    if (window_.mayClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void WindowWidget::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    window_.entered();
}

void WindowWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    const QPoint content = window_.contentOrigin();
    window_.movedTo(content.x(), content.y());
}

void WindowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        window_.activated();
    }
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        window_.returnPressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace platform

namespace platform {

void WindowWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    window_.mouseDown(position.x(), position.y());
}

void WindowWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (const Picture* backdrop = window_.backdrop()) {
        QPainter painter(this);
        const QPoint content = window_.contentOrigin() - geometry().topLeft();
        painter.drawPixmap(content, backdrop->NativePixmap());
    }
}

} // namespace platform
