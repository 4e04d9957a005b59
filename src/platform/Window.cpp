#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/ContainerControl.h"
#include "platform/Dispatch.h"
#include "platform/GroupBox.h"
#include "platform/MenuItem.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/Runtime.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowScale.h"
#include "platform/freedesktop/X11WindowState.h"
#include "platform/qt/WindowWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QWindow>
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
    // In the table's units.
    QSize size{0, 0};
    QSize minimum{0, 0};
    QSize maximum{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    std::map<const Control*, QButtonGroup*> radioGroups;
    // Where the window was last known to be; a move there is no move.
    std::optional<QPoint> lastPosition;
    // From show until the window system has shown the window, its moves are no one's.
    bool placing = false;
    // Edges set before the window was placed, applied once it is.
    std::optional<std::int64_t> pendingLeft;
    std::optional<std::int64_t> pendingTop;
};

namespace {

int toCoordinate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min() / 2,
                                                     std::numeric_limits<int>::max() / 2));
}

QSize scaledSize(QSize size, double scale) {
    const auto scaled = [scale](int length) {
        return length >= QWIDGETSIZE_MAX ? length : WindowScale::scaled(length, scale);
    };
    return {scaled(size.width()), scaled(size.height())};
}

WindowPlacement::Rect toRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// What each control's text needs against the room its table gives it; for a group box also
// its caption against the room above its controls.
void collectFits(const std::vector<std::shared_ptr<Control>>& controls,
                 std::vector<WindowScale::Fit>& fits) {
    for (const auto& control : controls) {
        const QSize needed = control->NeededSize();
        const Control::Bounds& room = control->TableBounds();
        fits.push_back({needed.width(), room.width});
        fits.push_back({needed.height(), room.height});
        if (const auto* box = dynamic_cast<const GroupBox*>(control.get())) {
            for (const auto& inside : controls) {
                if (inside->Parent() == box) {
                    fits.push_back({box->CaptionHeight(), inside->TableBounds().top - room.top});
                }
            }
        }
        if (const auto* panel = dynamic_cast<const ContainerControl*>(control.get())) {
            collectFits(panel->Controls().All(), fits);
        }
    }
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
    native_->size = QSize(width, height);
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
    const QSize content = scaledSize(native_->size, scale_);
    native_->content->resize(content);
    if (native_->menuBar != nullptr) {
        native_->menuBar->setGeometry(0, 0, content.width(), bar);
    }
    native_->content->move(0, bar);
    const QSize extra(0, bar);
    native_->widget->setMinimumSize(scaledSize(native_->minimum, scale_) + extra);
    native_->widget->setMaximumSize(scaledSize(native_->maximum, scale_)
                                        .boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX - bar)) +
                                    extra);
    native_->widget->resize(content + extra);
}

void Window::fitScale() {
    std::vector<WindowScale::Fit> fits;
    collectFits(controls_.All(), fits);
    // No text makes the window larger than its screen: a person could not reach all of it.
    const double scale = std::min(WindowScale::smallestFitting(fits), largestScaleOnScreen());
    // A window never shrinks under its user; it only grows for a longer text.
    if (scale <= scale_) {
        return;
    }
    scale_ = scale;
    for (const auto& control : controls_.All()) {
        control->SetScale(scale_);
    }
    arrange();
}

double Window::largestScaleOnScreen() const {
    const QWidget* widget = native_->widget;
    const QScreen* screen = widget->screen();
    if (screen == nullptr) {
        return std::numeric_limits<double>::infinity();
    }
    // The frame's size is known once the window system has framed the window; until then the
    // style's title bar stands in for it.
    QSize frame = widget->frameGeometry().size() - widget->geometry().size();
    if (frame.isNull() && !widget->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        frame.setHeight(widget->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, widget));
    }
    const QSize room = screen->availableGeometry().size() - frame - QSize(0, menuBarHeight());
    return WindowScale::largestWithin(native_->size.width(), native_->size.height(), room.width(),
                                      room.height());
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
    skipTaskBar_ = true;
    native_->widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

void Window::SetBackdrop(std::shared_ptr<Picture> picture) {
    backdrop_ = std::move(picture);
    native_->widget->update();
}

void Window::SetOpacity(double opacity) {
    if (opacity < 0.0 || opacity > 1.0) {
        return;
    }
    opacity_ = opacity;
    // A Wayland window has no opacity of its own: Qt would complain at every step of a fade.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        native_->widget->setWindowOpacity(opacity);
    }
}

double Window::Opacity() const {
    return opacity_;
}

