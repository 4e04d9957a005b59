#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform {
class FolderItem;
}

// Reads files of "key = value" lines into one map and answers typed questions about it.
namespace CommonPreferencesModule {

// Absent until a load opens a file; later loads add to it.
extern std::unique_ptr<std::map<std::string, std::string>> dictionary_;

// Adds the file's settings to the map. A null item, a missing file or one that cannot be
// opened reads nothing.
void loadFile(const std::shared_ptr<platform::FolderItem>& file);

// True when the key is present with a value that is not empty.
bool isValueOfVariableDefined(const std::string& name);
// The key's value; empty when absent.
std::string getStringOfVariable(const std::string& name);
// True only for the value "True".
bool getBooleanOfVariable(const std::string& name);
// The value as a number; 0 when absent or not a number.
double getDoubleOfVariable(const std::string& name);
// The number truncated toward zero.
std::int64_t getIntegerOfVariable(const std::string& name);
// The text that getBooleanOfVariable reads back as the same value.
std::string getStringFromBoolean(bool value);

} // namespace CommonPreferencesModule
