#pragma once

namespace platform {

// Qt 6.9 and later register the program with the desktop portal by its desktop entry's name.
// A bundle has no installed entry, so the portal never knows it, and Qt warns of that at every
// start: that one warning says nothing about the program and is dropped; every other message
// goes on as before. Installed once, before the application is made.
void InstallPortalWarningFilter();

} // namespace platform
