#pragma once

#include "platform/Control.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace platform {

class Label final : public Control {
public:
    static constexpr int AlignLeft = 0;
    static constexpr int AlignCenter = 1;
    static constexpr int AlignRight = 2;

    Label();

    enum class Cursor { StandardArrow, PointingHand };

    std::string Text() const;
    void SetText(const std::string& text);
    // For a label whose text comes at run time: the texts it must have room for. The window's
    // scale then counts the widest of them, never the label's own text, which may be cut.
    void SetRoomFor(std::vector<std::string> texts);
    QSize NeededSize() const override;
    void SetTextAlign(int alignment);
    void SetBold(bool bold);
    void SetUnderline(bool underline);
    // In points of the 12-point system font: the desktop's font at that share of its size.
    void SetTextSize(int points);
    // 0xRRGGBB.
    void SetTextColor(std::uint32_t rgb);
    // The pointer's shape while it is over the label.
    void SetMouseCursor(Cursor cursor);

    void SetMouseEnterHandler(std::function<void()> handler);
    void SetMouseExitHandler(std::function<void()> handler);
    // A press that the handler answers with True goes no further (not to the window).
    void SetMouseDownHandler(std::function<bool(int x, int y)> handler);

private:
    class MouseEvents;
    void watchMouse();

    QLabel* label_;
    std::vector<std::string> roomFor_;
    MouseEvents* mouseEvents_ = nullptr;
    std::function<void()> mouseEnterHandler_;
    std::function<void()> mouseExitHandler_;
    std::function<bool(int, int)> mouseDownHandler_;
};

} // namespace platform
