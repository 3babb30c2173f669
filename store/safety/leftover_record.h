#pragma once
// What a backup or an append marker records about the file it was made beside, so that
// recovery puts it back only into that file, and the mark that says its change was
// completed when the leftover itself could not be removed. The record is one PGN escape
// line ("%" in the first column) at the end of the leftover, so a backup still reads as
// the games it holds; leftovers of earlier versions have none and are trusted as before.

#include <cstdint>
#include <string>

#include "store/files/binary_file.h"
#include "store/safety/store_message.h"

struct TLeftOverRecord {
    bool identified = false;        // the leftover names its file
    std::int64_t changeAt = -1;     // the changed game's start, or the size before an append
    std::uint32_t checkBefore = 0;  // CRC-32 of the bytes in front of changeAt (at most 64 KiB)
    bool completed = false;         // the change was done; only the leftover was not removed
    std::int64_t contentSize = 0;   // the leftover's bytes in front of the record
};

// CRC-32 of the bytes in front of offset (at most 64 KiB); false on a read error.
bool CheckBefore(const TBinaryFile& file, std::int64_t offset, std::uint32_t& check);

// The record of file's bytes in front of changeAt, to be written at the end of a leftover.
bool IdentityRecordText(const TBinaryFile& file, std::int64_t changeAt, std::string& text, std::string& error);

// Reads the record at the end of a leftover; false with a reason on a read error.
bool ReadLeftOverRecord(const std::string& leftOverName, TLeftOverRecord& record, std::string& error);

// Empty when file matches the record (or the record is of an earlier version); else what
// recovery found, for its refusal. foundAt is where file has the changed game's start.
std::string IdentityMismatch(const TBinaryFile& file, std::int64_t foundAt, const TLeftOverRecord& record);

// Removes the leftover of a completed change, syncing and trying again when that fails.
// When it still stands, the completion mark is added to it so that recovery only removes
// it, and kept says so (a LeftOverKept message, done left to the caller); false then.
bool RemoveLeftOverOfDoneChange(const std::string& leftOverName, TStoreMessage& kept);

// How that removal unlinks (::unlink); a test puts in one that fails, as on a folder
// whose entries cannot be removed.
extern int (*UnlinkLeftOver)(const char* path);
