#pragma once

#include "platform/Control.h"

#include <string>

class QLineEdit;

namespace platform {

// A one-line editable text.
class TextField final : public Control {
public:
    TextField();

    std::string Text() const;
    void SetText(const std::string& text);

private:
    QLineEdit* field_;
};

} // namespace platform
