#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/ContainerControl.h"
#include "platform/Dispatch.h"
#include "platform/MenuItem.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/Runtime.h"
#include "platform/WindowRegistry.h"
#include "platform/qt/WindowWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QMenuBar>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace platform {

struct Window::Native {
    explicit Native(Window& window)
        : widget(new WindowWidget(window)), content(new QWidget(widget)) {}
    ~Native() { delete widget; }
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    // The window's own widget holds the menu bar, if it shows one, and below it the content
    // area where the controls stand.
    WindowWidget* widget;
    QWidget* content;
    QMenuBar* menuBar = nullptr;
    QSize minimum{0, 0};
    QSize maximum{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    std::map<const Control*, QButtonGroup*> radioGroups;
    // Where the window was last known to be; a move there is no move.
    std::optional<QPoint> lastPosition;
    // While the window system first places the window, its moves are no one's.
    bool placing = false;
};

namespace {

int toCoordinate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min() / 2,
                                                     std::numeric_limits<int>::max() / 2));
}

std::vector<Control*> byTabIndex(const std::vector<std::shared_ptr<Control>>& controls,
                                 const Control* parent) {
    std::vector<Control*> children;
    for (const auto& control : controls) {
        if (control->Parent() == parent) {
            children.push_back(control.get());
        }
    }
    std::stable_sort(children.begin(), children.end(), [](const Control* a, const Control* b) {
        return a->TabIndex() < b->TabIndex();
    });
    return children;
}

// Each control, then the controls inside it, each level in tab order.
void appendTabChain(const std::vector<std::shared_ptr<Control>>& controls, const Control* parent,
                    std::vector<Control*>& chain) {
    for (Control* control : byTabIndex(controls, parent)) {
        chain.push_back(control);
        appendTabChain(controls, control, chain);
        if (const auto* panel = dynamic_cast<const ContainerControl*>(control)) {
            appendTabChain(panel->Controls().All(), nullptr, chain);
        }
    }
}

// Keeps a closed window until Qt deletes it at the loop's next turn.
class ClosedWindowKeeper final : public QObject {
public:
    explicit ClosedWindowKeeper(std::shared_ptr<Window> window) : window_(std::move(window)) {}

private:
    std::shared_ptr<Window> window_;
};

void raiseOpenOfAll(const ControlList& controls) {
    for (const auto& control : controls.All()) {
        control->RaiseOpen();
    }
}

} // namespace

Window::Window(std::string className)
    : className_(std::move(className)), native_(std::make_unique<Native>(*this)) {
    native_->widget->setAttribute(Qt::WA_QuitOnClose, false);
}

Window::~Window() {
    controls_.Clear();
    native_.reset();
}

void Window::Construct() {
    Layout();
    CreateControls();
    groupRadioButtons();
    applyTabOrder();
}

int Window::Width() const {
    return native_->content->width();
}

int Window::Height() const {
    return native_->content->height();
}

void Window::SetSize(int width, int height) {
    native_->content->resize(width, height);
    arrange();
}

void Window::SetMinimumSize(int width, int height) {
    native_->minimum = QSize(width, height);
    arrange();
}

void Window::SetMaximumSize(int width, int height) {
    native_->maximum = QSize(width, height);
    arrange();
}

void Window::SetMenuBarVisible(bool visible) {
    Application* application = Runtime::Current().RegisteredApplication();
    const bool framed = !native_->widget->windowFlags().testFlag(Qt::FramelessWindowHint);
    if (!visible || !framed || application == nullptr || !application->MenuBar()) {
        return;
    }
    if (native_->menuBar == nullptr) {
        native_->menuBar = new QMenuBar(native_->widget);
        for (const auto& menu : application->MenuBar()->Children()) {
            native_->menuBar->addAction(menu->NativeAction());
        }
    }
    arrange();
}

int Window::menuBarHeight() const {
    QMenuBar* bar = native_->menuBar;
    // Where the desktop shows a global menu, the bar takes no room in the window.
    return bar != nullptr ? bar->sizeHint().height() : 0;
}

void Window::arrange() {
    const int bar = menuBarHeight();
    const QSize content = native_->content->size();
    if (native_->menuBar != nullptr) {
        native_->menuBar->setGeometry(0, 0, content.width(), bar);
    }
    native_->content->move(0, bar);
    const QSize extra(0, bar);
    native_->widget->setMinimumSize(native_->minimum + extra);
    native_->widget->setMaximumSize(
        native_->maximum.boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX - bar)) + extra);
    native_->widget->resize(content + extra);
}

void Window::SetTitleBarButtons(bool close, bool minimize, bool maximize) {
    closeButton_ = close;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags.setFlag(Qt::WindowCloseButtonHint, close);
    flags.setFlag(Qt::WindowMinimizeButtonHint, minimize);
    flags.setFlag(Qt::WindowMaximizeButtonHint, maximize);
    native_->widget->setWindowFlags(flags);
}

