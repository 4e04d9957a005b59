/*
 * Supplies the localised menu texts. Each function looks up its own key, which matches its name,
 * in the "CommonMenuModule" table and gives the English text as the default. The language argument
 * is passed straight through; "" asks for the user's language. Nothing is cached, so every call
 * asks the lookup again.
 */
#include "core/CommonMenuModule.h"

#include "platform/System.h"

namespace CommonMenuModule {
namespace {

// The table name is fixed here, so all the menu keys share one table.
std::string text(const char* name, const char* englishDefault, const std::string& language) {
    return platform::System::LocalizedText("CommonMenuModule", name, englishDefault, language);
}

} // namespace

std::string AppleAboutText(const std::string& language) {
    return text("AppleAboutText", "About...", language);
}
std::string ApplePreferencesText(const std::string& language) {
    return text("ApplePreferencesText", "Preferences...", language);
}
std::string AppleQuitText(const std::string& language) {
    return text("AppleQuitText", "Quit", language);
}
std::string EditClearText(const std::string& language) {
    return text("EditClearText", "Clear", language);
}
std::string EditCopyText(const std::string& language) {
    return text("EditCopyText", "Copy", language);
}
std::string EditCutText(const std::string& language) {
    return text("EditCutText", "Cut", language);
}
std::string EditPasteText(const std::string& language) {
    return text("EditPasteText", "Paste", language);
}
std::string EditText(const std::string& language) {
    return text("EditText", "Edit", language);
}
std::string HelpDocumentationText(const std::string& language) {
    return text("HelpDocumentationText", "Read the documentation...", language);
}
std::string HelpTranslateText(const std::string& language) {
    return text("HelpTranslateText", "Translate into another language...", language);
}
std::string HelpText(const std::string& language) {
    return text("HelpText", "Help", language);
}
std::string HelpWebsiteText(const std::string& language) {
    return text("HelpWebsiteText", "Go to the website...", language);
}
std::string HelpContactText(const std::string& language) {
    return text("HelpContactText", "Contact us...", language);
}
// Like the other texts, this is fetched on each call, so a change of language shows up in the next
// menu build.
std::string EditSelectAllText(const std::string& language) {
    return text("EditSelectAllText", "Select all", language);
}

} // namespace CommonMenuModule
