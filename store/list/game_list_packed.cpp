// Opening a compressed game file in the list: read-only, from its unpacked copy, which
// is made while the scan lists the games when there is none for the file as it is now.
#include "store/list/game_list.h"
#include "store/packed/packed_format.h"
#include "store/packed/unpacking.h"

TOpenResult TGameList::OpenPacked(const std::string& fileName) {
    packedError_ = {};
    lastError_.clear();
    const std::string& file = SplitPackedName(fileName).file;
    if (FileExists(file) && !IsRegularFile(file)) return TOpenResult::NotAFile;
    TUnpacking unpacking;
    if (!unpacking.Open(fileName)) return RefusePacked(unpacking.Error(), fileName, TOpenResult::OpenFailed);
    if (IsRecordStore()) {
        CloseStore();
        rows_.Clear();
    }
    const std::string copy = unpacking.CopyName().string();
    TOpenResult result = TOpenResult::OpenFailed;
    if (unpacking.Reusable()) {
        result = OpenUnpackedCopy(copy);
    } else {
        OpenScanReader(unpacking.TemporaryName().string());
        const TScanSource source{[&](char* out, std::size_t size) { return unpacking.Read(out, size); },
                                 [&] { return unpacking.Percent(); }, [&] { unpacking.KeepPartial(); }};
        result = index_.OpenFromSource(copy, source);
        if (unpacking.Error()) {
            rows_.Clear();
            packedName_.clear();
            return RefusePacked(unpacking.Error(), fileName, TOpenResult::OpenFailed);
        }
    }
    if (result == TOpenResult::Opened || result == TOpenResult::Unchanged) packedName_ = fileName;
    stamp_ = StampOf(copy);
    TakeScannedPGN(result);
    return result;
}

// Opened for reading only, whatever the list allows, like the packed file it stands for.
TOpenResult TGameList::OpenUnpackedCopy(const std::string& copy) {
    const bool readingOnly = index_.ReadingOnly;
    index_.ReadingOnly = true;
    OpenScanReader(copy);
    const TOpenResult result = index_.OpenFile(copy);
    index_.ReadingOnly = readingOnly;
    return result;
}

TOpenResult TGameList::RefusePacked(const TPackedError& error, const std::string& fileName, TOpenResult result) {
    packedError_ = error;
    lastError_ = PackedErrorText(error, fileName);
    return result;
}
