/*
 * Tests the settings reader of CommonPreferencesModule, which parses "KEY = value" lines from a
 * file into a shared dictionary that the typed getters read. The dictionary is module state, so
 * the fixture resets it before and after each test. A later load adds to it rather than replacing
 * it. The file helper writes the text as raw bytes into a temporary folder and wraps the path in a
 * FolderItem for loadFile.
 */
#include "prefs/CommonPreferencesModule.h"

#include "platform/FolderItem.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

namespace prefs = CommonPreferencesModule;

class CommonPreferencesModuleTest : public ::testing::Test {
protected:
    CommonPreferencesModuleTest() { prefs::dictionary_.reset(); }
    ~CommonPreferencesModuleTest() override { prefs::dictionary_.reset(); }

    std::shared_ptr<platform::FolderItem> file(const std::string& name, const std::string& text) {
        const auto path = folder_.path() / name;
        // Binary mode keeps CRLF endings, NUL bytes and the byte-order mark exactly as given. The
        // temporary stream is flushed and closed at the end of the statement, before the
        // FolderItem is made.
        std::ofstream(path, std::ios::binary) << text;
        return std::make_shared<platform::FolderItem>(path);
    }

    TemporaryFolder folder_;
};

struct ReaderCase {
    const char* what;
    const char* text;
    const char* key;
    bool defined;
    const char* value;
};

class ReaderTest : public CommonPreferencesModuleTest,
                   public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ReaderTest, ReadsSettingLines) {
    const ReaderCase& c = GetParam();
    prefs::loadFile(file("settings", c.text));
    // Both checks run for each case, because a key can be stored with an empty value and still
    // count as not defined.
    EXPECT_EQ(prefs::isValueOfVariableDefined(c.key), c.defined) << c.what;
    EXPECT_EQ(prefs::getStringOfVariable(c.key), c.value) << c.what;
}

// Together the cases fix the line rules. A line splits at its first separator only, and both key
// and value are trimmed. The last duplicate wins. A line starting with # is skipped, but a leading
// blank makes it a setting. "A=1", with no blanks around =, stores nothing. A byte-order mark is
// skipped only at the start of the file.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderTest,
    ::testing::Values(
        ReaderCase{"plain", "WIDTH = 32\n", "WIDTH", true, "32"},
        ReaderCase{"no final line ending", "WIDTH = 32", "WIDTH", true, "32"},
        ReaderCase{"CRLF line endings", "WIDTH = 32\r\nHEIGHT = 24\r\n", "WIDTH", true, "32"},
        ReaderCase{"trimmed key and value, inner blanks kept", "  My Key   =   some value  \n",
                   "My Key", true, "some value"},
        ReaderCase{"only the first separator splits", "NAME = a = b\n", "NAME", true, "a = b"},
        ReaderCase{"the last of repeated keys wins", "A = 1\nA = 2\n", "A", true, "2"},
        ReaderCase{"comment", "#A = 1\n", "#A", false, ""},
        ReaderCase{"blank then # is a setting", " #A = 1\n", "#A", true, "1"},
        ReaderCase{"empty lines skipped", "\n\nA = 1\n\n", "A", true, "1"},
        ReaderCase{"empty value is present but not defined", "RESETDAY = \n", "RESETDAY", false,
                   ""},
        ReaderCase{"blank value is present but not defined", "RESETDAY =    \t\n", "RESETDAY",
                   false, ""},
        ReaderCase{"no separator stores nothing", "A=1\n", "A=1", false, ""},
        ReaderCase{"no separator stores nothing, blanks only", "   \n", "", false, ""},
        ReaderCase{"a key is found by its exact case", "width = 1\n", "WIDTH", false, ""},
        ReaderCase{"a leading byte-order mark is skipped", "\xEF\xBB\xBFWIDTH = 32\n", "WIDTH",
                   true, "32"},
        ReaderCase{"only the file's first bytes can be a byte-order mark",
                   "A = 1\n\xEF\xBB\xBFWIDTH = 32\n", "WIDTH", false, ""}));

