#include "platform/HTTPSocket.h"

#include "platform/CurlLibrary.h"
#include "platform/Runtime.h"
#include "platform/Thread.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <curl/curl.h>
#include <map>
#include <stop_token>
#include <utility>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// How long one wait for the network lasts at most, so that the idle count is checked often.
constexpr int kPollMilliseconds = 250;
// While yielding on the main thread, events are taken this often.
constexpr int kYieldPollMilliseconds = 20;

// A header line may not carry a line break: it would start a header of its own.
std::string withoutLineBreaks(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

// One transfer's state, shared with libcurl's callbacks.
struct Transfer {
    std::string body;
    Clock::time_point lastActivity = Clock::now();
    bool connected = false;

    void touch() { lastActivity = Clock::now(); }
};

size_t receiveBody(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const size_t length = size * count;
    transfer.touch();
    const size_t room = HTTPSocket::kMaxBodyBytes - transfer.body.size();
    transfer.body.append(data, std::min(length, room));
    // Answering less than was given ends the transfer: the rest of a long reply is not read.
    return length <= room ? length : 0;
}

size_t receiveHeader(char* /*data*/, size_t size, size_t count, void* context) {
    static_cast<Transfer*>(context)->touch();
    return size * count;
}

using EasyHandle = std::unique_ptr<CURL, decltype(CurlLibrary::easyCleanup)>;
using MultiHandle = std::unique_ptr<CURLM, decltype(CurlLibrary::multiCleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(CurlLibrary::slistFreeAll)>;

} // namespace

struct HTTPSocket::Headers {
    std::map<std::string, std::string> values;
};

HTTPSocket::HTTPSocket() : HTTPSocket(CurlLibrary::kFileName) {}

HTTPSocket::HTTPSocket(std::string curlLibraryFileName)
    : headers_(std::make_unique<Headers>()), curlLibraryFileName_(std::move(curlLibraryFileName)) {}

HTTPSocket::~HTTPSocket() = default;

void HTTPSocket::SetRequestHeader(const std::string& name, const std::string& value) {
    headers_->values[withoutLineBreaks(name)] = withoutLineBreaks(value);
}

std::string HTTPSocket::Get(const std::string& address, int timeoutSeconds) {
    const CurlLibrary* curl = CurlLibrary::Load(curlLibraryFileName_);
    if (curl == nullptr) {
        return "";
    }
    const EasyHandle easy(curl->easyInit(), curl->easyCleanup);
    const MultiHandle multi(curl->multiInit(), curl->multiCleanup);
    if (!easy || !multi) {
        return "";
    }
    HeaderList headerList(nullptr, curl->slistFreeAll);
    for (const auto& [name, value] : headers_->values) {
        std::string line = name;
        line.append(": ").append(value);
        curl_slist* extended = curl->slistAppend(headerList.get(), line.c_str());
        if (extended != nullptr) {
            static_cast<void>(headerList.release());
            headerList.reset(extended);
        }
    }

    Transfer transfer;
    const std::string url = "http://" + address;
    if (curl->easySetopt(easy.get(), CURLOPT_URL, url.c_str()) != CURLE_OK ||
        curl->easySetopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http") != CURLE_OK) {
        return "";
    }
    // Leaving a name lookup that is still under way must not wait for it.
    curl->easySetopt(easy.get(), CURLOPT_QUICK_EXIT, 1L);
    curl->easySetopt(easy.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl->easySetopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl->easySetopt(easy.get(), CURLOPT_HTTPHEADER, headerList.get());
    curl->easySetopt(easy.get(), CURLOPT_WRITEFUNCTION, &receiveBody);
    curl->easySetopt(easy.get(), CURLOPT_WRITEDATA, &transfer);
    curl->easySetopt(easy.get(), CURLOPT_HEADERFUNCTION, &receiveHeader);
    curl->easySetopt(easy.get(), CURLOPT_HEADERDATA, &transfer);
    curl->multiAddHandle(multi.get(), easy.get());

    // A stop asked of this thread wakes the wait below at once.
    const std::stop_token stop = Thread::CurrentStopToken();
    const std::stop_callback wakeOnStop(stop, [curl, &multi] { curl->multiWakeup(multi.get()); });

    const Runtime* runtime = Runtime::CurrentOrNull();
    const bool yieldToEvents = yield_ && runtime != nullptr && runtime->IsMainThread() &&
                               QCoreApplication::instance() != nullptr;
    const auto idleLimit = std::chrono::seconds(std::max(timeoutSeconds, 0));

    int running = 1;
    while (running > 0 && !stop.stop_requested()) {
        if (curl->multiPerform(multi.get(), &running) != CURLM_OK) {
            break;
        }
        curl_off_t connectTime = 0;
        if (!transfer.connected &&
            curl->easyGetinfo(easy.get(), CURLINFO_CONNECT_TIME_T, &connectTime) == CURLE_OK &&
            connectTime > 0) {
            transfer.connected = true;
            transfer.touch();
        }
        if (running == 0 || Clock::now() - transfer.lastActivity >= idleLimit) {
            break;
        }
        if (yieldToEvents) {
            QCoreApplication::processEvents();
        }
        curl->multiPoll(multi.get(), nullptr, 0,
                        yieldToEvents ? kYieldPollMilliseconds : kPollMilliseconds, nullptr);
    }
    curl->multiRemoveHandle(multi.get(), easy.get());
    // A request abandoned by a stop gives nothing: what came so far is no reply.
    return stop.stop_requested() ? std::string() : transfer.body;
}

} // namespace platform
