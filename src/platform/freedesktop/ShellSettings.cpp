// GLib's headers stand alone here: Qt's keywords would clash with them.
#include "platform/freedesktop/ShellSettings.h"

#include <algorithm>
#include <gio/gio.h>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr const char* kSchema = "org.gnome.shell";
constexpr const char* kEnabledKey = "enabled-extensions";
constexpr const char* kDisabledKey = "disabled-extensions";
constexpr const char* kUserExtensionsOffKey = "disable-user-extensions";

std::vector<std::string> stringList(GSettings* settings, const char* key) {
    gchar** values = g_settings_get_strv(settings, key);
    std::vector<std::string> list;
    for (gchar** value = values; *value != nullptr; ++value) {
        list.emplace_back(*value);
    }
    g_strfreev(values);
    return list;
}

bool setStringList(GSettings* settings, const char* key, const std::vector<std::string>& list) {
    std::vector<const gchar*> values;
    values.reserve(list.size() + 1);
    for (const std::string& value : list) {
        values.push_back(value.c_str());
    }
    values.push_back(nullptr);
    return g_settings_set_strv(settings, key, values.data()) != FALSE;
}

} // namespace

struct ShellSettings::Settings {
    explicit Settings(GSettings* opened) : settings(opened) {}
    ~Settings() { g_object_unref(settings); }
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    GSettings* settings;
    bool hasDisabledList = false;
};

std::unique_ptr<ShellSettings> ShellSettings::Open() {
    GSettingsSchemaSource* schemas = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        schemas != nullptr ? g_settings_schema_source_lookup(schemas, kSchema, TRUE) : nullptr;
    if (schema == nullptr) {
        return nullptr;
    }
    const bool usable = g_settings_schema_has_key(schema, kEnabledKey) != FALSE &&
                        g_settings_schema_has_key(schema, kUserExtensionsOffKey) != FALSE;
    const bool hasDisabledList = g_settings_schema_has_key(schema, kDisabledKey) != FALSE;
    auto settings = usable
                        ? std::make_unique<Settings>(g_settings_new_full(schema, nullptr, nullptr))
                        : nullptr;
    g_settings_schema_unref(schema);
    if (!settings) {
        return nullptr;
    }
    settings->hasDisabledList = hasDisabledList;
    return std::unique_ptr<ShellSettings>(new ShellSettings(std::move(settings)));
}

ShellSettings::ShellSettings(std::unique_ptr<Settings> settings) : settings_(std::move(settings)) {}

ShellSettings::~ShellSettings() = default;

bool ShellSettings::UserExtensionsOff() const {
    return g_settings_get_boolean(settings_->settings, kUserExtensionsOffKey) != FALSE;
}

bool ShellSettings::EnableExtension(const std::string& uuid) {
    GSettings* settings = settings_->settings;
    bool stored = true;
    std::vector<std::string> enabled = stringList(settings, kEnabledKey);
    if (std::find(enabled.begin(), enabled.end(), uuid) == enabled.end()) {
        enabled.push_back(uuid);
        stored = setStringList(settings, kEnabledKey, enabled);
    }
    // The shell leaves out what is listed as disabled, even when it is listed as enabled.
    if (stored && settings_->hasDisabledList) {
        std::vector<std::string> disabled = stringList(settings, kDisabledKey);
        const auto ours = std::remove(disabled.begin(), disabled.end(), uuid);
        if (ours != disabled.end()) {
            disabled.erase(ours, disabled.end());
            stored = setStringList(settings, kDisabledKey, disabled);
        }
    }
    g_settings_sync();
    return stored;
}

} // namespace platform
