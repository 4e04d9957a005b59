/*
 * Answers the StatusNotifierItem interface by reading the item's state at each call, with nothing
 * cached here. IconPixmap converts the pictures on every read. Activate and ContextMenu both open
 * the one menu at the host's point, and the remaining methods do nothing.
 */
#include "platform/freedesktop/StatusNotifierItemAdaptor.h"

#include "platform/freedesktop/StatusNotifierItem.h"

#include <QtEndian>

namespace platform {
namespace {

// The pictures as the protocol carries them: ARGB32 in network byte order. Made when a host
// asks, which it does once, so that the program keeps the pixels only once.
DBusImageList networkOrderPixmaps(const QList<QImage>& images) {
    DBusImageList pixmaps;
    for (const QImage& image : images) {
        // Four bytes per pixel: a 16×16 image gives 1024 bytes. Each scan line is read as 32-bit
        // words, so the images must hold 32 bits per pixel.
        QByteArray pixels(static_cast<qsizetype>(image.width()) * image.height() * 4, '\0');
        auto* out = reinterpret_cast<quint32*>(pixels.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                *out++ = qToBigEndian(line[x]);
            }
        }
        pixmaps.append({image.width(), image.height(), pixels});
    }
    return pixmaps;
}

} // namespace

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem* item)
    : QDBusAbstractAdaptor(item), item_(item) {
    // The item sends every change straight onto the bus, so the adaptor relays none of its
    // object's signals.
    setAutoRelaySignals(false);
}

QString StatusNotifierItemAdaptor::Id() const {
    return item_->id();
}

QString StatusNotifierItemAdaptor::Title() const {
    // The title repeats the id.
    return item_->id();
}

QString StatusNotifierItemAdaptor::Status() const {
    return item_->status();
}

QDBusObjectPath StatusNotifierItemAdaptor::Menu() const {
    return QDBusObjectPath(item_->menuPath());
}

QString StatusNotifierItemAdaptor::IconThemePath() const {
    return item_->icon().themePath;
}

QString StatusNotifierItemAdaptor::IconName() const {
    return item_->icon().name;
}

DBusImageList StatusNotifierItemAdaptor::IconPixmap() const {
    return networkOrderPixmaps(item_->icon().images);
}

DBusToolTip StatusNotifierItemAdaptor::ToolTip() const {
    // The title is the tool tip and the text is the label. The first two fields stay empty, so no
    // icon goes with the tool tip.
    return DBusToolTip{{}, {}, item_->toolTip(), item_->label()};
}

QString StatusNotifierItemAdaptor::XAyatanaLabel() const {
    return item_->label();
}

QString StatusNotifierItemAdaptor::XAyatanaLabelGuide() const {
    // The guide equals the label, so the width a panel reserves matches the text shown now.
    return item_->label();
}

void StatusNotifierItemAdaptor::Activate(int x, int y) {
    // A primary click opens the menu, just as ContextMenu does.
    item_->openMenu(QPoint(x, y));
}

void StatusNotifierItemAdaptor::SecondaryActivate(int /*x*/, int /*y*/) {}

void StatusNotifierItemAdaptor::ContextMenu(int x, int y) {
    item_->openMenu(QPoint(x, y));
}

void StatusNotifierItemAdaptor::Scroll(int /*delta*/, const QString& /*orientation*/) {}

void StatusNotifierItemAdaptor::ProvideXdgActivationToken(const QString& /*token*/) {}

} // namespace platform
