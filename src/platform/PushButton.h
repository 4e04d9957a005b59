#pragma once

#include "platform/ActionControl.h"

#include <string>

class QPushButton;

namespace platform {

// A button that raises Action when pressed. The window's default button is pressed by the
// Return key as well.
class PushButton final : public ActionControl {
public:
    PushButton();

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Default() const;
    void SetDefault(bool isDefault);
    // Presses the button, as a click does.
    void Push();

    // The caption with the button's margins; a least width that the style gives every button
    // is the style's, not the caption's need.
    QSize NeededSize() const override;

private:
    explicit PushButton(QPushButton* button);

    QPushButton* button_;
};

} // namespace platform
