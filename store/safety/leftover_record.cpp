/*
 * Ties a backup or append marker to the file it was made beside, and tracks whether its change
 * finished. The identity record is one line holding the change offset and a CRC-32 of up to 64 KiB
 * in front of it. It ends each leftover, is read back from the leftover's last 128 bytes, and may
 * be followed by a completion mark. IdentityMismatch compares a file against a record read back.
 * RemoveLeftOverOfDoneChange deletes a leftover, marking it completed first when deletion fails.
 */
#include "store/safety/leftover_record.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::int64_t CheckedBytes = 64 << 10;  // enough to tell files apart, cheap on every change
constexpr std::string_view RecordStart = "\n%veltrano leftover: change at ";
constexpr std::string_view CheckStart = ", check ";
constexpr std::string_view CompletionMark = "%veltrano leftover: change completed\n";
// ReadLeftOverRecord looks for the record only in this many final bytes, so the record and the
// mark together must fit in it.
constexpr std::int64_t LongestEnd = 128;  // a record and the mark fit in it
constexpr int RemovalAttempts = 3;

// Parses "<changeAt>, check <8 hex digits>\n", the record after its start.
bool ParseRecord(std::string_view text, TLeftOverRecord& record) {
    const char* const end = text.data() + text.size();
    const auto at = std::from_chars(text.data(), end, record.changeAt);
    // A minus sign parses but is rejected; the offset is decimal and must be followed directly by
    // the check text.
    if (at.ec != std::errc() || record.changeAt < 0) return false;
    const std::string_view rest(at.ptr, std::size_t(end - at.ptr));
    // Exactly 9 bytes must follow the check start, 8 hex digits and the newline: "1024, check
    // 0a1b2c3d\n" gives changeAt 1024 and checkBefore 0x0a1b2c3d.
    if (!rest.starts_with(CheckStart) || rest.size() != CheckStart.size() + 9 || rest.back() != '\n') return false;
    const char* const hex = rest.data() + CheckStart.size();
    const auto check = std::from_chars(hex, hex + 8, record.checkBefore, 16);
    return check.ec == std::errc() && check.ptr == hex + 8;
}

bool AppendCompletionMark(const std::string& leftOverName, std::string& error) {
    TBinaryFile leftOver;
    const bool marked = leftOver.Open(leftOverName, TBinaryFile::Mode::ReadWrite) && leftOver.Size() >= 0 &&
                        leftOver.WriteAllAt(leftOver.Size(), CompletionMark.data(), std::int64_t(CompletionMark.size())) &&
                        leftOver.Sync();
    if (!marked) error = leftOver.ErrorText();
    return marked;
}

}  // namespace

// Every removal of a leftover goes through this pointer, which starts as ::unlink and can be
// replaced.
int (*UnlinkLeftOver)(const char* path) = ::unlink;

