/*
 * Implements the desktop services with Qt. Translators come from the resources folder's
 * translations subfolder. The one for the system locale is installed for the whole application at
 * construction and removed at destruction; those for other languages are loaded on first request
 * and cached. The pointer source is chosen once, on the first pointer query, and kept for the
 * object's life.
 */
#include "platform/qt/QtDesktopServices.h"

#include "platform/freedesktop/PointerSourceSetup.h"
#include "platform/freedesktop/QtStatusItem.h"
#include "platform/freedesktop/ScriptRunner.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <chrono>
#include <utility>

namespace platform {
namespace {

constexpr const char* kTranslationsBaseName = "texts";
// A script still running after this long is taken to hang.
constexpr std::chrono::seconds kScriptTimeLimit{10};

// A carriage return is a line break in the program's messages.
QString messageText(const std::string& text) {
    QString message = QString::fromStdString(text);
    // "\r\n" is replaced before a lone "\r", so "a\r\nb" gives "a\nb" and not "a\n\nb".
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return message;
}

} // namespace

QtDesktopServices::QtDesktopServices(std::string resourcesFolder)
    : resourcesFolder_(std::move(resourcesFolder)),
      translationsFolder_(resourcesFolder_ + "/translations") {
    // Only a translator that found a file for the system locale is installed; without one, the
    // translate calls return the English source texts.
    if (userLanguage_.load(QLocale(), QString::fromLatin1(kTranslationsBaseName),
                           QStringLiteral("_"), QString::fromStdString(translationsFolder_))) {
        QCoreApplication::installTranslator(&userLanguage_);
    }
}

QtDesktopServices::~QtDesktopServices() {
    QCoreApplication::removeTranslator(&userLanguage_);
}

std::optional<ScreenPoint> QtDesktopServices::PointerPosition() {
    choosePointerSource();
    // With no source for this session, no position is given.
    return pointerSource_ ? pointerSource_->Position() : std::nullopt;
}

PointerAccess QtDesktopServices::PointerPositionAccess() {
    choosePointerSource();
    return pointerAccess_;
}

void QtDesktopServices::choosePointerSource() {
    if (pointerSourceChosen_) {
        return;
    }
    // The flag is set before choosing, so the choice is made at most once, even if it fails.
    pointerSourceChosen_ = true;
    ChosenPointerSource chosen = ChoosePointerSource(resourcesFolder_);
    pointerSource_ = std::move(chosen.source);
    pointerAccess_ = chosen.access;
}

ScreenSize QtDesktopServices::MainScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a default-constructed value is returned.
    if (screen == nullptr) {
        return {};
    }
    const QSize size = screen->size();
    return {size.width(), size.height()};
}

ScreenPoint QtDesktopServices::MainScreenOrigin() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const QPoint origin = screen->geometry().topLeft();
    return {origin.x(), origin.y()};
}

void QtDesktopServices::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    messageText(text), QMessageBox::Ok);
    // So that a report can be copied and passed on.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Blocks in its own event loop until the user closes the box.
    box.exec();
}

void QtDesktopServices::Beep() {
    QApplication::beep();
}

void QtDesktopServices::OpenAddress(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

void QtDesktopServices::ActivateApplication() {
    // Already in front: doing it again would raise another activation.
    if (QApplication::activeWindow() != nullptr) {
        return;
    }
    // Raises the first visible top-level window; if none is visible, nothing happens.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
            return;
        }
    }
}

std::unique_ptr<StatusItem> QtDesktopServices::CreateStatusItem(StatusItem::MenuHandler handler) {
    // The icon comes from the resources folder, and the application name serves as the item's id.
    return std::make_unique<QtStatusItem>(
        std::move(handler), QtStatusItemIcon::load(QString::fromStdString(resourcesFolder_)),
        QCoreApplication::applicationName());
}

std::string QtDesktopServices::RunScript(const std::string& scriptPath,
                                         const std::vector<std::string>& parameters) {
    return RunScriptFile(scriptPath, parameters, kScriptTimeLimit);
}

std::string QtDesktopServices::TodayLongDate() {
    return QLocale().toString(QDate::currentDate(), QLocale::LongFormat).toStdString();
}

std::string QtDesktopServices::LocalizedText(const std::string& context, const std::string& name,
                                             const std::string& englishDefault,
                                             const std::string& language) {
    // Without a language, the installed translators answer, and QCoreApplication::translate gives
    // back englishDefault when none has the text; name serves as the disambiguation.
    if (language.empty()) {
        return QCoreApplication::translate(context.c_str(), englishDefault.c_str(), name.c_str())
            .toStdString();
    }
    const QTranslator* translator = translatorFor(language);
    const QString translated =
        translator != nullptr
            ? translator->translate(context.c_str(), englishDefault.c_str(), name.c_str())
            : QString();
    // An unloaded language, or a missing or empty translation, gives englishDefault.
    return translated.isEmpty() ? englishDefault : translated.toStdString();
}

QTranslator* QtDesktopServices::translatorFor(const std::string& language) {
    auto found = otherLanguages_.find(language);
    if (found == otherLanguages_.end()) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QLocale(QString::fromStdString(language)),
                              QString::fromLatin1(kTranslationsBaseName), QStringLiteral("_"),
                              QString::fromStdString(translationsFolder_))) {
            // A failed load is cached as null, so the files for that language are searched only
            // once.
            translator.reset();
        }
        found = otherLanguages_.emplace(language, std::move(translator)).first;
    }
    return found->second.get();
}

} // namespace platform
