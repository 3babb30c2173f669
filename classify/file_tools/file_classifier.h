#pragma once
// Classifying a file into category files: every game of the file is read, written back
// by a notation and appended (through the background appender) to the file of its
// category (ECO code, opening, NIC code, event, year or player) below the target folder.
// Games that cannot be read or have no category are counted. No game is written through
// a symbolic link below the target folder, nor into the file being classified.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "classify/file_tools/classify_kinds.h"
#include "classify/openings/eco.h"
#include "classify/openings/nic.h"
#include "classify/output/file_tool_report.h"
#include "notation/game/notation.h"

class TGameList;
class TWorkCopy;

class TFileClassifier {
public:
    TFileClassifier();

    TClassifyKind Kind = TClassifyKind::Eco;
    std::string Language = "English";  // of the folder names and the ECO table
    std::string DocumentsFolder;       // the category folders go below it
    TToolProgress OnProgress;
    // Whether a PGN file that others may write is read where it lies, under its write
    // lock held for the whole run, rather than from a private copy. The window copies:
    // its user may save into the open file meanwhile.
    bool HoldSourceLock = true;

    // Classifies every game of the file, read where it lies when nothing can change it
    // meanwhile (nobody may write it, or its lock is held), else from a private copy.
    TFileToolReport Run(const std::string& fileName);
    // DocumentsFolder + the kind's folder name.
    std::string CategoryFolder() const;

    // Files the game held in text (the game counted from 1 in the file).
    void ClassifyCurrentGame(std::string_view text, std::int64_t number, TFileToolReport& report);
    // The category of the game held by Notation1 ("" when it has none).
    std::string CategoryName(TClassifyKind kind) const;
    // Appends the game held by Notation1 to the file; false when it cannot be made.
    bool AppendGameToCategoryFile(const std::string& fileName, TFileToolReport& report);

    TNotation Notation1;  // replays each game and writes it back, English piece letters

private:
    bool OpenSource(const std::string& fileName, TGameList& list, TWorkCopy& copy, TFileToolReport& report);
    bool OpenInPlace(const std::string& fileName, TGameList& list);
    void ClassifyList(TGameList& list, TFileToolReport& report);
    bool FileCategory(const std::string& folder, TClassifyKind kind, TFileToolReport& report);
    bool MakeFolder(const std::string& folder, TFileToolReport& report);
    bool MakeCategoryFile(const std::string& fileName, TFileToolReport& report);

    TfEco eco_;
    TfNic nic_;
    std::string source_;    // the file classified, never a category file
    std::string gameText_;  // Notation1's game as PGN, once per game
    std::unordered_set<std::string> madeFiles_;  // category files known to exist
    std::unordered_set<std::string> madeFolders_;
};