bool CheckBefore(const TBinaryFile& file, std::int64_t offset, std::uint32_t& check) {
    // At most CheckedBytes (65536) in front of offset are checked: for offset 200000 the CRC
    // covers bytes 134464 to 199999, for offset 100 bytes 0 to 99, and for offset 0 none.
    const std::int64_t from = std::max<std::int64_t>(0, offset - CheckedBytes);
    std::vector<char> bytes(std::size_t(offset - from));
    if (!file.ReadAllAt(from, bytes.data(), std::int64_t(bytes.size()))) return false;
    check = std::uint32_t(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
    return true;
}

bool IdentityRecordText(const TBinaryFile& file, std::int64_t changeAt, std::string& text, std::string& error) {
    std::uint32_t check = 0;
    if (!CheckBefore(file, changeAt, check)) {
        error = "reading the file: " + file.ErrorText();
        return false;
    }
    char hex[9];
    // The check is lowercase and zero-padded to 8 digits, the exact width ParseRecord demands.
    std::snprintf(hex, sizeof hex, "%08x", unsigned(check));
    text = std::string(RecordStart) + std::to_string(changeAt) + std::string(CheckStart) + hex + "\n";
    return true;
}

bool ReadLeftOverRecord(const std::string& leftOverName, TLeftOverRecord& record, std::string& error) {
    record = {};
    TBinaryFile leftOver;
    const std::int64_t size = leftOver.Open(leftOverName, TBinaryFile::Mode::ReadOnly) ? leftOver.Size() : -1;
    const std::int64_t count = std::min(size, LongestEnd);
    std::string end(std::size_t(std::max<std::int64_t>(count, 0)), '\0');
    if (size < 0 || !leftOver.ReadAllAt(size - count, end.data(), count)) {
        error = "cannot read " + leftOverName + ": " + leftOver.ErrorText();
        return false;
    }
    const std::string_view rest(end);
    // The last record start is taken, so earlier occurrences of the start text inside the content
    // do not count.
    const std::size_t start = rest.rfind(RecordStart);
    if (start == std::string_view::npos) {  // made by an earlier version: all of it is content
        // identified stays false here, so IdentityMismatch accepts any file for this leftover.
        record.contentSize = size;
        return true;
    }
    const std::size_t lineEnd = rest.find('\n', start + RecordStart.size());
    const std::string_view after = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1);
    // The mark is written only once the change is done, so a mark cut short by a full
    // disk or a kill still says so; anything else behind the record is damage.
    if (lineEnd == std::string_view::npos || !ParseRecord(rest.substr(start + RecordStart.size(), lineEnd + 1 - start - RecordStart.size()), record) ||
        !CompletionMark.starts_with(after)) {
        error = "the end of " + leftOverName + " is damaged (no record of its file, or text behind it); it was left as it is";
        return false;
    }
    record.identified = true;
    // Any nonempty prefix of the mark counts as completed.
    record.completed = !after.empty();
    // The record's leading newline is excluded from the content: with size 1000, count 128 and
    // start 80, the content is the first 952 bytes.
    record.contentSize = size - count + std::int64_t(start);
    return true;
}

std::string IdentityMismatch(const TBinaryFile& file, std::int64_t foundAt, const TLeftOverRecord& record) {
    if (!record.identified) return "";
    const std::int64_t size = file.Size();
    if (size < 0) return "reading it failed: " + file.ErrorText();
    // The cheap checks come first, the found offset and then the file's length; the CRC is
    // computed only when both agree.
    if (foundAt != record.changeAt)
        return "the changed game starts at byte " + std::to_string(foundAt) + " of it, but started at byte " +
               std::to_string(record.changeAt) + " of the file the leftover was made beside";
    if (size < record.changeAt)
        return "it holds " + std::to_string(size) + " bytes, fewer than the " + std::to_string(record.changeAt) +
               " in front of the change";
    std::uint32_t check = 0;
    if (!CheckBefore(file, record.changeAt, check)) return "reading it failed: " + file.ErrorText();
    if (check != record.checkBefore)
        return "its bytes in front of byte " + std::to_string(record.changeAt) +
               " differ from those of the file the leftover was made beside";
    return "";
}

bool RemoveLeftOverOfDoneChange(const std::string& leftOverName, TStoreMessage& kept) {
    int why = 0;
    bool marked = false;
    std::string markError;
    for (int attempt = 0; attempt < RemovalAttempts; ++attempt) {
        // ENOENT counts as removed, because the leftover is already gone.
        if (UnlinkLeftOver(leftOverName.c_str()) == 0 || errno == ENOENT) {
            SyncFolderOf(leftOverName);
            return true;
        }
        // errno is saved before AppendCompletionMark, whose I/O could change it.
        why = errno;
        // Marked before it is tried again, so that recovery never undoes the change.
        if (!marked) marked = AppendCompletionMark(leftOverName, markError);
        SyncFolderOf(leftOverName);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kept.kind = TStoreMessageKind::LeftOverKept;
    kept.fileName = leftOverName;
    kept.reason = SystemErrorText(why);
    kept.marked = marked;
    // markError is reported only when no attempt managed to mark the leftover.
    kept.markError = marked ? "" : markError;
    return false;
}
