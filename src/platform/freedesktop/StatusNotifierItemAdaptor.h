/*
 * Declares the item's interface on the bus: every org.kde.StatusNotifierItem property, plus the
 * Ayatana label, guide and ordering index. Qt D-Bus exports each Q_PROPERTY as a read-only
 * property and each public slot as a method, using the names and argument types as written. The
 * signals are declared so that introspection lists them with their arguments. The item itself
 * sends messages of the same names and shapes. Constant answers are defined inline here; those
 * that depend on the item read it in the source file.
 */
#pragma once

#include "platform/freedesktop/DBusTypes.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>

namespace platform {

class StatusNotifierItem;

// The org.kde.StatusNotifierItem interface, with the Ayatana label that panels show as text
// beside the icon; the item holds the state.
class StatusNotifierItemAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconThemePath READ IconThemePath)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
    Q_PROPERTY(QString IconName READ IconName)
    Q_PROPERTY(platform::DBusImageList IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ OverlayIconName)
    Q_PROPERTY(platform::DBusImageList OverlayIconPixmap READ OverlayIconPixmap)
    Q_PROPERTY(QString AttentionIconName READ AttentionIconName)
    Q_PROPERTY(platform::DBusImageList AttentionIconPixmap READ AttentionIconPixmap)
    Q_PROPERTY(QString AttentionMovieName READ AttentionMovieName)
    Q_PROPERTY(platform::DBusToolTip ToolTip READ ToolTip)
    Q_PROPERTY(QString XAyatanaLabel READ XAyatanaLabel)
    Q_PROPERTY(QString XAyatanaLabelGuide READ XAyatanaLabelGuide)
    Q_PROPERTY(uint XAyatanaOrderingIndex READ XAyatanaOrderingIndex)

public:
    explicit StatusNotifierItemAdaptor(StatusNotifierItem* item);

    // A fixed category: the item reports application status.
    QString Category() const { return QStringLiteral("ApplicationStatus"); }
    QString Id() const;
    QString Title() const;
    QString Status() const;
    // Zero: no window is tied to the item.
    int WindowId() const { return 0; }
    QString IconThemePath() const;
    QDBusObjectPath Menu() const;
    // True tells hosts that the item's action is its menu, so they may prefer showing the menu to
    // calling Activate.
    bool ItemIsMenu() const { return true; }
    QString IconName() const;
    platform::DBusImageList IconPixmap() const;
    // The overlay and attention icons, and the movie, are all empty: the item has a single
    // picture.
    QString OverlayIconName() const { return {}; }
    platform::DBusImageList OverlayIconPixmap() const { return {}; }
    QString AttentionIconName() const { return {}; }
    platform::DBusImageList AttentionIconPixmap() const { return {}; }
    QString AttentionMovieName() const { return {}; }
    platform::DBusToolTip ToolTip() const;
    QString XAyatanaLabel() const;
    QString XAyatanaLabelGuide() const;
    // Zero: the item asks for no particular place among the others.
    uint XAyatanaOrderingIndex() const { return 0; }

public Q_SLOTS: // NOLINT(readability-redundant-access-specifiers)
    // Both clicks open the menu. The remaining methods are accepted and ignored, so hosts calling
    // them get no error.
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);
    void ProvideXdgActivationToken(const QString& token);

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    // Carries the new status string, Active or Passive, which the item supplies when it sends the
    // signal.
    void NewStatus(const QString& status);
    // The label and the guide to its width; the item sends the label as both.
    void XAyatanaNewLabel(const QString& label, const QString& guide);

private:
    // Also the adaptor's QObject parent, so the adaptor never outlives the item.
    StatusNotifierItem* item_;
};

} // namespace platform
