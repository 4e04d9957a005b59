#pragma once

#include "platform/AppleEvent.h"
#include "platform/FolderItem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class MenuBar;
class RuntimeException;

// Base of the program's application class: the events that the runtime raises, the menu
// handlers bound by item name, the build's version numbers and the executable's location.
class Application {
public:
    Application() = default;
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Events, raised by the runtime on the main thread through the dispatch point.
    virtual bool Event_HandleAppleEvent(const AppleEvent& event, const std::string& eventClass,
                                        const std::string& eventID);
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // Returns whether the exception was dealt with; when not, the runtime ends the program.
    virtual bool Event_UnhandledException(const RuntimeException* error);

    virtual std::int64_t MajorVersion() const;
    virtual std::int64_t MinorVersion() const;
    std::shared_ptr<FolderItem> ExecutableFile() const;

    // Binds a handler to a menu-item name. The binding is by name alone, so it also serves
    // items that are added to menus later.
    void AddMenuHandler(const std::string& itemName, std::function<bool()> handler);
    // Runs the handler bound to the name, through the dispatch point; False when none is bound
    // or the handler failed.
    bool RaiseMenuHandler(const std::string& itemName);

    // The menu bar, set once at start-up.
    const std::shared_ptr<platform::MenuBar>& MenuBar() const { return menuBar_; }
    void SetMenuBar(std::shared_ptr<platform::MenuBar> menuBar) { menuBar_ = std::move(menuBar); }

    // Ends the event loop with the exit code; the Close event follows.
    void Quit(int exitCode);

private:
    std::map<std::string, std::function<bool()>, std::less<>> menuHandlers_;
    std::shared_ptr<platform::MenuBar> menuBar_;
};

} // namespace platform
