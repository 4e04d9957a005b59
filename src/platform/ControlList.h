#pragma once

#include "platform/Control.h"
#include "platform/IllegalCastException.h"
#include "platform/NilObjectException.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The controls of a window or panel, in creation order, found by name.
class ControlList {
public:
    void Add(std::shared_ptr<Control> control) { controls_.push_back(std::move(control)); }

    Control* Find(const std::string& name) const {
        for (const auto& control : controls_) {
            if (control->Name() == name) {
                return control.get();
            }
        }
        return nullptr;
    }

    // The control of that name, checked to be of the class asked for.
    template <typename T> T& Named(const std::string& name) const {
        Control* control = Find(name);
        if (control == nullptr) {
            throw NilObjectException("There is no control named " + name + ".");
        }
        auto* typed = dynamic_cast<T*>(control);
        if (typed == nullptr) {
            throw IllegalCastException("The control " + name + " is not of the class asked for.");
        }
        return *typed;
    }

    const std::vector<std::shared_ptr<Control>>& All() const { return controls_; }
    // Controls go before the widget that holds them.
    void Clear() { controls_.clear(); }

private:
    std::vector<std::shared_ptr<Control>> controls_;
};

} // namespace platform
