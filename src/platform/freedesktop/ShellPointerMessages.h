#pragma once

#include <QString>
#include <functional>
#include <string>
#include <systemd/sd-bus.h>

namespace platform {

// The pointer messages of the program's GNOME Shell extension, taken on a session-bus
// connection of their own (sd-bus) when the reader asks, which the sampling step does anyway:
// they wait in the socket in between, so a moving pointer wakes the program no more often than
// the step. Qt D-Bus would hand each message from its own thread to the main thread. Only
// messages from the named sender (the owner of the extension's name) are passed on.
class ShellPointerMessages final {
public:
    using Moved = std::function<void(int x, int y)>;

    ShellPointerMessages(const QString& service, const QString& path, Moved moved);
    ~ShellPointerMessages();
    ShellPointerMessages(const ShellPointerMessages&) = delete;
    ShellPointerMessages& operator=(const ShellPointerMessages&) = delete;

    // False when the bus could not be reached this way.
    bool isOpen() const { return bus_ != nullptr; }
    // The unique name whose messages count; empty while nobody's do.
    void setSender(const QString& uniqueName) { sender_ = uniqueName.toStdString(); }
    // Passes on the messages that have come since the last call, in order. Never waits.
    void receive();

private:
    static int filter(sd_bus_message* message, void* self, sd_bus_error* error);
    void close();

    std::string service_;
    std::string path_;
    std::string sender_;
    Moved moved_;
    sd_bus* bus_ = nullptr;
};

} // namespace platform
