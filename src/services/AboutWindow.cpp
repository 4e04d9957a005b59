/*
 * Builds the About window and runs its lifetime with three timers that share timerCounter_. The
 * repeating fade-in timer raises the opacity through AboutFadeSchedule; when the fade ends it
 * switches itself off and starts the single-shot hold timer. The hold timer's action starts the
 * repeating fade-out timer, which lowers the opacity and closes the window when its fade ends. A
 * press during the hold jumps straight to the fade-out. The backdrop picture is loaded on first
 * use and cached for the rest of the run.
 */
#include "services/AboutWindow.h"

#include "core/App.h"
#include "core/VersionText.h"
#include "platform/Label.h"
#include "platform/Picture.h"
#include "platform/SingleInstanceWindow.h"
#include "platform/System.h"
#include "services/AboutFadeSchedule.h"
#include "services/WebsiteHost.h"

namespace {

// The name by which the registry of live windows finds the one About window.
constexpr const char* kClassName = "AboutWindow.AboutWindow";
constexpr int kWidth = 300;
constexpr int kHeight = 100;
constexpr std::uint32_t kLinkColour = 0x0000FF;
constexpr int kLinkTextSize = 10;

std::shared_ptr<platform::Picture> aboutWindowMetalPicture_;

// Each label sits at x 10 and is 280 wide, which leaves a 10-pixel margin on each side of the
// 300-pixel window, and its text is centred.
platform::Label& addLabel(platform::Window& window, const char* name, int top, int tabIndex) {
    auto label = std::make_shared<platform::Label>();
    label->SetName(name);
    window.AddControl(label);
    label->SetBounds(10, top, 280, 20);
    label->SetTabIndex(tabIndex);
    label->SetTextAlign(platform::Label::AlignCenter);
    return *label;
}

std::unique_ptr<platform::Timer> makeTimer(int mode, std::int64_t period) {
    auto timer = std::make_unique<platform::Timer>();
    timer->SetPeriod(period);
    timer->SetMode(mode);
    return timer;
}

void setOpacityFor(platform::Window& window, const AboutFadeSchedule::Tick& tick) {
    // A tick that finishes carries no opacity, so the last opacity set stays in place.
    if (tick.opacity) {
        window.SetOpacity(*tick.opacity);
    }
}

} // namespace

AboutWindow::AboutWindow() : platform::Window(kClassName) {}

platform::Label& AboutWindow::NameLabel() const {
    return Controls().Named<platform::Label>("NameLabel");
}
platform::Label& AboutWindow::DevelopedLabel() const {
    return Controls().Named<platform::Label>("DevelopedLabel");
}
platform::Label& AboutWindow::URLLabel() const {
    return Controls().Named<platform::Label>("URLLabel");
}

void AboutWindow::Layout() {
    SetBackdrop(AboutWindowMetalPicture());
    // The minimum and maximum sizes equal the size, so the window cannot be resized.
    SetSize(kWidth, kHeight);
    SetMinimumSize(kWidth, kHeight);
    SetMaximumSize(kWidth, kHeight);
    SetFrameless();
    SetTitle("");
    SetMenuBarVisible(true);
}

void AboutWindow::CreateControls() {
    CreateControls0();
}

void AboutWindow::CreateControls0() {
    platform::Label& name = addLabel(*this, "NameLabel", 10, 0);
    name.SetText("");
    name.SetBold(true);
    // The name starts empty and is filled in from the application's name and version when the
    // label opens.
    name.SetOpenHandler([this, &name] { NameLabel_Open(name); });

    platform::Label& developed = addLabel(*this, "DevelopedLabel", 40, 1);
    developed.SetText(DevelopedLabelText(""));

    platform::Label& url = addLabel(*this, "URLLabel", 70, 2);
    url.SetText(websiteHost());
    url.SetTextSize(kLinkTextSize);
    url.SetUnderline(true);
    url.SetTextColor(kLinkColour);
    url.SetMouseEnterHandler([this, &url] { URLLabel_MouseEnter(url); });
    url.SetMouseExitHandler([this, &url] { URLLabel_MouseExit(url); });
    url.SetMouseDownHandler([this, &url](int x, int y) { return URLLabel_MouseDown(url, x, y); });

    // Only the fade-in timer starts out running. With 50 ms ticks its eleven steps from 0 to 100
    // take about half a second, plus one tick to end the fade. The 10000 ms hold timer and the
    // fade-out timer start off and are switched on in turn by the timer actions.
    fadeInTimer_ = makeTimer(platform::Timer::ModeMultiple, 50);
    fadeInTimer_->SetActionHandler([this](platform::Timer& timer) { FadeInTimer_Action(timer); });
    aboutTimer_ = makeTimer(platform::Timer::ModeOff, 10000);
    aboutTimer_->SetActionHandler([this](platform::Timer& timer) { AboutTimer_Action(timer); });
    fadeOutTimer_ = makeTimer(platform::Timer::ModeOff, 50);
    fadeOutTimer_->SetActionHandler([this](platform::Timer& timer) { FadeOutTimer_Action(timer); });
}

