#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace platform {

class Application;
class DesktopServices;
class ThreadRegistry;
class WindowRegistry;

// The layer's run-time state for one process: the desktop services, the registered
// application object, the main thread and the executable's location. Exactly one exists while
// the program runs (tests make their own with a fake desktop).
class Runtime {
public:
    Runtime(std::unique_ptr<DesktopServices> desktop, std::string executablePath);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime; raises NilObjectException when there is none.
    static Runtime& Current();
    static Runtime* CurrentOrNull() noexcept;

    DesktopServices& Desktop() const { return *desktop_; }
    const std::string& ExecutablePath() const { return executablePath_; }
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // The windows that are open, shown or hidden.
    WindowRegistry& Windows() const { return *windows_; }
    // The program's own threads, stopped and waited for at quit.
    ThreadRegistry& Threads() const { return *threads_; }

    void RegisterApplication(std::shared_ptr<Application> application);
    Application* RegisteredApplication() const { return application_.get(); }

    // Ends the event loop with the exit code; the last request wins. Work posted to the main
    // thread after it is dropped.
    void RequestQuit(int exitCode);
    std::optional<int> QuitRequest() const { return quitRequest_; }

private:
    std::unique_ptr<DesktopServices> desktop_;
    std::string executablePath_;
    std::thread::id mainThread_;
    std::unique_ptr<WindowRegistry> windows_;
    std::unique_ptr<ThreadRegistry> threads_;
    std::shared_ptr<Application> application_;
    std::optional<int> quitRequest_;
};

} // namespace platform
