#include "platform/freedesktop/GioLibrary.h"

#include <dlfcn.h>
#include <optional>

namespace platform {
namespace {

template <typename Function> bool resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

std::optional<GioLibrary> open(const char* fileName) {
    // Never closed, whatever the outcome: GObject cannot be unloaded once its types are set up.
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return std::nullopt;
    }
    GioLibrary library;
    const bool complete =
        resolve(handle, "g_settings_schema_source_get_default", library.schemaSourceGetDefault) &&
        resolve(handle, "g_settings_schema_source_lookup", library.schemaSourceLookup) &&
        resolve(handle, "g_settings_schema_has_key", library.schemaHasKey) &&
        resolve(handle, "g_settings_schema_unref", library.schemaUnref) &&
        resolve(handle, "g_settings_new_full", library.settingsNewFull) &&
        resolve(handle, "g_settings_get_boolean", library.getBoolean) &&
        resolve(handle, "g_settings_get_strv", library.getStrv) &&
        resolve(handle, "g_settings_set_strv", library.setStrv) &&
        resolve(handle, "g_settings_sync", library.sync) &&
        resolve(handle, "g_strfreev", library.strfreev) &&
        resolve(handle, "g_object_unref", library.objectUnref);
    if (!complete) {
        return std::nullopt;
    }
    return library;
}

} // namespace

const GioLibrary* GioLibrary::Load() {
    static const std::optional<GioLibrary> loaded = open(kFileName);
    return loaded ? &*loaded : nullptr;
}

} // namespace platform
