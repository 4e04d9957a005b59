/*
 * Reads PointerMoved signals on a sd-bus user connection of its own, by polling rather than
 * through events. The constructor adds a match rule, so that the bus routes the signals to this
 * connection, and a filter that sees every incoming message. The filter checks the member,
 * interface, unique sender and path before it reads two int32 values and calls the callback.
 * receive runs sd_bus_process until nothing is left. When opening or registering fails, the
 * connection is closed and isOpen turns false.
 */
#include "platform/freedesktop/ShellPointerMessages.h"

#include <cstdint>
#include <utility>

namespace platform {
namespace {

constexpr const char* kMovedSignal = "PointerMoved";

// The bus sends only what the rule lets through; what arrives is looked at by the filter.
int ignoreMatched(sd_bus_message* /*message*/, void* /*self*/, sd_bus_error* /*error*/) {
    // Returning 0 lets processing go on; the filter has already dealt with the message.
    return 0;
}

} // namespace

ShellPointerMessages::ShellPointerMessages(const QString& service, const QString& path, Moved moved)
    : service_(service.toStdString()), path_(path.toStdString()), moved_(std::move(moved)) {
    if (sd_bus_open_user(&bus_) < 0) {
        // A null bus_ marks the object as closed; isOpen, receive and close all check it.
        bus_ = nullptr;
        return;
    }
    // The rule names the well-known name, which the bus matches against its current owner; the
    // filter then narrows this to the unique name set by setSender.
    const std::string rule = "type='signal',sender='" + service_ + "',path='" + path_ +
                             "',interface='" + service_ + "',member='" + kMovedSignal + "'";
    if (sd_bus_add_filter(bus_, nullptr, &ShellPointerMessages::filter, this) < 0 ||
        sd_bus_add_match(bus_, nullptr, rule.c_str(), &ignoreMatched, nullptr) < 0) {
        close();
    }
}

ShellPointerMessages::~ShellPointerMessages() {
    close();
}

int ShellPointerMessages::filter(sd_bus_message* message, void* self, sd_bus_error* /*error*/) {
    const auto* messages = static_cast<const ShellPointerMessages*>(self);
    if (sd_bus_message_is_signal(message, messages->service_.c_str(), kMovedSignal) <= 0) {
        return 0;
    }
    const char* sender = sd_bus_message_get_sender(message);
    const char* path = sd_bus_message_get_path(message);
    // An empty sender_ (no owner yet, or the name has gone) drops every message.
    if (sender == nullptr || path == nullptr || messages->sender_.empty() ||
        messages->sender_ != sender || messages->path_ != path) {
        return 0;
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    // A signal whose body is not two int32 values is skipped.
    if (sd_bus_message_read(message, "ii", &x, &y) >= 0) {
        messages->moved_(x, y);
    }
    return 0;
}

void ShellPointerMessages::receive() {
    // sd_bus_process returns a positive value while it handles something; 0 (nothing queued) or a
    // negative value (an error) ends the loop.
    while (bus_ != nullptr && sd_bus_process(bus_, nullptr) > 0) {
    }
}

void ShellPointerMessages::close() {
    if (bus_ != nullptr) {
        sd_bus_flush_close_unref(bus_);
        bus_ = nullptr;
    }
}

} // namespace platform
