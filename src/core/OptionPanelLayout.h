#pragma once

#include <string>

namespace platform {
class CheckBox;
class ContainerControl;
} // namespace platform

// What the settings window's option panels share: a 500 by 20 transparent panel that takes no
// focus, holding one check box that fills it and follows its size.
namespace OptionPanelLayout {

void applyPanelLayout(platform::ContainerControl& panel);
// Creates the panel's check box with its caption, adds it and lays it out.
platform::CheckBox& addCheckBox(platform::ContainerControl& panel, const std::string& name,
                                const std::string& caption);

} // namespace OptionPanelLayout
