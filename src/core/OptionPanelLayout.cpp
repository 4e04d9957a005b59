/*
 * Gives each option panel its fixed bounds, no tab stop and an empty help tag, and builds its one
 * check box at the panel's size, locked to all four edges so that it grows and shrinks with the
 * panel.
 */
#include "core/OptionPanelLayout.h"

#include "platform/CheckBox.h"
#include "platform/ContainerControl.h"

#include <memory>

namespace OptionPanelLayout {
namespace {
constexpr int kPanelWidth = 500;
constexpr int kPanelHeight = 20;
} // namespace

void applyPanelLayout(platform::ContainerControl& panel) {
    panel.SetBounds(0, 0, kPanelWidth, kPanelHeight);
    panel.SetTabStop(false);
    panel.SetHelpTag("");
}

platform::CheckBox& addCheckBox(platform::ContainerControl& panel, const std::string& name,
                                const std::string& caption) {
    auto box = std::make_shared<platform::CheckBox>();
    box->SetName(name);
    // The box is added before its bounds are set, so it already has the panel as parent and the
    // panel's scale when its geometry is applied.
    panel.AddControl(box);
    box->SetCaption(caption);
    box->SetBounds(0, 0, kPanelWidth, kPanelHeight);
    box->SetLocks(true, true, true, true);
    box->SetTabIndex(0);
    box->SetHelpTag("");
    return *box;
}

} // namespace OptionPanelLayout
