/*
 * Hands the two start-up steps to the Qt launcher, whose result becomes the process's exit status.
 */
#include "core/StartUp.h"
#include "platform/qt/Launcher.h"

int main(int argc, char** argv) {
    return platform::RunApplication(argc, argv, {&NewAppInstance, &ApplicationAddMenuHandlers});
}
