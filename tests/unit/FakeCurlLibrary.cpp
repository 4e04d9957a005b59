// A stand-in for libcurl that the HTTP client must refuse, in one of three ways chosen when it
// is built: FAKE_CURL_OLD reports a release from before 7.84.0, FAKE_CURL_UNSAFE a release
// built without a thread-safe global set-up, FAKE_CURL_INCOMPLETE lacks curl_multi_poll. Its
// functions do nothing: a client that accepted it would get no transfer from it.
#include <curl/curl.h>

namespace {

curl_version_info_data versionData() {
    curl_version_info_data data{};
    data.age = CURLVERSION_NOW;
#ifdef FAKE_CURL_OLD
    data.version = "7.83.1";
    data.version_num = 0x075301;
    data.features = CURL_VERSION_IPV6;
#else
    data.version = "7.88.1";
    data.version_num = 0x075801;
#ifdef FAKE_CURL_UNSAFE
    data.features = CURL_VERSION_IPV6;
#else
    data.features = CURL_VERSION_IPV6 | CURL_VERSION_THREADSAFE;
#endif
#endif
    return data;
}

curl_version_info_data version = versionData();

} // namespace

extern "C" {

curl_version_info_data* curl_version_info(CURLversion /*stamp*/) {
    return &version;
}
CURLcode curl_global_init(long /*flags*/) {
    return CURLE_OK;
}
CURL* curl_easy_init() {
    return nullptr;
}
void curl_easy_cleanup(CURL* /*curl*/) {}
CURLcode curl_easy_setopt(CURL* /*curl*/, CURLoption /*option*/, ...) {
    return CURLE_FAILED_INIT;
}
CURLcode curl_easy_getinfo(CURL* /*curl*/, CURLINFO /*info*/, ...) {
    return CURLE_FAILED_INIT;
}
CURLM* curl_multi_init() {
    return nullptr;
}
CURLMcode curl_multi_cleanup(CURLM* /*multi*/) {
    return CURLM_OK;
}
CURLMcode curl_multi_add_handle(CURLM* /*multi*/, CURL* /*curl*/) {
    return CURLM_BAD_HANDLE;
}
CURLMcode curl_multi_remove_handle(CURLM* /*multi*/, CURL* /*curl*/) {
    return CURLM_BAD_HANDLE;
}
CURLMcode curl_multi_perform(CURLM* /*multi*/, int* /*running*/) {
    return CURLM_BAD_HANDLE;
}
#ifndef FAKE_CURL_INCOMPLETE
CURLMcode curl_multi_poll(CURLM* /*multi*/, struct curl_waitfd /*extra*/[], unsigned int /*count*/,
                          int /*timeout*/, int* /*ready*/) {
    return CURLM_BAD_HANDLE;
}
#endif
CURLMcode curl_multi_wakeup(CURLM* /*multi*/) {
    return CURLM_BAD_HANDLE;
}
struct curl_slist* curl_slist_append(struct curl_slist* /*list*/, const char* /*text*/) {
    return nullptr;
}
void curl_slist_free_all(struct curl_slist* /*list*/) {}
}