void Window::SetFrameless() {
    closeButton_ = false;
    native_->widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

void Window::SetBackdrop(std::shared_ptr<Picture> picture) {
    backdrop_ = std::move(picture);
    native_->widget->update();
}

void Window::SetOpacity(double opacity) {
    if (opacity >= 0.0 && opacity <= 1.0) {
        native_->widget->setWindowOpacity(opacity);
    }
}

double Window::Opacity() const {
    return native_->widget->windowOpacity();
}

std::string Window::Title() const {
    return native_->widget->windowTitle().toStdString();
}

void Window::SetTitle(const std::string& title) {
    native_->widget->setWindowTitle(QString::fromStdString(title));
}

std::int64_t Window::Left() const {
    return contentOrigin().x();
}

std::int64_t Window::Top() const {
    return contentOrigin().y();
}

void Window::SetLeft(std::int64_t left) {
    moveContentTo(left, Top());
}

void Window::SetTop(std::int64_t top) {
    moveContentTo(Left(), top);
}

QPoint Window::contentOrigin() const {
    return native_->widget->geometry().topLeft() + native_->content->pos();
}

void Window::moveContentTo(std::int64_t left, std::int64_t top) {
    QRect frame = native_->widget->geometry();
    frame.moveTo(QPoint(toCoordinate(left), toCoordinate(top)) - native_->content->pos());
    native_->widget->setGeometry(frame);
    // A move from code is a move now, not when the window system gets round to it.
    const QPoint origin = contentOrigin();
    movedTo(origin.x(), origin.y());
}

bool Window::Visible() const {
    return native_->widget->isVisible();
}

void Window::Show() {
    if (!opened_) {
        opened_ = true;
        raiseOpenOfAll(controls_);
        Dispatch([this] { Event_Open(); });
    }
    Dispatch([this] { Event_Shown(); });
    QWidget* widget = native_->widget;
    native_->placing = true;
    widget->show();
    native_->placing = false;
    native_->lastPosition = contentOrigin();
    widget->raise();
    widget->activateWindow();
}

void Window::Hide() {
    native_->widget->hide();
}

void Window::Close() {
    if (closing_) {
        return;
    }
    closing_ = true;
    native_->widget->close();
    // The window may be closing from one of its own events or its controls': it goes once
    // the event loop is back, as a Qt object does with deleteLater.
    std::shared_ptr<Window> self = Runtime::Current().Windows().Remove(this);
    if (self && QCoreApplication::instance() != nullptr) {
        (new ClosedWindowKeeper(std::move(self)))->deleteLater();
    }
}

void Window::AddControl(std::shared_ptr<Control> control) {
    control->NativeWidget()->setParent(native_->content);
    control->NativeWidget()->setVisible(control->Visible());
    controls_.Add(std::move(control));
}

QWidget* Window::NativeWidget() const {
    return native_->widget;
}

void Window::activated() {
    Dispatch([this] { Event_Activate(); });
}

void Window::entered() {
    Dispatch([this] { Event_MouseEnter(); });
}

void Window::movedTo(std::int64_t left, std::int64_t top) {
    const QPoint position(toCoordinate(left), toCoordinate(top));
    if (native_->placing || native_->lastPosition == position) {
        return;
    }
    native_->lastPosition = position;
    Dispatch([this] { Event_Moved(); });
}

bool Window::mayClose() const {
    return closing_ || closeButton_;
}

void Window::returnPressed() {
    for (const auto& control : controls_.All()) {
        auto* button = dynamic_cast<PushButton*>(control.get());
        if (button != nullptr && button->Default() && button->Enabled()) {
            button->Push();
            return;
        }
    }
}

void Window::mouseDown(int x, int y) {
    const QPoint content = native_->content->pos();
    Dispatch([this, x, y, content] { Event_MouseDown(x - content.x(), y - content.y()); });
}

void Window::groupRadioButtons() {
    for (const auto& control : controls_.All()) {
        if (auto* radio = dynamic_cast<RadioButton*>(control.get())) {
            QButtonGroup*& group = native_->radioGroups[radio->Parent()];
            if (group == nullptr) {
                group = new QButtonGroup(native_->widget);
            }
            group->addButton(qobject_cast<QAbstractButton*>(radio->NativeWidget()));
        }
    }
}

void Window::applyTabOrder() {
    std::vector<Control*> chain;
    appendTabChain(controls_.All(), nullptr, chain);
    QWidget* previous = nullptr;
    for (const Control* control : chain) {
        QWidget* widget = control->NativeWidget();
        if (!control->TabStop() || (widget->focusPolicy() & Qt::TabFocus) == 0) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

} // namespace platform
