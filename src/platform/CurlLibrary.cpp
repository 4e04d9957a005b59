#include "platform/CurlLibrary.h"

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <optional>

namespace platform {
namespace {

template <typename Function> bool resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

std::optional<CurlLibrary> open(const std::string& fileName) {
    // Never closed: libcurl keeps global state that a later load would have to build again.
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return std::nullopt;
    }
    CurlLibrary library;
    decltype(&curl_global_init) globalInit = nullptr;
    const bool complete = resolve(handle, "curl_global_init", globalInit) &&
                          resolve(handle, "curl_easy_init", library.easyInit) &&
                          resolve(handle, "curl_easy_cleanup", library.easyCleanup) &&
                          resolve(handle, "curl_easy_setopt", library.easySetopt) &&
                          resolve(handle, "curl_easy_getinfo", library.easyGetinfo) &&
                          resolve(handle, "curl_multi_init", library.multiInit) &&
                          resolve(handle, "curl_multi_cleanup", library.multiCleanup) &&
                          resolve(handle, "curl_multi_add_handle", library.multiAddHandle) &&
                          resolve(handle, "curl_multi_remove_handle", library.multiRemoveHandle) &&
                          resolve(handle, "curl_multi_perform", library.multiPerform) &&
                          resolve(handle, "curl_multi_poll", library.multiPoll) &&
                          resolve(handle, "curl_multi_wakeup", library.multiWakeup) &&
                          resolve(handle, "curl_slist_append", library.slistAppend) &&
                          resolve(handle, "curl_slist_free_all", library.slistFreeAll);
    if (!complete || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        return std::nullopt;
    }
    return library;
}

} // namespace

const CurlLibrary* CurlLibrary::Load(const std::string& fileName) {
    static std::mutex mutex;
    static std::map<std::string, std::optional<CurlLibrary>> loaded;
    const std::scoped_lock lock(mutex);
    auto found = loaded.find(fileName);
    if (found == loaded.end()) {
        found = loaded.emplace(fileName, open(fileName)).first;
    }
    return found->second ? &*found->second : nullptr;
}

} // namespace platform
