/*
 * Chains a message handler in front of the one Qt had before; it drops the portal-registration
 * warning and passes every other message on to the handler it replaced.
 */
#include "platform/qt/PortalWarningFilter.h"

#include <QLatin1String>
#include <QString>
#include <QtGlobal>
#include <cstring>

namespace platform {
namespace {

QtMessageHandler next = nullptr;

bool isRegistrationWarning(const QMessageLogContext& context, const QString& text) {
    // The category is checked for null first, since strcmp needs two strings.
    return context.category != nullptr && std::strcmp(context.category, "qt.qpa.services") == 0 &&
           text.startsWith(QLatin1String("Failed to register with host portal"));
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && isRegistrationWarning(context, text)) {
        return;
    }
    next(type, context, text);
}

} // namespace

void InstallPortalWarningFilter() {
    if (next == nullptr) {
        next = qInstallMessageHandler(&filter);
    }
}

} // namespace platform
