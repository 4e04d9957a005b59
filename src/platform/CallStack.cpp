#include "platform/CallStack.h"

#include <algorithm>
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
// How deep the construction of an exception can reach: the capture, the constructors of the
// class and its bases, and what a sanitizer puts before them.
constexpr std::size_t kConstructionFrames = 12;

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

// The frames of CallStack::Capture itself and of exception constructors (inherited ones read
// Derived::Base(...)) say nothing about where the failure happened.
bool isConstructionFrame(std::string_view entry) {
    if (entry.starts_with("platform::CallStack::")) {
        return true;
    }
    const std::string_view name = entry.substr(0, entry.find('('));
    const auto last = name.rfind("::");
    if (last == std::string_view::npos) {
        return false;
    }
    const std::string_view member = name.substr(last + 2);
    const bool capitalised = !member.empty() && member.front() >= 'A' && member.front() <= 'Z';
    return capitalised && member.ends_with("Exception");
}

} // namespace

std::vector<std::string> CallStack::Capture() {
    std::array<void*, kMaximumFrames> addresses{};
    const int count = backtrace(addresses.data(), kMaximumFrames);
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        entries.push_back(describeFrame(addresses[static_cast<std::size_t>(i)]));
    }
    // The stack starts where the exception was made: after the last frame of its construction
    // (a sanitizer's own frames may stand before those).
    std::size_t start = 0;
    for (std::size_t i = 0; i < std::min(entries.size(), kConstructionFrames); ++i) {
        if (isConstructionFrame(entries[i])) {
            start = i + 1;
        }
    }
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(start));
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