std::string Window::Title() const {
    return native_->widget->windowTitle().toStdString();
}

void Window::SetTitle(const std::string& title) {
    native_->widget->setWindowTitle(QString::fromStdString(title));
}

std::int64_t Window::Left() const {
    return native_->pendingLeft.value_or(contentOrigin().x());
}

std::int64_t Window::Top() const {
    return native_->pendingTop.value_or(contentOrigin().y());
}

void Window::SetLeft(std::int64_t left) {
    setEdges(left, std::nullopt);
}

void Window::SetTop(std::int64_t top) {
    setEdges(std::nullopt, top);
}

QPoint Window::contentOrigin() const {
    return native_->widget->geometry().topLeft() + native_->content->pos();
}

bool Window::placed() const {
    return native_->widget->isVisible() && !native_->placing;
}

void Window::setEdges(std::optional<std::int64_t> left, std::optional<std::int64_t> top) {
    if (!placed()) {
        // A window shown at a position of its own keeps it; one edge alone waits for the window
        // system's placement, which then gives the other.
        if (left) {
            native_->pendingLeft = left;
        }
        if (top) {
            native_->pendingTop = top;
        }
        if (native_->pendingLeft && native_->pendingTop) {
            const std::int64_t pendingLeft = *native_->pendingLeft;
            const std::int64_t pendingTop = *native_->pendingTop;
            native_->pendingLeft.reset();
            native_->pendingTop.reset();
            placeContentAt(pendingLeft, pendingTop);
        }
        reportMove();
        return;
    }
    placeContentAt(left.value_or(Left()), top.value_or(Top()));
    // A move from code is a move now, not when the window system gets round to it.
    reportMove();
}

void Window::placeContentAt(std::int64_t left, std::int64_t top) {
    QRect frame = native_->widget->geometry();
    frame.moveTo(QPoint(toCoordinate(left), toCoordinate(top)) - native_->content->pos());
    native_->widget->setGeometry(frame);
}

void Window::reportMove() {
    const QPoint position(toCoordinate(Left()), toCoordinate(Top()));
    if (native_->lastPosition == position) {
        return;
    }
    native_->lastPosition = position;
    Dispatch([this] { Event_Moved(); });
}

bool Window::Visible() const {
    return native_->widget->isVisible();
}

void Window::Show() {
    if (!opened_) {
        opened_ = true;
        raiseOpenOfAll(controls_);
        // The window's own Open reads its size: it has the scale for its controls' texts.
        fitScale();
        Dispatch([this] { Event_Open(); });
    }
    Dispatch([this] { Event_Shown(); });
    fitScale();
    QWidget* widget = native_->widget;
    // A minimised window ignores show and raise.
    if (widget->isMinimized()) {
        widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    }
    if (!widget->isVisible()) {
        native_->placing = true;
        if (skipTaskBar_) {
            keepOutOfTaskBar(*widget);
        }
        widget->show();
    }
    widget->raise();
    widget->activateWindow();
}

void Window::exposed() {
    if (!native_->placing) {
        return;
    }
    if (native_->pendingLeft || native_->pendingTop) {
        const QPoint placedAt = contentOrigin();
        placeContentAt(native_->pendingLeft.value_or(placedAt.x()),
                       native_->pendingTop.value_or(placedAt.y()));
        native_->pendingLeft.reset();
        native_->pendingTop.reset();
    }
    keepWithinReach();
    native_->placing = false;
    native_->lastPosition = contentOrigin();
}

void Window::keepWithinReach() {
    QWidget* widget = native_->widget;
    const QRect frame = widget->frameGeometry();
    std::vector<WindowPlacement::Rect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(toRect(screen->availableGeometry()));
    }
    const int titleBarHeight = widget->geometry().top() - frame.top();
    const std::optional<WindowPlacement::Point> reachable =
        WindowPlacement::reachablePosition(toRect(frame), titleBarHeight, areas);
    if (reachable) {
        const QPoint frameToContent = contentOrigin() - frame.topLeft();
        placeContentAt(reachable->x + frameToContent.x(), reachable->y + frameToContent.y());
    }
}

void Window::Hide() {
    QWidget* widget = native_->widget;
    if (widget->isVisible() && widget->windowHandle() != nullptr) {
        // Shown again, it comes back where it was: a window system places a window anew when
        // nothing asks for a position.
        widget->windowHandle()->setPosition(widget->windowHandle()->position());
    }
    widget->hide();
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
    control->SetScale(scale_);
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

void Window::closeRefused() {
    Hide();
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
