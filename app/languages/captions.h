#pragma once
// The caption table read by code: a slot's text in a language, the language names and
// their columns (0 Spanish, 1 English, 2 Italian). The texts are in caption_texts.cpp,
// their targets in caption_targets.cpp; the program's own texts outside the table in
// program_texts.h.

#include <QString>

#include "app/languages/caption_texts.h"

// The slots the code reads by name; every other slot is reached through its targets.
enum class TCaptionSlot {
    ReadOnlyFile = 0,
    WritableFile = 1,
    OpenFileTitle = 2,
    OpenFileMissing = 3,
    OpenFileMissingHint = 4,
    OpenFileNotGames = 5,
    OpenFileNotGamesHint = 6,
    NotationTab = 7,
    GamesTab = 8,
    BoardTab = 9,
    DeleteFileQuestion = 10,
    CreateFileTitle = 11,
    CreateFileFailed = 12,
    CreateFileFailedHint = 13,
    SaveGameFailed = 14,
    DeleteGameQuestion = 15,
    FileError = 16,
    SaveHeaderFailed = 17,
    NoUpdateTitle = 18,
    NoUpdate = 19,
    NoUpdateHint = 20,
    GameTab = 21,
    AnalysisCommand = 23,
    OpeningsFolderName = 24,
    EcoOpeningName = 25,
    EcoOpeningVariationName = 26,
    EventsFolderName = 27,
    PlayersFolderName = 28,
    NicOpeningName = 29,
    YearName = 30,
    DialogCollapsed = 47,
    SavePromptContent = 48,
    DialogExpanded = 49,
    SavePromptExpanded = 50,
    SavePromptInstruction = 51,
    SavePromptTitle = 52,
    ReadOnlyContent = 53,
    ReadOnlyExpanded = 54,
    ReadOnlyInstruction = 55,
    ReadOnlyTitle = 56,
    NewFileCommand = 62,
    OpenCommand = 64,
    FavouritesFolderName = 67,
    PropertiesCommand = 73,
    ClassifyGamesBy = 69,
    DeleteCommand = 74,
    NewGameHint = 80,
    SaveCommand = 84,
    SaveToAnotherFileCommand = 88,
    SavePictureAsCommand = 108,
    HelpContents = 161,
    DlgCancel = 203,
    DlgCaption = 204,
    DlgDwnload = 204,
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
// The language name of a column; empty outside 0 to 2.
QString LanguageName(int column);

// The slot's text in a column; empty for a slot without targets or a column outside 0 to 2.
QString CaptionText(int slot, int column);
// The slot's text in the language's column; empty for an unknown language.
QString Caption(TCaptionSlot slot, const QString& language);
