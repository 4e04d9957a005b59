#pragma once

#include <functional>
#include <memory>
#include <string>

class QSize;
class QWidget;

namespace platform {

class Window;

// A control of a window or a container panel, at a position in its window's coordinates
// (a panel's children: in the panel's). Controls are real Qt widgets; this header keeps Qt out
// of the program's classes. Bounds are set in the units of the window's table and drawn at the
// window's scale; read back, they are pixels.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    virtual void SetBounds(int left, int top, int width, int height);

    // The bounds as the table gives them, before the window's scale.
    struct Bounds {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    const Bounds& TableBounds() const { return bounds_; }
    double Scale() const { return scale_; }
    // The window's scale, which the layer sets on every control of the window.
    virtual void SetScale(double scale);
    // The size that the control's text needs at its font, in pixels; for the layer.
    virtual QSize NeededSize() const;

    // Which edges of the parent the control keeps its distance to when the parent is resized.
    void SetLocks(bool left, bool top, bool right, bool bottom);
    bool LockLeft() const { return lockLeft_; }
    bool LockTop() const { return lockTop_; }
    bool LockRight() const { return lockRight_; }
    bool LockBottom() const { return lockBottom_; }

    bool Enabled() const;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    // The control's place in the tab order among the controls of the same parent.
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int index) { tabIndex_ = index; }
    std::string HelpTag() const;
    void SetHelpTag(const std::string& helpTag);

    // The control that contains it (a group box), or null for one directly in the window.
    Control* Parent() const { return parent_; }
    void SetParent(Control* parent) { parent_ = parent; }

    // Raised once, when the control's window first opens.
    void SetOpenHandler(std::function<void()> handler) { openHandler_ = std::move(handler); }
    virtual void RaiseOpen();

    // The Qt widget behind the control; for the layer only.
    QWidget* NativeWidget() const { return widget_; }

protected:
    explicit Control(QWidget* widget);

private:
    QWidget* widget_;
    std::string name_;
    void applyGeometry();

    Bounds bounds_;
    double scale_ = 1.0;
    bool lockLeft_ = true;
    bool lockTop_ = true;
    bool lockRight_ = false;
    bool lockBottom_ = false;
    bool visible_ = true;
    bool tabStop_ = true;
    int tabIndex_ = 0;
    Control* parent_ = nullptr;
    std::function<void()> openHandler_;
};

} // namespace platform
