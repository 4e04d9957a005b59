#pragma once

#include "platform/ActionControl.h"

#include <string>

class QAbstractButton;

namespace platform {

// What radio buttons and check boxes share: a caption and a value. The user changing the
// value raises Action; so does setting it from code (for a radio button: selecting it), even
// when the value was already set, so that a handler can show what the value means.
class TwoStateButton : public ActionControl {
public:
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Value() const;
    void SetValue(bool value);

protected:
    explicit TwoStateButton(QAbstractButton* button);
    // Whether a change to that value raises Action.
    virtual bool RaisesActionFor(bool value) const = 0;

private:
    QAbstractButton* button_;
    bool settingFromCode_ = false;
};

} // namespace platform
