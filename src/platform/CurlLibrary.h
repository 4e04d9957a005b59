#pragma once

#include <curl/curl.h>
#include <string>

namespace platform {

// libcurl, loaded when a request first needs it rather than at start-up: the library and the
// many it pulls in (TLS, Kerberos, LDAP ...) cost memory that a run without a request never
// needs. A library once loaded stays loaded until the process ends.
struct CurlLibrary {
    // The versioned name: the unversioned one comes only with the development files.
    static constexpr const char* kFileName = "libcurl.so.4";

    // The library in that file, loaded and initialised by the first call for it; null when it
    // cannot be loaded, lacks a function, cannot be set up safely while other threads run
    // (releases before 7.84.0, or built without that guarantee) or fails to initialise. The
    // outcome holds for the rest of the run. Any thread may call it.
    static const CurlLibrary* Load(const std::string& fileName);

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

} // namespace platform
