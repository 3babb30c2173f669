#pragma once
// The program's folders under the user's documents folder. Every path ends with "/".

#include <QString>

struct TDocumentsFolders {
    QString DocumentsFolder;
    QString WeeklyArchiveFolder;
    QString EventsFolder;
    QString PlayersFolder;
    QString WorldChampionshipFolder;
    QString FavouritesFolder;
    QString OpeningsFolder;
    QString EcoFolder;
};

// The user's documents folder; throws std::runtime_error when the system names none.
QString MyDocumentsFolder();

// The system's temporary folder, ending with "/".
QString TempFolder();

// Creates, in order, "Veltrano" under documentsRoot and its subfolders, named for the
// language, with all missing parents. Stops at the first folder that cannot be made;
// the fields not reached stay empty.
TDocumentsFolders CreateDocumentsFolders(const QString& documentsRoot, const QString& language);
