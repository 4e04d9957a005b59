/*
 * Wraps a plain-text QLabel as a Control, with setters for font, alignment, colour and cursor, and
 * optional pointer handlers. The handlers are stored on the Label. The first one set installs a
 * MouseEvents filter, which runs them through Dispatch so that a throwing handler reaches the
 * UnhandledException event. NeededSize measures the SetRoomFor texts with a throwaway QLabel that
 * copies this label's look.
 */
#include "platform/Label.h"

#include "platform/Dispatch.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

// Hands the label's pointer events to its handlers.
class Label::MouseEvents final : public QObject {
public:
    // Parented to the QLabel, so Qt deletes the filter with the widget. It reads the Label's
    // handler fields at each event, so a handler set later is used at once.
    explicit MouseEvents(Label& label) : QObject(label.label_), label_(label) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Enter:
            raise(label_.mouseEnterHandler_);
            break;
        case QEvent::Leave:
            raise(label_.mouseExitHandler_);
            break;
        case QEvent::MouseButtonPress:
            if (label_.mouseDownHandler_) {
                const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
                const auto& handler = label_.mouseDownHandler_;
                // A true answer stops the press here. A handler that throws gives false, so the
                // press goes on to the widget as usual.
                return DispatchReturning(false,
                                         [&] { return handler(position.x(), position.y()); });
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void raise(const std::function<void()>& handler) {
        if (handler) {
            Dispatch(handler);
        }
    }

    Label& label_;
};

Label::Label() : Control(new QLabel), label_(static_cast<QLabel*>(NativeWidget())) {
    // Plain text, so markup characters in a text are shown as typed and never read as rich text.
    label_->setTextFormat(Qt::PlainText);
}

std::string Label::Text() const {
    return label_->text().toStdString();
}

void Label::SetText(const std::string& text) {
    label_->setText(QString::fromStdString(text));
}

void Label::SetRoomFor(std::vector<std::string> texts) {
    roomFor_ = std::move(texts);
}

QSize Label::NeededSize() const {
    if (roomFor_.empty()) {
        return Control::NeededSize();
    }
    // Measured by a label like this one, so that it is Qt's own measure.
    QLabel probe;
    probe.setFont(label_->font());
    probe.setTextFormat(label_->textFormat());
    probe.setAlignment(label_->alignment());
    probe.setContentsMargins(label_->contentsMargins());
    probe.setMargin(label_->margin());
    probe.setIndent(label_->indent());
    QSize needed;
    for (const std::string& text : roomFor_) {
        probe.setText(QString::fromStdString(text));
        // expandedTo keeps the largest width and height seen: hints of 80x16 and 120x14 give
        // 120x16.
        needed = needed.expandedTo(probe.sizeHint());
    }
    return needed;
}

void Label::SetTextAlign(int alignment) {
    // Any value other than AlignCenter or AlignRight, such as -1, gives left alignment. Vertical
    // centring is always added.
    const Qt::Alignment horizontal = alignment == AlignCenter  ? Qt::AlignHCenter
                                     : alignment == AlignRight ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    label_->setAlignment(horizontal | Qt::AlignVCenter);
}

void Label::SetBold(bool bold) {
    QFont font = label_->font();
    font.setBold(bold);
    label_->setFont(font);
}

void Label::SetUnderline(bool underline) {
    QFont font = label_->font();
    font.setUnderline(underline);
    label_->setFont(font);
}

void Label::SetTextSize(int points) {
    constexpr double kSystemFontPoints = 12.0;
    const QFont desktop = QApplication::font(label_);
    QFont font = label_->font();
    // A desktop font set in pixels has no point size, so the pixel size is scaled instead. For
    // example, 13 px at 18 points gives lround(19.5) = 20 px, and the result is never below 1.
    if (desktop.pointSizeF() > 0) {
        font.setPointSizeF(desktop.pointSizeF() * points / kSystemFontPoints);
    } else {
        font.setPixelSize(std::max(
            1, static_cast<int>(std::lround(desktop.pixelSize() * points / kSystemFontPoints))));
    }
    label_->setFont(font);
}

void Label::SetTextColor(std::uint32_t rgb) {
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    label_->setPalette(palette);
}

void Label::SetMouseCursor(Cursor cursor) {
    label_->setCursor(cursor == Cursor::PointingHand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Label::SetMouseEnterHandler(std::function<void()> handler) {
    mouseEnterHandler_ = std::move(handler);
    watchMouse();
}

void Label::SetMouseExitHandler(std::function<void()> handler) {
    mouseExitHandler_ = std::move(handler);
    watchMouse();
}

void Label::SetMouseDownHandler(std::function<bool(int, int)> handler) {
    mouseDownHandler_ = std::move(handler);
    watchMouse();
}

void Label::watchMouse() {
    // Only the first handler set installs the filter; later ones reuse it.
    if (mouseEvents_ == nullptr) {
        mouseEvents_ = new MouseEvents(*this);
        label_->installEventFilter(mouseEvents_);
    }
}

} // namespace platform
