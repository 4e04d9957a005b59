#pragma once

namespace platform {

// Qt 6.9 and later register the program with the desktop portal by its desktop entry's name.
// A bundle has no installed entry, so the portal either knows no such application or has
// already named the connection by the time Qt asks (Qt reads the portal's settings first), and
// Qt warns of the refusal at every start. The program makes no use of the registration, so
// that warning says nothing about it and is dropped; every other message goes on as before.
// Installed once, before the application is made.
void InstallPortalWarningFilter();

} // namespace platform
