// The program with a preferences load that fails: the first question for the application's
// name, which the load asks to find its file, raises. Start-up stops there, as it does when
// the load meets a failure of its own.
#include "core/App.h"
#include "core/StartUp.h"
#include "platform/Runtime.h"
#include "platform/RuntimeException.h"
#include "platform/qt/Launcher.h"

#include <memory>
#include <string>

class LoadFailingApp final : public App {
public:
    std::string getName() override {
        if (!failed_) {
            failed_ = true;
            throw platform::RuntimeException("The name could not be read", 7);
        }
        return App::getName();
    }

private:
    bool failed_ = false;
};

namespace {

void createLoadFailing() {
    platform::Runtime::Current().RegisterApplication(std::make_shared<LoadFailingApp>());
}

} // namespace

int main(int argc, char** argv) {
    return platform::RunApplication(argc, argv, {&createLoadFailing, &ApplicationAddMenuHandlers});
}
