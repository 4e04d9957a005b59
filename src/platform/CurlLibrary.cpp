#include "platform/CurlLibrary.h"

#include "platform/LibrarySymbol.h"

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <optional>

namespace platform {
namespace {

// The first release that can say whether its global set-up is safe while other threads run,
// as it is here: the update check sets the library up on a thread of its own.
constexpr unsigned int kFirstThreadSafeVersion = 0x075400; // 7.84.0

bool initialisesSafelyOnAnyThread(decltype(&curl_version_info) versionInfo) {
    const curl_version_info_data* version = versionInfo(CURLVERSION_NOW);
    return version != nullptr && version->version_num >= kFirstThreadSafeVersion &&
           (static_cast<unsigned int>(version->features) & CURL_VERSION_THREADSAFE) != 0U;
}

std::optional<CurlLibrary> open(const std::string& fileName) {
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return std::nullopt;
    }
    CurlLibrary library;
    decltype(&curl_version_info) versionInfo = nullptr;
    decltype(&curl_global_init) globalInit = nullptr;
    const bool complete =
        ResolveSymbol(handle, "curl_version_info", versionInfo) &&
        ResolveSymbol(handle, "curl_global_init", globalInit) &&
        ResolveSymbol(handle, "curl_easy_init", library.easyInit) &&
        ResolveSymbol(handle, "curl_easy_cleanup", library.easyCleanup) &&
        ResolveSymbol(handle, "curl_easy_setopt", library.easySetopt) &&
        ResolveSymbol(handle, "curl_easy_getinfo", library.easyGetinfo) &&
        ResolveSymbol(handle, "curl_multi_init", library.multiInit) &&
        ResolveSymbol(handle, "curl_multi_cleanup", library.multiCleanup) &&
        ResolveSymbol(handle, "curl_multi_add_handle", library.multiAddHandle) &&
        ResolveSymbol(handle, "curl_multi_remove_handle", library.multiRemoveHandle) &&
        ResolveSymbol(handle, "curl_multi_perform", library.multiPerform) &&
        ResolveSymbol(handle, "curl_multi_poll", library.multiPoll) &&
        ResolveSymbol(handle, "curl_multi_wakeup", library.multiWakeup) &&
        ResolveSymbol(handle, "curl_slist_append", library.slistAppend) &&
        ResolveSymbol(handle, "curl_slist_free_all", library.slistFreeAll);
    // A library that is not used is let go. One that has been set up is never closed: libcurl
    // keeps global state that a later load would have to build again.
    if (!complete || !initialisesSafelyOnAnyThread(versionInfo) ||
        globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        dlclose(handle);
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
