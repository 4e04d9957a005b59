#pragma once

#include "platform/DesktopServices.h"

#include <QTranslator>
#include <map>
#include <memory>
#include <string>

namespace platform {

// The desktop services on Qt: the session's pointer source, the primary screen, QMessageBox, the
// beep, QDesktopServices for the browser and Qt's translators for the texts.
class QtDesktopServices final : public DesktopServices {
public:
    // The bundle's resources: the icon, and the translations as translations/texts_<lang>.qm.
    explicit QtDesktopServices(std::string resourcesFolder);
    ~QtDesktopServices() override;

    std::optional<ScreenPoint> PointerPosition() override;
    PointerAccess PointerPositionAccess() override;
    ScreenSize MainScreenSize() override;
    ScreenPoint MainScreenOrigin() override;
    void ShowMessage(const std::string& text) override;
    void Beep() override;
    void OpenAddress(const std::string& address) override;
    void ActivateApplication() override;
    std::unique_ptr<StatusItem> CreateStatusItem(StatusItem::MenuHandler handler) override;
    std::string RunScript(const std::string& scriptPath,
                          const std::vector<std::string>& parameters) override;
    std::string TodayLongDate() override;
    std::string LocalizedText(const std::string& context, const std::string& name,
                              const std::string& englishDefault,
                              const std::string& language) override;

private:
    QTranslator* translatorFor(const std::string& language);
    // The session's pointer source, chosen when first asked for.
    void choosePointerSource();

    std::string resourcesFolder_;
    std::string translationsFolder_;
    QTranslator userLanguage_;
    std::map<std::string, std::unique_ptr<QTranslator>> otherLanguages_;
    bool pointerSourceChosen_ = false;
    std::unique_ptr<PointerSource> pointerSource_;
    PointerAccess pointerAccess_ = PointerAccess::NotInThisSession;
};

} // namespace platform
