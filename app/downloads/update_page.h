#pragma once
// The update information page: the program's web site announces its newest version in
// tags written as elements, <mxVersion>1.4.1.0</mxVersion>, anywhere in the page.

#include <QByteArray>
#include <QString>
#include <optional>

// The program's own version, compared with the page's.
inline const QString ProgramVersion = QStringLiteral("1.4.0.3");

struct TUpdateInfo {
    QString Author;          // mxAuthor
    QString Email;           // mxEmail
    QString ClientSideName;  // mxClientSideName
    QString Download;        // mxDownload: the installer or package, relative to the page or absolute
    QString Product;         // mxProduct
    QString Redirection;     // mxRedirection: a page to show instead of a download
    QString RunParameters;   // mxRunParameters
    QString Version;         // mxVersion
};

TUpdateInfo ParseUpdatePage(const QByteArray& page);

// Dotted versions compared part by part as numbers, a missing part counting as 0:
// -1, 0 or 1; nullopt when either is not a dotted number.
std::optional<int> CompareVersions(const QString& a, const QString& b);
