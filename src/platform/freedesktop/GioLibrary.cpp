/*
 * Loads GIO at run time and resolves the eleven GSettings and GLib functions that the program
 * calls through pointers, keeping the outcome for the whole process.
 */
#include "platform/freedesktop/GioLibrary.h"

#include "platform/LibrarySymbol.h"

#include <dlfcn.h>
#include <optional>

namespace platform {
namespace {

std::optional<GioLibrary> open(const char* fileName) {
    // Never closed, whatever the outcome: GObject cannot be unloaded once its types are set up.
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return std::nullopt;
    }
    GioLibrary library;
    // The && chain stops at the first missing function, and any miss discards the whole table, so
    // a non-null result has every pointer set.
    const bool complete =
        ResolveSymbol(handle, "g_settings_schema_source_get_default",
                      library.schemaSourceGetDefault) &&
        ResolveSymbol(handle, "g_settings_schema_source_lookup", library.schemaSourceLookup) &&
        ResolveSymbol(handle, "g_settings_schema_has_key", library.schemaHasKey) &&
        ResolveSymbol(handle, "g_settings_schema_unref", library.schemaUnref) &&
        ResolveSymbol(handle, "g_settings_new_full", library.settingsNewFull) &&
        ResolveSymbol(handle, "g_settings_get_boolean", library.getBoolean) &&
        ResolveSymbol(handle, "g_settings_get_strv", library.getStrv) &&
        ResolveSymbol(handle, "g_settings_set_strv", library.setStrv) &&
        ResolveSymbol(handle, "g_settings_sync", library.sync) &&
        ResolveSymbol(handle, "g_strfreev", library.strfreev) &&
        ResolveSymbol(handle, "g_object_unref", library.objectUnref);
    if (!complete) {
        return std::nullopt;
    }
    return library;
}

} // namespace

const GioLibrary* GioLibrary::Load() {
    // Initialised once, thread-safely, on the first call; a failure is kept too, so later calls do
    // not retry dlopen.
    static const std::optional<GioLibrary> loaded = open(kFileName);
    return loaded ? &*loaded : nullptr;
}

} // namespace platform
