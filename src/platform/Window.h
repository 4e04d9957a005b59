#pragma once

#include "platform/Control.h"
#include "platform/ControlList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QPoint;
class QWidget;

namespace platform {

// A window of the program. Construct builds it (Layout, then CreateControls) hidden; the first
// Show opens it: the controls' Open events, then the window's own, once per window. Left and
// Top are those of the content area, in global screen coordinates. Closed windows leave the
// registry of live windows and go once the event loop has moved on.
//
// Sizes are set in the units of the window's table, made for a 12-point system font. Before it
// is shown the window takes the smallest scale, never below 1, at which every text of its
// controls fits at the desktop's font, but none at which it would outgrow its screen, and draws
// the whole table at that scale; whatever is read back (Left, Top, Width, Height) is in pixels.
//
// Moved is raised for the user's moves and for the program's own SetLeft and SetTop, never for
// the window system placing a window that is being shown. Edges set before the window is placed
// wait for that placement when only one of them is set, so that the other stays the window
// system's; a window that would stand out of a person's reach is then brought onto the nearest
// screen, without a Moved.
class Picture;

class Window : public std::enable_shared_from_this<Window> {
public:
    explicit Window(std::string className);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The full class name by which the registry of live windows finds it.
    const std::string& ClassName() const { return className_; }
    void Construct();

    int Width() const;
    int Height() const;
    // The factor from the table's units to pixels.
    double Scale() const { return scale_; }
    void SetSize(int width, int height);
    void SetMinimumSize(int width, int height);
    void SetMaximumSize(int width, int height);
    // Title-bar buttons. Window managers draw a close button whatever a window asks for: a
    // window without one is only hidden by it, as it is.
    void SetTitleBarButtons(bool close, bool minimize, bool maximize);
    bool HasCloseButton() const { return closeButton_; }
    // Shows the application's menu bar at the top of the window, above the content, which keeps
    // its size and coordinates. Frameless windows show none.
    void SetMenuBarVisible(bool visible);
    // A plain box: no title bar, no frame and no entry in the task bar.
    void SetFrameless();
    // The window's background picture, stretched over the content; null for none.
    void SetBackdrop(std::shared_ptr<Picture> picture);
    // 0 is fully transparent, 1 opaque; other values are ignored.
    void SetOpacity(double opacity);
    double Opacity() const;

    std::string Title() const;
    void SetTitle(const std::string& title);

    std::int64_t Left() const;
    std::int64_t Top() const;
    void SetLeft(std::int64_t left);
    void SetTop(std::int64_t top);

    bool Visible() const;
    // Shows the window, restored if it was minimised, in front.
    void Show();
    void Hide();
    void Close();

    // Adds the control to the window; its parent (a group box) is its own property.
    void AddControl(std::shared_ptr<Control> control);
    const ControlList& Controls() const { return controls_; }

    QWidget* NativeWidget() const;

protected:
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void Event_Open() {}
    // Each time Show is called, after Open on the first, before the window appears.
    virtual void Event_Shown() {}
    virtual void Event_Activate() {}
    virtual void Event_MouseEnter() {}
    virtual void Event_Moved() {}
    // A press of a mouse button on the window, at that point of its content.
    virtual bool Event_MouseDown(int /*x*/, int /*y*/) { return false; }

private:
    friend class WindowWidget;
    struct Native;

    // What the Qt widget reports.
    void activated();
    void entered();
    void movedTo(std::int64_t left, std::int64_t top);
    // The window system has shown the window: its placement is done.
    void exposed();
    // Whether a close request goes through; one that does not hides the window.
    bool mayClose() const;
    void closeRefused();
    void returnPressed();
    void mouseDown(int x, int y);
    const Picture* backdrop() const { return backdrop_.get(); }

    int menuBarHeight() const;
    void arrange();
    void fitScale();
    double largestScaleOnScreen() const;
    QPoint contentOrigin() const;
    void applyTabOrder();
    void groupRadioButtons();
    bool placed() const;
    void setEdges(std::optional<std::int64_t> left, std::optional<std::int64_t> top);
    void placeContentAt(std::int64_t left, std::int64_t top);
    void keepWithinReach();
    void reportMove();

    std::string className_;
    std::unique_ptr<Native> native_;
    ControlList controls_;
    std::shared_ptr<Picture> backdrop_;
    bool closeButton_ = true;
    bool skipTaskBar_ = false;
    // What the window was last given: not every platform keeps it for the widget.
    double opacity_ = 1.0;
    double scale_ = 1.0;
    bool opened_ = false;
    bool closing_ = false;
};

} // namespace platform
