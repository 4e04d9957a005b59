#pragma once

#include <string>

// The localised texts of the menus: the menu bar's Edit and Help menus and the status menu.
// Each takes the language ("" for the user's own) and asks the lookup anew.
namespace CommonMenuModule {

std::string AppleAboutText(const std::string& language);
std::string ApplePreferencesText(const std::string& language);
std::string AppleQuitText(const std::string& language);
std::string EditClearText(const std::string& language);
std::string EditCopyText(const std::string& language);
std::string EditCutText(const std::string& language);
std::string EditPasteText(const std::string& language);
std::string EditText(const std::string& language);
std::string HelpDocumentationText(const std::string& language);
std::string HelpTranslateText(const std::string& language);
std::string HelpText(const std::string& language);
std::string HelpWebsiteText(const std::string& language);
std::string HelpContactText(const std::string& language);
std::string EditSelectAllText(const std::string& language);

} // namespace CommonMenuModule
