#pragma once

// GLib's headers stand alone here: Qt's keywords would clash with them.
#include <gio/gio.h>

namespace platform {

// GIO, for GSettings, loaded when GNOME Shell's settings are first needed rather than at
// start-up: a session without GNOME Shell never maps the library and the ones it pulls in, nor
// sets up GObject's type system.
struct GioLibrary {
    // The versioned name: the unversioned one comes only with the development files.
    static constexpr const char* kFileName = "libgio-2.0.so.0";

    // The library, loaded by the first call for it; null when it cannot be loaded or lacks a
    // function. The outcome holds for the rest of the run. Any thread may call it.
    static const GioLibrary* Load();

    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup = nullptr;
    decltype(&g_settings_schema_has_key) schemaHasKey = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_new_full) settingsNewFull = nullptr;
    decltype(&g_settings_get_boolean) getBoolean = nullptr;
    decltype(&g_settings_get_strv) getStrv = nullptr;
    decltype(&g_settings_set_strv) setStrv = nullptr;
    decltype(&g_settings_sync) sync = nullptr;
    decltype(&g_strfreev) strfreev = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
};

} // namespace platform
