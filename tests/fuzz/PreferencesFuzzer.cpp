// Feeds arbitrary bytes to the program as its preferences file: the reader, the typed getters,
// the load with its defaults, then a save and a second load that must give back what was saved.

#include "core/StartUp.h"
#include "prefs/CommonPreferencesModule.h"
#include "prefs/PreferencesModule.h"
#include "support/OffscreenApplication.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace common = CommonPreferencesModule;
namespace prefs = PreferencesModule;

// One runtime and one App for the whole run: setting them up per input would cost more than
// the input itself. Each input gets a fresh map, so nothing else carries over.
struct Setup {
    Setup() { NewAppInstance(); }
    QApplication& qt = offscreenApplication();
    TestRuntime test;
    const std::filesystem::path file = test.configurationFolder() / "PointerOdometer";
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "preferences fuzzer: %s\n", what.c_str());
    std::abort();
}

void expect(bool holds, const std::string& what) {
    if (!holds) {
        fail(what);
    }
}

// What a load leaves in the preference values.
struct Loaded {
    std::int64_t left = 0;
    std::int64_t top = 0;
    bool meters = false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    double distance = 0.0;
    std::string resetDay;
    bool checkForUpdate = false;

    static Loaded current() {
        return {prefs::mainWindowLeft_,
                prefs::mainWindowTop_,
                prefs::areMeters_,
                prefs::centimetersOrInchesWidth_,
                prefs::centimetersOrInchesHeight_,
                prefs::distance_,
                prefs::resetDay_,
                prefs::checkForUpdate_};
    }
};

// The getters must agree with one another whatever the stored text is.
void checkGetters(const std::string& key) {
    const std::string text = common::getStringOfVariable(key);
    expect(common::isValueOfVariableDefined(key) == !text.empty(), "defined/empty for " + key);
    expect(!common::getBooleanOfVariable(key) || text == "True", "boolean for " + key);
    const double number = common::getDoubleOfVariable(key);
    expect(std::isfinite(number), "non-finite number for " + key);
    const std::int64_t whole = common::getIntegerOfVariable(key);
    expect(number >= 0.0 ? whole >= 0 : whole <= 0, "integer sign for " + key);
    if (std::fabs(number) < 9007199254740992.0) {
        expect(std::fabs(number - static_cast<double>(whole)) < 1.0, "integer part for " + key);
    }
}

// Keys to ask for: the program's own, oddities, and text straight from the input.
std::vector<std::string> keysToAsk(std::string_view input) {
    std::vector<std::string> keys = {"APPLICATIONNAME", "MAINWINDOWLEFT", "METERS", "WIDTH",
                                     "DISTANCE",        "RESETDAY",       "",       "#",
                                     "width",           " WIDTH"};
    keys.emplace_back(input.substr(0, input.find('\n')));
    keys.emplace_back(input.substr(0, input.find(" = ")));
    if (common::dictionary_) {
        for (const auto& entry : *common::dictionary_) {
            keys.push_back(entry.first);
        }
    }
    return keys;
}

void loadAgain() {
    common::dictionary_.reset();
    prefs::loadPreferences();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(setup.file, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }

    loadAgain();
    for (const std::string& key : keysToAsk(input)) {
        checkGetters(key);
    }
    const Loaded first = Loaded::current();

    prefs::savePreferences();
    expect(setup.test.desktop().messages.empty(), "the save reported a problem");
    loadAgain();
    const Loaded second = Loaded::current();

    // The file keeps the total as a whole number; everything else comes back as it was.
    expect(second.left == first.left, "MAINWINDOWLEFT");
    expect(second.top == first.top, "MAINWINDOWTOP");
    expect(second.meters == first.meters, "METERS");
    expect(second.width == first.width, "WIDTH");
    expect(second.height == first.height, "HEIGHT");
    expect(second.distance == std::round(first.distance), "DISTANCE");
    expect(second.resetDay == first.resetDay, "RESETDAY");
    expect(second.checkForUpdate == first.checkForUpdate, "CHECKFORUPDATE");
    expect(common::dictionary_ && common::dictionary_->size() == 10,
           "the saved file holds other than the ten settings");
    expect(common::getStringOfVariable("APPLICATIONNAME") == "PointerOdometer", "APPLICATIONNAME");
    return 0;
}
