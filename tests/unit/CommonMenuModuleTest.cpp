/*
 * Tests the menu texts of CommonMenuModule against the Qt desktop translator, which loads the test
 * translation from TEST_RESOURCES_FOLDER. Each text function takes a language name, and an empty
 * name means the default QLocale that the fixture sets before it builds the runtime.
 */
#include "core/CommonMenuModule.h"

#include "platform/Runtime.h"
#include "platform/qt/QtDesktopServices.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using TextFunction = std::string (*)(const std::string&);

struct TextCase {
    TextFunction text;
    const char* englishDefault;
};

// The desktop's own translator, reading the test translation built from texts_fr.ts.
class MenuTextsTest : public ::testing::Test {
protected:
    explicit MenuTextsTest(QLocale locale = QLocale::c()) {
        QLocale::setDefault(locale);
        runtime_ = std::make_unique<platform::Runtime>(
            std::make_unique<platform::QtDesktopServices>(TEST_RESOURCES_FOLDER), "/x/y");
    }
    // QLocale's default is process-wide, so restoring C keeps a French fixture from changing the
    // tests that follow.
    ~MenuTextsTest() override { QLocale::setDefault(QLocale::c()); }

    std::unique_ptr<platform::Runtime> runtime_;
};

TEST_F(MenuTextsTest, WithoutATranslationEachTextIsItsEnglishDefault) {
    using namespace CommonMenuModule;
    for (const TextCase c :
         {TextCase{AppleAboutText, "About..."}, TextCase{ApplePreferencesText, "Preferences..."},
          TextCase{AppleQuitText, "Quit"}, TextCase{EditClearText, "Clear"},
          TextCase{EditCopyText, "Copy"}, TextCase{EditCutText, "Cut"},
          TextCase{EditPasteText, "Paste"}, TextCase{EditText, "Edit"},
          TextCase{HelpDocumentationText, "Read the documentation..."},
          TextCase{HelpTranslateText, "Translate into another language..."},
          TextCase{HelpText, "Help"}, TextCase{HelpWebsiteText, "Go to the website..."},
          TextCase{HelpContactText, "Contact us..."}, TextCase{EditSelectAllText, "Select all"}}) {
        // With the C locale and no language named, no translation applies and each function
        // returns its English text.
        EXPECT_EQ(c.text(""), c.englishDefault);
    }
}

TEST_F(MenuTextsTest, AnotherLanguageCanBeAskedForByName) {
    EXPECT_EQ(CommonMenuModule::AppleAboutText("fr"), "À propos...");
    // An unknown language name falls back to the English default instead of failing.
    EXPECT_EQ(CommonMenuModule::AppleAboutText("xx"), "About...");
}

class FrenchMenuTextsTest : public MenuTextsTest {
protected:
    FrenchMenuTextsTest() : MenuTextsTest(QLocale(QLocale::French, QLocale::France)) {}
};

TEST_F(FrenchMenuTextsTest, TheUserLanguageTranslatesByKeyAndNothingElse) {
    EXPECT_EQ(CommonMenuModule::AppleAboutText(""), "À propos...");
    EXPECT_EQ(CommonMenuModule::EditSelectAllText(""), "Tout sélectionner");
    // Cut and Preferences... stay English under French, so the translation has no entries for
    // these keys; a text is translated only through its own key.
    EXPECT_EQ(CommonMenuModule::EditCutText(""), "Cut");
    EXPECT_EQ(CommonMenuModule::ApplePreferencesText(""), "Preferences...");
}

} // namespace
