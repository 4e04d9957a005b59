#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP (the session ending) into a call on the event loop: the signal
// handler only writes to a pipe, and the loop reads it and calls the handler.
class QuitSignalBridge final : public QObject {
public:
    explicit QuitSignalBridge(std::function<void()> onQuitSignal);
    ~QuitSignalBridge() override;
    QuitSignalBridge(const QuitSignalBridge&) = delete;
    QuitSignalBridge& operator=(const QuitSignalBridge&) = delete;

private:
    void readSignal();

    std::function<void()> onQuitSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
