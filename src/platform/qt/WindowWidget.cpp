#include "platform/qt/WindowWidget.h"

#include "platform/Window.h"

#include <QCloseEvent>
#include <QKeyEvent>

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
    const QRect content = geometry();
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
