// The program with a sampling step that fails once, so that a test can meet the report of an
// unhandled exception the way a person would.
#include "core/App.h"
#include "core/StartUp.h"
#include "platform/Runtime.h"
#include "platform/RuntimeException.h"
#include "platform/qt/Launcher.h"

#include <memory>

// Outside the anonymous namespace, so that the report's stack names it.
class FaultyApp final : public App {
public:
    void updateStatusItem() override {
        if (!failed_) {
            failed_ = true;
            throw platform::RuntimeException("Sampling failed on purpose", 42);
        }
        App::updateStatusItem();
    }

private:
    bool failed_ = false;
};

namespace {

void createFaulty() {
    platform::Runtime::Current().RegisterApplication(std::make_shared<FaultyApp>());
}

} // namespace

int main(int argc, char** argv) {
    return platform::RunApplication(argc, argv, {&createFaulty, &ApplicationAddMenuHandlers});
}