void AboutWindow::NameLabel_Open(platform::Label& label) {
    label.SetText(app().getName() + " " + versionText(app()));
}

void AboutWindow::URLLabel_MouseEnter(platform::Label& label) {
    label.SetMouseCursor(platform::Label::Cursor::PointingHand);
}

void AboutWindow::URLLabel_MouseExit(platform::Label& label) {
    label.SetMouseCursor(platform::Label::Cursor::StandardArrow);
}

bool AboutWindow::URLLabel_MouseDown(platform::Label& /*label*/, int /*x*/, int /*y*/) {
    platform::System::ShowURL(websiteHost());
    return true;
}

void AboutWindow::FadeInTimer_Action(platform::Timer& timer) {
    const AboutFadeSchedule::Tick tick = AboutFadeSchedule::fadeIn(timerCounter_);
    setOpacityFor(*this, tick);
    // The position is stored before checking for the end, so timerCounter_ is left at 100, which
    // is where the fade-out starts.
    timerCounter_ = tick.position;
    if (tick.finished) {
        timer.SetMode(platform::Timer::ModeOff);
        AboutTimer().SetMode(platform::Timer::ModeSingle);
    }
}

void AboutWindow::AboutTimer_Action(platform::Timer& /*timer*/) {
    // The fade-out starts from timerCounter_, which is 100 after a full fade-in.
    FadeOutTimer().SetMode(platform::Timer::ModeMultiple);
}

void AboutWindow::FadeOutTimer_Action(platform::Timer& timer) {
    const AboutFadeSchedule::Tick tick = AboutFadeSchedule::fadeOut(timerCounter_);
    setOpacityFor(*this, tick);
    timerCounter_ = tick.position;
    if (tick.finished) {
        timer.SetMode(platform::Timer::ModeOff);
        // Reached on the tick after opacity 0, once the position has become -10.
        Close();
    }
}

void AboutWindow::Event_Open() {
    // Centred on the main screen, wherever that stands among the screens.
    const platform::ScreenSize screen = platform::System::MainScreenSize();
    const platform::ScreenPoint screenOrigin = platform::System::MainScreenOrigin();
    // Width() and Height() are the fixed 300 by 100 size that Layout sets.
    const AboutFadeSchedule::Origin origin =
        AboutFadeSchedule::centred(screen.width, screen.height, Width(), Height());
    SetLeft(screenOrigin.x + origin.left);
    SetTop(screenOrigin.y + origin.top);
    // Resetting the counter and the opacity makes each opening start fully transparent.
    timerCounter_ = 0;
    SetOpacity(static_cast<double>(timerCounter_) / 100.0);
}

bool AboutWindow::Event_MouseDown(int /*x*/, int /*y*/) {
    // Only the hold has the single-shot timer running.
    if (AboutTimer().Mode() == platform::Timer::ModeSingle) {
        AboutTimer().SetMode(platform::Timer::ModeOff);
        FadeOutTimer().SetMode(platform::Timer::ModeMultiple);
    }
    return true;
}

std::string AboutWindow::DevelopedLabelText(const std::string& language) {
    return platform::System::LocalizedText("AboutWindow", "DevelopedLabelText",
                                           "Developed by \"Lumibrook Software\"", language);
}

AboutWindow& aboutWindow() {
    return platform::SingleInstanceWindow<AboutWindow>(kClassName);
}

std::shared_ptr<platform::Picture> AboutWindowMetalPicture() {
    if (!aboutWindowMetalPicture_) {
        aboutWindowMetalPicture_ = platform::Picture::FromResources("AboutWindowMetalPicture.png");
    }
    return aboutWindowMetalPicture_;
}
