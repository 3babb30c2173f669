#pragma once
// Handing files, web pages and mail to the user's own programs. The two hooks default to
// the desktop's opener and a detached process; tests replace them so nothing starts.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

struct TDesktopHandOver {
    static std::function<bool(const QUrl& url)> OpenUrl;
    static std::function<bool(const QString& program, const QStringList& arguments)> StartProgram;
};

// Opens a local file in the program the desktop associates with its type.
bool OpenWithDesktop(const QString& fileName);
