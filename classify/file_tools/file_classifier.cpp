#include "classify/file_tools/file_classifier.h"

#include <filesystem>

#include "classify/file_tools/safe_file_name.h"
#include "classify/openings/main_line_walk.h"
#include "classify/output/game_append.h"
#include "classify/work_copy/work_copy.h"
#include "store/files/binary_file.h"
#include "store/list/game_list.h"
#include "store/packed/packed_format.h"

namespace {

constexpr std::string_view Extension = ".pgn";

std::string WithSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string LinkRefused(const std::string& path) {
    return path + " is a symbolic link; no game was written through it";
}

}  // namespace

TFileClassifier::TFileClassifier() {
    Notation1.LayoutOnLoad = false;
    Notation1.English = true;
}

std::string TFileClassifier::CategoryFolder() const {
    return WithSeparator(DocumentsFolder) + ClassifyFolderName(Kind, Language) + "/";
}

TFileToolReport TFileClassifier::Run(const std::string& fileName) {
    TFileToolReport report;
    report.Target = CategoryFolder();
    source_ = fileName;
    madeFiles_.clear();
    madeFolders_.clear();
    eco_.Language = Language;
    nic_.Language = Language;
    if (FileExists(fileName) && !IsRegularFile(fileName)) {
        report.Error = "not a regular file: " + fileName;
        return report;
    }
    TWorkCopy copy;
    TGameList list;  // closed before its copy goes
    if (OpenSource(fileName, list, copy, report)) ClassifyList(list, report);
    return report;
}

bool TFileClassifier::OpenSource(const std::string& fileName, TGameList& list, TWorkCopy& copy,
                                 TFileToolReport& report) {
    list.SetReadingOnly(true);
    list.BeforeCreatePGNFile = [](const std::string&, bool& create) { create = false; };
    RemoveStaleWorkCopies();  // before the free space for a copy is judged
    if (OpenInPlace(fileName, list)) return true;
    list.OpenFile("");
    if (!copy.Make(fileName, report.Error)) return false;
    if (list.OpenFile(copy.FileName()) == TOpenResult::Opened) return true;
    report.Error = "cannot read the games of the file";
    return false;
}

// A record store is always copied: opening it may repair it, and a reader changes nothing.
bool TFileClassifier::OpenInPlace(const std::string& fileName, TGameList& list) {
    // A compressed file is read from its own unpacked copy, which nobody writes.
    if (IsPackedFileName(fileName)) return list.OpenFile(fileName) == TOpenResult::Opened;
    if (!list.Index().HandlesAsPGN(fileName)) return false;
    const bool unwritable = IsUnwritableFile(fileName);
    if (!unwritable && !HoldSourceLock) return false;
    if (list.OpenFile(fileName) != TOpenResult::Opened) return false;
    return unwritable || list.HoldWriteLock();
}

void TFileClassifier::ClassifyList(TGameList& list, TFileToolReport& report) {
    list.SetKeepOpen(true);
    const std::int64_t total = list.EntryCount();
    std::string text;
    std::int32_t gameID = -1;
    for (std::int64_t entry = 0; entry < total; ++entry) {
        if (OnProgress && !OnProgress(entry, total)) {
            report.Cancelled = true;
            return;
        }
        if (!list.IsLiveEntry(entry)) continue;
        ++report.Games;
        if (!list.GetGame(entry, gameID, text)) {
            report.AddUnreadable(entry + 1);
            continue;
        }
        ClassifyCurrentGame(text, entry + 1, report);
    }
    if (OnProgress) OnProgress(total, total);
}

void TFileClassifier::ClassifyCurrentGame(std::string_view text, std::int64_t number, TFileToolReport& report) {
    // A game read only part of the way would be filed without its later moves.
    if (Notation1.LoadGame(text) != 0) {
        report.AddUnreadable(number);
        return;
    }
    gameText_.clear();
    if (UsesEcoTable(Kind)) eco_.ClassifyLoaded(Notation1);
    if (UsesNicTable(Kind)) nic_.ClassifyLoaded(Notation1);
    std::string folder = CategoryFolder();
    if (UsesEcoTable(Kind) && !eco_.Result.Volume.empty()) folder += SafeFileName(eco_.Result.Volume, 0) + "/";
    bool filed = FileCategory(folder, Kind, report);
    if (Kind == TClassifyKind::Players) filed = FileCategory(folder, TClassifyKind::PlayersBlack, report) || filed;
    if (filed) {
        ++report.Written;
        return;
    }
    const bool noCategory = CategoryName(Kind).empty() &&
                            (Kind != TClassifyKind::Players || CategoryName(TClassifyKind::PlayersBlack).empty());
    ++(noCategory ? report.Unfiled : report.NotWritable);
}

