/*
 * Reads "key = value" lines from one or more files into a single shared string map and answers
 * typed lookups on it. loadFile creates the map on the first file it manages to open and merges
 * later files into it; a repeated key keeps the last value read. Every getter goes through
 * valueOf, which treats a map that was never created exactly like a missing key.
 */
#include "prefs/CommonPreferencesModule.h"

#include "platform/FolderItem.h"
#include "platform/IOException.h"
#include "platform/TextFunctions.h"
#include "platform/TextInputStream.h"

#include <string_view>

namespace CommonPreferencesModule {

std::unique_ptr<std::map<std::string, std::string>> dictionary_;

namespace {

constexpr std::string_view kSeparator = " = ";
// Some editors start a UTF-8 file with it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Empty or all-whitespace input gives an empty string, because find_first_not_of then returns
// npos.
std::string trimmed(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kWhiteSpace);
    return std::string(text.substr(first, last - first + 1));
}

// Only a '#' in the very first column makes a comment line; an indented '#' line is not skipped,
// since lines are not trimmed first.
bool isSkipped(std::string_view line) {
    return line.empty() || line.front() == '#';
}

// Only the first separator splits; a line without one stores nothing.
void storeSetting(std::string_view line) {
    // The separator needs its spaces, so "A=b" stores nothing. For example, "A = b = c" gives the
    // key "A" and the value "b = c".
    const auto separator = line.find(kSeparator);
    if (separator == std::string_view::npos) {
        return;
    }
    (*dictionary_)[trimmed(line.substr(0, separator))] =
        trimmed(line.substr(separator + kSeparator.size()));
}

const std::string* valueOf(const std::string& name) {
    if (!dictionary_) {
        return nullptr;
    }
    const auto found = dictionary_->find(name);
    return found != dictionary_->end() ? &found->second : nullptr;
}

} // namespace

void loadFile(const std::shared_ptr<platform::FolderItem>& file) {
    if (!file || !file->Exists()) {
        return;
    }
    std::unique_ptr<platform::TextInputStream> stream;
    try {
        stream = platform::TextInputStream::Open(*file);
    } catch (const platform::IOException&) {
        return;
    }
    if (!dictionary_) {
        dictionary_ = std::make_unique<std::map<std::string, std::string>>();
    }
    bool firstLine = true;
    while (!stream->EndOfFile()) {
        std::string line = stream->ReadLine();
        // Only the first line of each file is checked for the mark.
        if (firstLine && line.starts_with(kByteOrderMark)) {
            line.erase(0, kByteOrderMark.size());
        }
        firstLine = false;
        if (!isSkipped(line)) {
            storeSetting(line);
        }
    }
    stream->Close();
}

bool isValueOfVariableDefined(const std::string& name) {
    const std::string* value = valueOf(name);
    // A key present with an empty value counts as undefined here, though getStringOfVariable still
    // returns that empty text.
    return value != nullptr && !value->empty();
}

std::string getStringOfVariable(const std::string& name) {
    const std::string* value = valueOf(name);
    return value != nullptr ? *value : std::string();
}

bool getBooleanOfVariable(const std::string& name) {
    const std::string* value = valueOf(name);
    // The comparison is case-sensitive, so "true" reads as false.
    return value != nullptr && *value == "True";
}

double getDoubleOfVariable(const std::string& name) {
    const std::string* value = valueOf(name);
    return value != nullptr ? platform::TextToDouble(*value) : 0.0;
}

std::int64_t getIntegerOfVariable(const std::string& name) {
    return platform::TruncateToInt64(getDoubleOfVariable(name));
}

std::string getStringFromBoolean(bool value) {
    return value ? "True" : "False";
}

} // namespace CommonPreferencesModule
