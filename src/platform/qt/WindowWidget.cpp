/*
 * Qt widget that turns window-system events into calls on its Window: show and expose, close,
 * enter, move, activation, Return and mouse presses each become one call, and painting draws the
 * Window's backdrop. The native QWindow can only be reached once the widget is shown, so event()
 * attaches this widget as that window's event filter at that point, and eventFilter() then reports
 * each exposure to the Window.
 */
#include "platform/qt/WindowWidget.h"

#include "platform/Picture.h"
#include "platform/Window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace platform {

WindowWidget::WindowWidget(Window& window) : window_(window) {}

bool WindowWidget::event(QEvent* event) {
    // The native window exists once the widget is about to be shown; its exposure tells when
    // the window system has placed and shown it.
    if (event->type() == QEvent::Show && windowHandle() != watchedWindow_) {
        // Comparing against the stored handle skips repeated shows of the same native window and
        // attaches the filter again when a new native window replaces the old one.
        watchedWindow_ = windowHandle();
        if (watchedWindow_ != nullptr) {
            watchedWindow_->installEventFilter(this);
        }
    }
    return QWidget::event(event);
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Expose &&
        watchedWindow_->isExposed()) {
        // Fires on every expose that leaves the window exposed, not only the first one.
        window_.exposed();
    }
    return QWidget::eventFilter(watched, event);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    if (window_.mayClose()) {
        event->accept();
    } else {
        // Ignoring the event keeps the window open, and the Window is told that its close was
        // refused.
        event->ignore();
        window_.closeRefused();
    }
}

void WindowWidget::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    window_.entered();
}

void WindowWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The Window's content origin is passed on, not the event's new position, so the Window learns
    // where its content now stands.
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
    // Return and Enter are consumed here and never reach QWidget's default key handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        window_.returnPressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    window_.mouseDown(position.x(), position.y());
}

void WindowWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (const Picture* backdrop = window_.backdrop()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Subtracting the widget's own position turns the content origin into widget coordinates.
        // For example, an origin of (110, 230) with the geometry at (100, 200) paints from (10,
        // 30), and the pixmap is scaled to the Window's width and height.
        const QRect content(window_.contentOrigin() - geometry().topLeft(),
                            QSize(window_.Width(), window_.Height()));
        painter.drawPixmap(content, backdrop->NativePixmap());
    }
}

} // namespace platform
