#include "platform/CallStack.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <memory>
#include <string_view>

namespace platform {
namespace {

constexpr int kMaximumFrames = 48;

std::string describeFrame(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) != 0 && info.dli_sname != nullptr) {
        return CallStack::Demangle(info.dli_sname);
    }
    std::string_view module = info.dli_fname != nullptr ? info.dli_fname : "??";
    if (const auto slash = module.rfind('/'); slash != std::string_view::npos) {
        module.remove_prefix(slash + 1);
    }
    const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    const auto offset = reinterpret_cast<std::uintptr_t>(address) - base;
    std::array<char, 32> hex{};
    std::snprintf(hex.data(), hex.size(), "+0x%zx", static_cast<std::size_t>(offset));
    return std::string(module) + hex.data();
}

// The frames of CallStack::Capture itself and of exception constructors say nothing about
// where the failure happened.
bool isConstructionFrame(std::string_view entry) {
    if (entry.starts_with("platform::CallStack::")) {
        return true;
    }
    const auto parenthesis = entry.find('(');
    const std::string_view name = entry.substr(0, parenthesis);
    const auto last = name.rfind("::");
    if (last == std::string_view::npos) {
        return false;
    }
    const std::string_view member = name.substr(last + 2);
    const std::string_view owner = name.substr(0, last);
    const auto ownerStart = owner.rfind("::");
    const std::string_view ownerName =
        ownerStart == std::string_view::npos ? owner : owner.substr(ownerStart + 2);
    return member == ownerName && member.ends_with("Exception");
}

} // namespace

std::vector<std::string> CallStack::Capture() {
    std::array<void*, kMaximumFrames> addresses{};
    const int count = backtrace(addresses.data(), kMaximumFrames);
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(count));
    bool leading = true;
    for (int i = 0; i < count; ++i) {
        std::string entry = describeFrame(addresses[static_cast<std::size_t>(i)]);
        if (leading && isConstructionFrame(entry)) {
            continue;
        }
        leading = false;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string CallStack::Demangle(const char* mangledName) {
    if (mangledName == nullptr) {
        return {};
    }
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangledName);
}

} // namespace platform
