#pragma once

#include "platform/Window.h"

#include <string>

namespace platform {
class CheckBox;
class ContainerControl;
class GroupBox;
class Label;
class PushButton;
class RadioButton;
class TextField;
} // namespace platform

class AddToLoginItemsContainerControl;
class CheckForUpdateContainerControl;
class ResetPreferencesContainerControl;

// The settings window: units, the screen's physical size, the accumulated distance with its
// reset, the option panels, and OK, which applies and saves. It is built once, hidden, shown
// and hidden again, and closed only at quit.
class MainWindow : public platform::Window {
public:
    MainWindow();

    // True only while the window's Open handler runs, so that its own moves are not recorded.
    bool isOpening_ = false;

    platform::GroupBox& UnitsGroupBox() const;
    platform::RadioButton& CentimetersRadioButton() const;
    platform::RadioButton& InchesRadioButton() const;
    platform::GroupBox& ScreenGroupBox() const;
    platform::Label& WidthLabel() const;
    platform::TextField& WidthTextField() const;
    platform::Label& WidthUnitLabel() const;
    platform::Label& HeightLabel() const;
    platform::TextField& HeightTextField() const;
    platform::Label& HeightUnitLabel() const;
    platform::GroupBox& DistanceGroupBox() const;
    platform::Label& CoveredLabel() const;
    platform::Label& DistanceLabel() const;
    platform::PushButton& ResetPushButton() const;
    platform::Label& ResetDayLabel() const;
    AddToLoginItemsContainerControl& MainAddToLoginItemsContainerControl() const;
    CheckForUpdateContainerControl& MainCheckForUpdateContainerControl() const;
    ResetPreferencesContainerControl& MainResetPreferencesContainerControl() const;
    platform::PushButton& OKPushButton() const;

    void CentimetersRadioButton_Action(platform::RadioButton& button);
    void InchesRadioButton_Action(platform::RadioButton& button);
    void WidthTextField_Open(platform::TextField& field);
    void HeightTextField_Open(platform::TextField& field);
    void ResetPushButton_Action(platform::PushButton& button);
    void ResetDayLabel_Open(platform::Label& label);
    void OKPushButton_Action(platform::PushButton& button);

    static std::string FeetMessage(const std::string& language);
    static std::string MetersMessage(const std::string& language);
    static std::string CentimetersMessage(const std::string& language);
    static std::string InchesMessage(const std::string& language);
    static std::string UnitsGroupBoxCaption(const std::string& language);
    static std::string CentimetersRadioButtonCaption(const std::string& language);
    static std::string CentimetersRadioButtonHelpTag(const std::string& language);
    static std::string InchesRadioButtonCaption(const std::string& language);
    static std::string InchesRadioButtonHelpTag(const std::string& language);
    static std::string ScreenGroupBoxCaption(const std::string& language);
    static std::string HeightTextFieldHelpTag(const std::string& language);
    static std::string HeightLabelText(const std::string& language);
    static std::string WidthTextFieldHelpTag(const std::string& language);
    static std::string WidthLabelText(const std::string& language);
    static std::string DistanceGroupBoxCaption(const std::string& language);
    static std::string CoveredLabelText(const std::string& language);
    static std::string OKPushButtonCaption(const std::string& language);
    static std::string ResetPushButtonCaption(const std::string& language);
    static std::string DistanceLabelHelpTag(const std::string& language);
    static std::string ResetDayLabelHelpTag(const std::string& language);
    static std::string ResetPushButtonHelpTag(const std::string& language);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_MouseEnter() override;
    void Event_Open() override;
    void Event_Shown() override;
    void Event_Activate() override;
    void Event_Moved() override;

private:
    void CreateControls0();
    // The units in force from now on, with the total shown in them; nothing is converted.
    void switchUnits(bool areMeters);
    void showUnits(bool areMeters);
    void showDistance();
};

// The settings window, shown or hidden; a new one, built and hidden, when none is open.
MainWindow& mainWindow();
