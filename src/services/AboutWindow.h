#pragma once

#include "platform/Timer.h"
#include "platform/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Label;
class Picture;
} // namespace platform

// The About window: name and version, the maker's credit and the site's address over a
// backdrop. It fades in, holds ten seconds, fades out and closes itself; a press during the
// hold starts the fade-out, a press on the address opens the site.
class AboutWindow : public platform::Window {
public:
    AboutWindow();

    // The fade position in percent.
    std::int64_t timerCounter_ = 0;

    platform::Label& NameLabel() const;
    platform::Label& DevelopedLabel() const;
    platform::Label& URLLabel() const;
    platform::Timer& FadeInTimer() const { return *fadeInTimer_; }
    platform::Timer& AboutTimer() const { return *aboutTimer_; }
    platform::Timer& FadeOutTimer() const { return *fadeOutTimer_; }

    void NameLabel_Open(platform::Label& label);
    void URLLabel_MouseEnter(platform::Label& label);
    void URLLabel_MouseExit(platform::Label& label);
    bool URLLabel_MouseDown(platform::Label& label, int x, int y);
    void FadeInTimer_Action(platform::Timer& timer);
    void AboutTimer_Action(platform::Timer& timer);
    void FadeOutTimer_Action(platform::Timer& timer);

    static std::string DevelopedLabelText(const std::string& language);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;

private:
    void CreateControls0();

    std::unique_ptr<platform::Timer> fadeInTimer_;
    std::unique_ptr<platform::Timer> aboutTimer_;
    std::unique_ptr<platform::Timer> fadeOutTimer_;
};

// The About window, fading or holding; a new one, built and hidden, when none is open.
AboutWindow& aboutWindow();

// The backdrop, loaded from the bundle's resources on first use and kept for the run; null
// while it cannot be loaded (each call tries again).
std::shared_ptr<platform::Picture> AboutWindowMetalPicture();
