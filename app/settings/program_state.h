#pragma once
// The values the whole program runs with: the interface language, the folders, where
// the file dialogs start and the engine. The window owns them; the sessions, commands
// and downloads read and change them through a reference.

#include <QString>

#include "app/settings/documents_folders.h"

struct TProgramState {
    // "Castellano", "English" or "Italiano"; fixed at start, changed only by the user.
    QString Language;
    QString LastFolder;
    QString WeeklyArchiveNumber;
    TDocumentsFolders Folders;  // language-dependent names as at start
    QString EngineExePath;
};
