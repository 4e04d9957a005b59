#pragma once

#include "platform/Control.h"

#include <string>

class QLabel;

namespace platform {

class Label final : public Control {
public:
    static constexpr int AlignLeft = 0;
    static constexpr int AlignCenter = 1;
    static constexpr int AlignRight = 2;

    Label();

    std::string Text() const;
    void SetText(const std::string& text);
    void SetTextAlign(int alignment);

private:
    QLabel* label_;
};

} // namespace platform
