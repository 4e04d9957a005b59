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

    // Room for a five-character number such as 33.75, the longest the field is made for.
    QSize NeededSize() const override;

private:
    QLineEdit* field_;
};

} // namespace platform
