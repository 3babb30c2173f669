#include "app/desktop/desktop_hand_over.h"

#include <QDesktopServices>
#include <QProcess>

std::function<bool(const QUrl&)> TDesktopHandOver::OpenUrl = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};

std::function<bool(const QString&, const QStringList&)> TDesktopHandOver::StartProgram =
    [](const QString& program, const QStringList& arguments) { return QProcess::startDetached(program, arguments); };

bool OpenWithDesktop(const QString& fileName) { return TDesktopHandOver::OpenUrl(QUrl::fromLocalFile(fileName)); }
