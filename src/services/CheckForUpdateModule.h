#pragma once

// The update check at launch.
namespace CheckForUpdateModule {

// When the user has switched the check on, starts it on a thread of its own and returns at once;
// otherwise does nothing.
void checkForUpdate();

} // namespace CheckForUpdateModule
