#pragma once

#include <QWidget>

namespace platform {

class Window;

// The Qt widget of a window; it hands the window system's events to its Window.
class WindowWidget final : public QWidget {
public:
    explicit WindowWidget(Window& window);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Window& window_;
    QWindow* watchedWindow_ = nullptr;
};

} // namespace platform
