#pragma once

#include <QString>

namespace e2e {

// Saves a picture of the display's whole screen (PNG) with ImageMagick's import, for a person
// to look at after the run. Returns false, and does nothing, when import is not installed or
// fails: a picture is a help, never a condition of the test.
bool captureScreen(const QString& display, const QString& filePath);

} // namespace e2e
