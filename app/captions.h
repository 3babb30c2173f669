#pragma once
// The interface texts the start-up needs, per language column (0 Spanish, 1 English,
// 2 Italian). The full caption table joins this one when the languages arrive.

#include <QString>

enum class TCaptionSlot {
    OpenFileTitle = 2,
    OpenFileMissing = 3,
    OpenFileMissingHint = 4,
    OpenFileNotGames = 5,
    OpenFileNotGamesHint = 6,
    AnalysisCommand = 23,
    OpeningsFolderName = 24,
    EventsFolderName = 27,
    PlayersFolderName = 28,
    FavouritesFolderName = 67,
    UpdateNoneTitle = 18,
    UpdateNoneInstruction = 19,
    UpdateNoneContent = 20,
    DlgCancel = 203,
    DlgCaption = 204,  // also DlgDwnload
    DlgClose = 205,
    DlgCompleted = 206,
    DlgCopying = 207,
    DlgElapsedTimeLabel = 208,
    DlgFileLabel = 209,
    DlgFileOfLabel = 210,
    DlgFromServerLabel = 211,
    DlgOpenFile = 212,
    DlgOpenFolder = 213,
    DlgProgressLabel = 214,
    DlgRateLabel = 215,
    DlgTimeLabel = 216,
    DlgToServerLabel = 217,
    DlgUpload = 218,
};

// Column of a language name ("Castellano", "English", "Italiano"); -1 for any other.
int LanguageColumn(const QString& language);

// The slot's text in the language's column; empty for an unknown language.
QString Caption(TCaptionSlot slot, const QString& language);