TEST_F(CommonPreferencesModuleTest, TypedGettersReadTheValues) {
    prefs::loadFile(file("settings", "YES = True\nONE = 1\nLOWER = true\nPOSITIVE = 33.9\n"
                                     "NEGATIVE = -7.5\nWORD = abc\n"));
    EXPECT_TRUE(prefs::getBooleanOfVariable("YES"));
    // Only the exact text True reads as true, so 1 and lower-case true both read as false.
    EXPECT_FALSE(prefs::getBooleanOfVariable("ONE"));
    EXPECT_FALSE(prefs::getBooleanOfVariable("LOWER"));
    // The integer getter truncates toward zero: 33.9 gives 33 and -7.5 gives -7.
    EXPECT_EQ(prefs::getIntegerOfVariable("POSITIVE"), 33);
    EXPECT_EQ(prefs::getIntegerOfVariable("NEGATIVE"), -7);
    EXPECT_DOUBLE_EQ(prefs::getDoubleOfVariable("POSITIVE"), 33.9);
    // A value that is not a number reads as 0.0 rather than failing.
    EXPECT_DOUBLE_EQ(prefs::getDoubleOfVariable("WORD"), 0.0);
    EXPECT_EQ(prefs::getStringFromBoolean(true), "True");
    EXPECT_EQ(prefs::getStringFromBoolean(false), "False");
}

TEST_F(CommonPreferencesModuleTest, ASecondLoadAddsToTheMap) {
    prefs::loadFile(file("first", "A = 1\nB = 1\n"));
    prefs::loadFile(file("second", "B = 2\nC = 2\n"));
    EXPECT_EQ(prefs::getStringOfVariable("A"), "1");
    // B takes the second file's value while A stays from the first, so loadFile merges into the
    // dictionary.
    EXPECT_EQ(prefs::getStringOfVariable("B"), "2");
    EXPECT_EQ(prefs::getStringOfVariable("C"), "2");
}

TEST_F(CommonPreferencesModuleTest, NothingLoadedAnswersAsForAnAbsentKey) {
    const auto expectAbsent = [] {
        EXPECT_FALSE(prefs::isValueOfVariableDefined("WIDTH"));
        EXPECT_EQ(prefs::getStringOfVariable("WIDTH"), "");
        EXPECT_FALSE(prefs::getBooleanOfVariable("WIDTH"));
        EXPECT_DOUBLE_EQ(prefs::getDoubleOfVariable("WIDTH"), 0.0);
        EXPECT_EQ(prefs::getIntegerOfVariable("WIDTH"), 0);
    };
    expectAbsent();
    prefs::loadFile(nullptr);
    prefs::loadFile(std::make_shared<platform::FolderItem>(folder_.path() / "missing"));
    prefs::loadFile(std::make_shared<platform::FolderItem>(folder_.path())); // a folder
    // A null file, a missing path and a folder all leave the dictionary unallocated, not just
    // empty, and every getter still answers as it does for an absent key.
    EXPECT_EQ(prefs::dictionary_, nullptr);
    expectAbsent();
}

TEST_F(CommonPreferencesModuleTest, BinaryJunkAndLongLinesLoadWithoutHarm) {
    std::string junk(4096, '\0');
    for (std::size_t i = 0; i < junk.size(); ++i) {
        // The generated bytes include NULs and line breaks; the WIDTH line after them must still
        // parse.
        junk[i] = static_cast<char>((i * 7919) % 256);
    }
    const std::string longLine = "LONG = " + std::string(1 << 20, 'x') + "\n";
    prefs::loadFile(file("junk", junk + "\nWIDTH = 40\n" + longLine));
    EXPECT_EQ(prefs::getIntegerOfVariable("WIDTH"), 40);
    // The 1 MiB value comes back whole, so no line length limit truncates it.
    EXPECT_EQ(prefs::getStringOfVariable("LONG").size(), std::size_t{1} << 20);
}

} // namespace