bool TFileClassifier::FileCategory(const std::string& folder, TClassifyKind kind, TFileToolReport& report) {
    const std::string name = CategoryName(kind);
    if (name.empty()) return false;
    if (!MakeFolder(folder, report)) return false;
    return AppendGameToCategoryFile(folder + SafeFileName(name, Extension.size()) + std::string(Extension), report);
}

// The kind's folder and an ECO volume's folder are the program's own: a link there
// would take the games elsewhere. The documents folder above them is the user's choice.
bool TFileClassifier::MakeFolder(const std::string& folder, TFileToolReport& report) {
    if (madeFolders_.contains(folder)) return true;
    std::error_code error;
    for (const std::string& own : {CategoryFolder(), folder}) {
        const std::filesystem::path path = std::filesystem::path(own).parent_path();  // without the last "/"
        if (std::filesystem::is_symlink(path, error)) {
            report.AddProblem(LinkRefused(path.string()));
            return false;
        }
    }
    std::filesystem::create_directories(folder, error);
    if (error) {
        report.AddProblem("cannot make the folder " + folder + ": " + error.message());
        return false;
    }
    madeFolders_.insert(folder);
    return true;
}

// Opened without following a link, and compared with the source by identity: a file
// the run reads from must not grow under it.
bool TFileClassifier::MakeCategoryFile(const std::string& fileName, TFileToolReport& report) {
    TBinaryFile file;
    if (!file.Open(fileName, TBinaryFile::Mode::CreateNoFollow)) {
        std::error_code error;
        report.AddProblem(std::filesystem::is_symlink(fileName, error) ? LinkRefused(fileName)
                                                                       : "cannot make " + fileName + ": " + file.ErrorText());
        return false;
    }
    if (IsSameFile(fileName, source_)) {
        report.AddProblem(fileName + " is the file being classified; no game was written into it");
        return false;
    }
    return true;
}

std::string TFileClassifier::CategoryName(TClassifyKind kind) const {
    const TEventData& header = Notation1.Header;
    const auto joined = [](const std::string& code, const std::string& rest) {
        return code.empty() ? std::string() : code + " " + rest;
    };
    switch (kind) {
    case TClassifyKind::Eco: return eco_.Result.Code;
    case TClassifyKind::Opening: return eco_.Result.Opening;
    case TClassifyKind::EcoOpening: return joined(eco_.Result.Code, eco_.Result.Opening);
    case TClassifyKind::EcoOpeningVariation:
        return joined(eco_.Result.Code, eco_.Result.Opening + " " + eco_.Result.Variation);
    case TClassifyKind::Nic: return nic_.Result.Code;
    case TClassifyKind::NicOpening: return joined(nic_.Result.Code, nic_.Result.Opening);
    case TClassifyKind::Event: return header.Site + " " + header.Event;
    case TClassifyKind::Year: return std::to_string(header.Year);
    case TClassifyKind::Players: return header.White;
    case TClassifyKind::PlayersBlack: return header.Black;
    }
    return {};
}

bool TFileClassifier::AppendGameToCategoryFile(const std::string& fileName, TFileToolReport& report) {
    if (!madeFiles_.contains(fileName)) {
        if (!MakeCategoryFile(fileName, report)) return false;
        madeFiles_.insert(fileName);
    }
    if (gameText_.empty()) gameText_ = Notation1.GetPGN();
    // Made without following a link above; the appender reopens it by name, so it must not follow one either.
    QueueGameAppend(fileName, gameText_, TLinkRule::Refuse);
    report.AddAppend(fileName);
    return true;
}
