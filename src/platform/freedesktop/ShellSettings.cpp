// GLib's headers stand alone here: Qt's keywords would clash with them.
#include "platform/freedesktop/ShellSettings.h"

#include "platform/freedesktop/GioLibrary.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr const char* kSchema = "org.gnome.shell";
constexpr const char* kEnabledKey = "enabled-extensions";
constexpr const char* kDisabledKey = "disabled-extensions";
constexpr const char* kUserExtensionsOffKey = "disable-user-extensions";

// Copies each string of the null-terminated array that getStrv returns, then frees the array with
// strfreev.
std::vector<std::string> stringList(const GioLibrary& gio, GSettings* settings, const char* key) {
    gchar** values = gio.getStrv(settings, key);
    std::vector<std::string> list;
    for (gchar** value = values; *value != nullptr; ++value) {
        list.emplace_back(*value);
    }
    gio.strfreev(values);
    return list;
}

bool setStringList(const GioLibrary& gio, GSettings* settings, const char* key,
                   const std::vector<std::string>& list) {
    // The pointers borrow list's strings, so list must outlive the call; the final nullptr ends
    // the vector as GLib expects.
    std::vector<const gchar*> values;
    values.reserve(list.size() + 1);
    for (const std::string& value : list) {
        values.push_back(value.c_str());
    }
    values.push_back(nullptr);
    return gio.setStrv(settings, key, values.data()) != FALSE;
}

} // namespace

// Holds a reference to the loaded library and owns the GSettings object, which is unreffed once on
// destruction; copying is deleted so that it is never released twice.
struct ShellSettings::Settings {
    Settings(const GioLibrary& library, GSettings* opened) : gio(library), settings(opened) {}
    ~Settings() { gio.objectUnref(settings); }
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    const GioLibrary& gio;
    GSettings* settings;
    // Set from the schema; EnableExtension touches the disabled list only when the key exists.
    bool hasDisabledList = false;
};

std::unique_ptr<ShellSettings> ShellSettings::Open() {
    const GioLibrary* library = GioLibrary::Load();
    if (library == nullptr) {
        return nullptr;
    }
    const GioLibrary& gio = *library;
    GSettingsSchemaSource* schemas = gio.schemaSourceGetDefault();
    GSettingsSchema* schema =
        schemas != nullptr ? gio.schemaSourceLookup(schemas, kSchema, TRUE) : nullptr;
    if (schema == nullptr) {
        return nullptr;
    }
    // The two keys that UserExtensionsOff and EnableExtension always use are required; the
    // disabled list is optional.
    const bool usable = gio.schemaHasKey(schema, kEnabledKey) != FALSE &&
                        gio.schemaHasKey(schema, kUserExtensionsOffKey) != FALSE;
    const bool hasDisabledList = gio.schemaHasKey(schema, kDisabledKey) != FALSE;
    auto settings =
        usable ? std::make_unique<Settings>(gio, gio.settingsNewFull(schema, nullptr, nullptr))
               : nullptr;
    // The schema is unreffed here whether or not the settings were made.
    gio.schemaUnref(schema);
    if (!settings) {
        return nullptr;
    }
    settings->hasDisabledList = hasDisabledList;
    return std::unique_ptr<ShellSettings>(new ShellSettings(std::move(settings)));
}

ShellSettings::ShellSettings(std::unique_ptr<Settings> settings) : settings_(std::move(settings)) {}

ShellSettings::~ShellSettings() = default;

bool ShellSettings::UserExtensionsOff() const {
    return settings_->gio.getBoolean(settings_->settings, kUserExtensionsOffKey) != FALSE;
}

bool ShellSettings::EnableExtension(const std::string& uuid) {
    const GioLibrary& gio = settings_->gio;
    GSettings* settings = settings_->settings;
    // Starts true, so an extension that is already enabled and not disabled counts as stored.
    bool stored = true;
    std::vector<std::string> enabled = stringList(gio, settings, kEnabledKey);
    // Appends the uuid only when it is absent, at the end, so no duplicate appears and the other
    // entries keep their order.
    if (std::find(enabled.begin(), enabled.end(), uuid) == enabled.end()) {
        enabled.push_back(uuid);
        stored = setStringList(gio, settings, kEnabledKey, enabled);
    }
    // The shell leaves out what is listed as disabled, even when it is listed as enabled.
    if (stored && settings_->hasDisabledList) {
        std::vector<std::string> disabled = stringList(gio, settings, kDisabledKey);
        // std::remove moves the other entries forward and returns the new end, dropping every
        // copy: [a, u, b, u] becomes [a, b].
        const auto ours = std::remove(disabled.begin(), disabled.end(), uuid);
        // The list is written only when something was taken out.
        if (ours != disabled.end()) {
            disabled.erase(ours, disabled.end());
            stored = setStringList(gio, settings, kDisabledKey, disabled);
        }
    }
    // sync runs even after a failed write, so any change already accepted is stored before
    // returning.
    gio.sync();
    return stored;
}

} // namespace platform
