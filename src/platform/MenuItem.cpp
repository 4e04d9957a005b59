/*
 * Connects menu items to Qt. Each item owns a QAction that carries its role, text, shortcut and
 * visibility, and an item gets a QMenu for its children on its first Append. A triggered action
 * calls Choose. Choose first lets the Edit entries act on a focused QLineEdit, and otherwise
 * passes the item's name to the registered application's menu handler. MenuBar keeps its children
 * but overrides attachNative, so they are never put into a QMenu.
 */
#include "platform/MenuItem.h"

#include "platform/Application.h"
#include "platform/Runtime.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <functional>
#include <map>

namespace platform {
namespace {

QAction::MenuRole qtRole(MenuItem::Role role) {
    switch (role) {
    case MenuItem::Role::About:
        return QAction::AboutRole;
    case MenuItem::Role::Preferences:
        return QAction::PreferencesRole;
    case MenuItem::Role::Quit:
        return QAction::QuitRole;
    // Plain maps to NoRole, so Qt applies no text-based role guessing to ordinary entries.
    case MenuItem::Role::Plain:
        break;
    }
    return QAction::NoRole;
}

// What the Edit entries do to a text field.
bool editFocusedTextField(const std::string& itemName) {
    // The table is built once, on the first call; any name not in it is not an Edit entry.
    static const std::map<std::string, std::function<void(QLineEdit&)>, std::less<>> edits{
        {"EditCut", [](QLineEdit& field) { field.cut(); }},
        {"EditCopy", [](QLineEdit& field) { field.copy(); }},
        {"EditPaste", [](QLineEdit& field) { field.paste(); }},
        {"EditClear", [](QLineEdit& field) { field.del(); }},
        {"EditSelectAll", [](QLineEdit& field) { field.selectAll(); }},
    };
    const auto edit = edits.find(itemName);
    if (edit == edits.end()) {
        // Not an Edit entry, so Choose goes on to the application's handler.
        return false;
    }
    // With no line edit focused, the entry still counts as handled and does nothing, and the
    // application's handler is not raised.
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        edit->second(*field);
    }
    return true;
}

} // namespace

MenuItem::MenuItem() : MenuItem(Role::Plain) {}

// The action has no Qt parent and is deleted in the destructor, which also ends the connection
// that captures this.
MenuItem::MenuItem(Role role) : role_(role), action_(new QAction) {
    action_->setMenuRole(qtRole(role));
    QObject::connect(action_, &QAction::triggered, [this] { Choose(); });
}

MenuItem::~MenuItem() {
    // Children go first: deleting their actions takes them out of submenu_ before submenu_ is
    // deleted, and submenu_ goes before the action that shows it.
    children_.clear();
    delete submenu_;
    delete action_;
}

void MenuItem::SetText(const std::string& text) {
    text_ = text;
    // "-" is a separator line; Qt would draw the dash beside it.
    const bool separator = text == "-";
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : QString::fromStdString(text));
}

void MenuItem::SetKeyboardShortcut(const std::string& shortcut) {
    shortcut_ = shortcut;
    QString keys = QString::fromStdString(shortcut);
    // The Command key of the original platform is Control here.
    keys.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    action_->setShortcut(QKeySequence::fromString(keys));
}

bool MenuItem::Visible() const {
    return action_->isVisible();
}

void MenuItem::SetVisible(bool visible) {
    action_->setVisible(visible);
}

void MenuItem::Append(std::shared_ptr<MenuItem> item) {
    attachNative(*item);
    children_.push_back(std::move(item));
}

void MenuItem::attachNative(MenuItem& child) {
    // An item stays a plain entry until its first child arrives.
    if (submenu_ == nullptr) {
        submenu_ = new QMenu;
        action_->setMenu(submenu_);
    }
    submenu_->addAction(child.action_);
}

MenuItem* MenuItem::Child(const std::string& name) const {
    for (const auto& child : children_) {
        // Only direct children are searched, and with duplicate names the first one appended wins.
        if (child->Name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

void MenuItem::Choose() const {
    if (editFocusedTextField(name_)) {
        return;
    }
    // Without a runtime or a registered application, choosing an item does nothing.
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        if (Application* application = runtime->RegisteredApplication()) {
            application->RaiseMenuHandler(name_);
        }
    }
}

} // namespace platform
