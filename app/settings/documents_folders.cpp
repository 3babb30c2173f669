#include "app/settings/documents_folders.h"

#include <QDir>
#include <QStandardPaths>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/languages/captions.h"

namespace {

QString WithSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Makes the folder when missing; the path with a trailing separator, or empty on failure.
QString EnsureFolder(const QString& path) {
    if (!QDir().mkpath(path)) {
        return {};
    }
    return WithSeparator(path);
}

}  // namespace

QString MyDocumentsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        throw std::runtime_error("Could not find MyDocuments folder location.");
    }
    return WithSeparator(folder);
}

QString TempFolder() {
    return WithSeparator(QDir::tempPath());
}

TDocumentsFolders CreateDocumentsFolders(const QString& documentsRoot, const QString& language) {
    TDocumentsFolders folders;
    folders.DocumentsFolder = EnsureFolder(WithSeparator(documentsRoot) + QStringLiteral("Veltrano"));
    if (folders.DocumentsFolder.isEmpty()) {
        return folders;
    }
    const QString base = folders.DocumentsFolder;
    const std::vector<std::pair<QString*, QString>> subfolders = {
        {&folders.WeeklyArchiveFolder, QStringLiteral("The week in chess")},
        {&folders.EventsFolder, Caption(TCaptionSlot::EventsFolderName, language)},
        {&folders.PlayersFolder, Caption(TCaptionSlot::PlayersFolderName, language)},
        {&folders.WorldChampionshipFolder, QStringLiteral("World Championship")},
        {&folders.FavouritesFolder, Caption(TCaptionSlot::FavouritesFolderName, language)},
        {&folders.OpeningsFolder, Caption(TCaptionSlot::OpeningsFolderName, language)},
        {&folders.EcoFolder, QStringLiteral("ECO")},
    };
    for (const auto& [field, name] : subfolders) {
        *field = EnsureFolder(base + name);
        if (field->isEmpty()) {
            break;
        }
    }
    return folders;
}
