/*
 * Answers the fake desktop's text lookups from its translations map, counting each call, and falls
 * back on the English default for missing keys.
 */
#include "support/FakeDesktopServices.h"

// The language is ignored, so every language gets the same text.
std::string FakeDesktopServices::LocalizedText(const std::string& context, const std::string& name,
                                               const std::string& englishDefault,
                                               const std::string& /*language*/) {
    ++textLookups;
    const auto found = translations.find(context + "." + name);
    return found != translations.end() ? found->second : englishDefault;
}
