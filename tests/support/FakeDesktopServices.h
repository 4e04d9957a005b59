#pragma once

#include "platform/DesktopServices.h"
#include "support/FakeStatusItem.h"

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A desktop that tests set up and read back: a pointer and a screen that they place, and a
// record of what the program showed, opened and asked for.
class FakeDesktopServices final : public platform::DesktopServices {
public:
    platform::ScreenPoint pointer;
    // Whether the pointer can be read now, and what the session says about reading it.
    bool pointerReadable = true;
    platform::PointerAccess pointerAccess = platform::PointerAccess::Readable;
    platform::ScreenSize screen{1365, 768};
    platform::ScreenPoint screenOrigin;
    std::vector<std::string> messages;
    std::vector<std::string> openedAddresses;
    int beeps = 0;
    int activations = 0;
    std::atomic<int> textLookups = 0; // also counted from other threads
    // Translations by "context.name"; the English default where a key is missing.
    std::map<std::string, std::string> translations;
    std::string today = "Saturday, December 12, 2026";
    // Whether the desktop gives a status item; the last one it gave, while it lives.
    bool givesStatusItem = true;
    FakeStatusItem* statusItem = nullptr;

    std::optional<platform::ScreenPoint> PointerPosition() override {
        return pointerReadable ? std::optional(pointer) : std::nullopt;
    }
    platform::PointerAccess PointerPositionAccess() override { return pointerAccess; }
    platform::ScreenSize MainScreenSize() override { return screen; }
    platform::ScreenPoint MainScreenOrigin() override { return screenOrigin; }
    // Called as each message is shown, while the box would be open.
    std::function<void(const std::string&)> whileShowing;

    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        if (whileShowing) {
            whileShowing(text);
        }
    }
    void Beep() override { ++beeps; }
    void OpenAddress(const std::string& address) override { openedAddresses.push_back(address); }
    void ActivateApplication() override { ++activations; }
    // Each script run, and what answers it (nothing printed when no one does).
    struct ScriptRun {
        std::string scriptPath;
        std::vector<std::string> parameters;
    };
    std::vector<ScriptRun> scriptRuns;
    std::function<std::string(const ScriptRun&)> scripts;

    std::string RunScript(const std::string& scriptPath,
                          const std::vector<std::string>& parameters) override {
        scriptRuns.push_back({scriptPath, parameters});
        return scripts ? scripts(scriptRuns.back()) : std::string();
    }
    std::string TodayLongDate() override { return today; }
    std::unique_ptr<platform::StatusItem>
    CreateStatusItem(platform::StatusItem::MenuHandler handler) override {
        if (!givesStatusItem) {
            return nullptr;
        }
        auto item = std::make_unique<FakeStatusItem>(std::move(handler));
        statusItem = item.get();
        return item;
    }
    std::string LocalizedText(const std::string& context, const std::string& name,
                              const std::string& englishDefault,
                              const std::string& language) override;
};
