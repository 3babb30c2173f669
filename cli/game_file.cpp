/*
 * Opens the file a command works on, through a TGameList or a bare TPgnIndex, and turns each
 * failed TOpenResult into one error line. PrepareGameList sets the creation rule and sends the
 * store's messages to stderr; OpenGameList runs it, opens the file and throws on failure.
 * OpenGameListToRead marks the list reading-only first, which is what lets a compressed file pass
 * the write refusal in PrepareGameList.
 */
#include "cli/game_file.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "store/packed/packed_format.h"

namespace cli {

namespace {

std::string NotAFileMessage(const std::string& fileName) {
    std::error_code error;
    // The error_code overload keeps a failed check from throwing; it then falls through to the
    // not-a-regular-file wording.
    if (std::filesystem::is_directory(fileName, error)) return "is a folder: " + fileName;
    return "not a regular file (a pipe or a device holds no games): " + fileName;
}

std::string OpenFailure(TOpenResult result, const std::string& fileName, bool pgnName, const std::string& why = {}) {
    switch (result) {
    case TOpenResult::NotPGN: return fileName + " does not hold PGN games";
    case TOpenResult::OtherFormat: return "not a PGN file (the name does not end in .pgn): " + fileName;
    case TOpenResult::NotCreated: return "no such file: " + fileName;
    case TOpenResult::ReadFailed: return "read error while scanning " + fileName;
    case TOpenResult::Busy: return fileName + " is busy";
    case TOpenResult::NotAFile: return NotAFileMessage(fileName);
    default:
        // A record store gets the list's own reason when there is one; a PGN name gets the bare
        // message with no hint about file endings.
        if (!pgnName && !why.empty()) return "cannot open " + fileName + " as a record store: " + why;
        return "cannot open " + fileName +
               (pgnName ? "" : " as a record store (games files end in .pgn, record stores in .ccf; or it is in use)");
    }
}

}  // namespace

void PrepareGameList(TGameList& list, const std::string& fileName, bool mayCreate) {
    // Only a list that may write is refused; a reading-only list opens a compressed file normally.
    if (!list.Index().ReadingOnly && IsPackedFileName(fileName))
        throw std::runtime_error(fileName + " is compressed and only read: write into a .pgn file "
                                 "(veltrano-cli merge TARGET.pgn " + fileName + ")");
    // Called when the list would make a missing PGN file; the answer is always mayCreate.
    list.BeforeCreatePGNFile = [mayCreate](const std::string&, bool& create) { create = mayCreate; };
    list.OnStoreMessage = [](const TStoreMessage& message) {
        std::cerr << "veltrano-cli: " << StoreMessageText(message) << '\n';
    };
}

void OpenGameList(TGameList& list, const std::string& fileName, bool mayCreate) {
    PrepareGameList(list, fileName, mayCreate);
    const TOpenResult result = list.OpenFile(fileName);
    // Checked before the result, so for a compressed file the list's own message is thrown.
    if (list.PackedError()) throw std::runtime_error(list.LastError());
    // Unchanged counts as success alongside Opened.
    if (result != TOpenResult::Opened && result != TOpenResult::Unchanged)
        throw std::runtime_error(OpenFailure(result, fileName, list.Index().HandlesAsPGN(fileName), list.LastError()));
}

void OpenGameListToRead(TGameList& list, const std::string& fileName) {
    list.SetReadingOnly(true);
    OpenGameList(list, fileName, false);
}

void OpenPgnIndex(TPgnIndex& index, const std::string& fileName) {
    index.ReadingOnly = true;
    // The bare index never creates a file, and unlike OpenGameList it accepts only Opened.
    index.BeforeCreatePGNFile = [](const std::string&, bool& create) { create = false; };
    const TOpenResult result = index.OpenFile(fileName);
    if (result != TOpenResult::Opened) throw std::runtime_error(OpenFailure(result, fileName, true));
}

}  // namespace cli
