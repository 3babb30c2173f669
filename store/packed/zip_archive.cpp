/*
 * Lists the PGN entries of a zip archive through minizip and opens one of them as a stream
 * decoder. Every entry is checked, PGN or not, and one with an absolute, drive-lettered or ".."
 * name, or one that is a Unix link, fails the whole listing. MakeZipEntryDecoder chains the steps:
 * it lists, chooses by name or as the only PGN file, refuses encrypted entries and entries whose
 * declared sizes look like a bomb, then reopens the archive and positions it on the entry.
 * TZipEntryDecoder then owns that handle until the entry has been read to its end and checked, or
 * until the decoder is destroyed.
 */
#include "store/packed/zip_archive.h"

#include <unzip.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "store/packed/stream_decoder.h"

namespace {

// Host-system code for Unix in the high byte of a zip entry's "version made by"; only for such
// entries do the upper 16 bits of the external attributes hold a Unix file mode.
constexpr unsigned madeOnUnix = 3;

// Lets a unique_ptr close the archive with unzClose on every return path, including the early
// failure returns below.
struct TZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using TZipHandle = std::unique_ptr<void, TZipCloser>;

// Only the last four characters count, in any case: "Game.PGN" and even ".pgn" match, while "pgn"
// and "a.pgn.txt" do not.
bool IsPgnName(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ending = name.substr(name.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending == ".pgn";
}

// Whether a name could lead outside the folder it would be unpacked into.
bool IsUnsafeName(const std::string& name) {
    // An empty name counts as unsafe, and so does a leading slash or backslash, which makes the
    // path absolute.
    if (name.empty() || name.front() == '/' || name.front() == '\\') return true;
    // For example "C:games.pgn".
    if (name.size() > 1 && name[1] == ':') return true;  // a drive letter
    std::size_t start = 0;
    // Walks the components between slashes or backslashes; "<=" lets the empty component after a
    // trailing separator be looked at too, and start passes the size once the last component is
    // done. "a/../b.pgn" yields "a", "..", "b.pgn" and is refused; "a..b.pgn" is one component and
    // passes.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        // Only a component that is exactly ".." counts, so "..." or "..x" pass.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

// The mode is taken only from entries made on Unix; for entries from other hosts this always
// answers false.
bool IsLink(const unz_file_info64& info) {
    return (info.version >> 8) == madeOnUnix && S_ISLNK(static_cast<mode_t>(info.external_fa >> 16));
}

// The current entry's name and facts.
bool CurrentEntry(void* zip, unz_file_info64& info, std::string& name) {
    // A name longer than the buffer is cut to 4095 characters, because the copy below is limited
    // to one byte less than the buffer.
    char buffer[4096];
    if (unzGetCurrentFileInfo64(zip, &info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    name.assign(buffer, std::min<std::size_t>(info.size_filename, sizeof buffer - 1));
    return true;
}

std::string NameList(const std::vector<TZipEntry>& entries) {
    std::string names;
    for (const TZipEntry& entry : entries) names += (names.empty() ? "" : ", ") + entry.name;
    return names;
}

// A null handle is returned on failure. The fault then depends on whether the file looks like a
// zip at all: Damaged when it does, NotPacked otherwise.
TZipHandle OpenZip(const std::string& archive, TPackedError& error) {
    TZipHandle zip(unzOpen64(archive.c_str()));
    if (!zip) error = {PackedFormatOfFile(archive) == TPackedFormat::Zip ? TPackedFault::Damaged : TPackedFault::NotPacked,
                       "not a readable zip archive"};
    return zip;
}

// An entry's unpacked bytes through minizip, which checks the CRC at the entry's end.
class TZipEntryDecoder final : public TStreamDecoder {
public:
    // The packed total is the entry's compressed size, so progress can be counted in packed bytes.
    TZipEntryDecoder(TZipHandle zip, const TZipEntry& entry) : zip_(std::move(zip)), entry_(entry) {
        SetPackedTotal(entry.packedSize);
    }
    ~TZipEntryDecoder() override {
        if (zip_) unzCloseCurrentFile(zip_.get());
    }

    std::optional<std::uint64_t> DeclaredSize() const override { return entry_.size; }
    // Estimated by scaling the unpacked bytes done. With packedSize 1000, size 4000 and 2000
    // unpacked, the result is 500. A declared size of 0 reports 0, which avoids dividing by zero.
    std::uint64_t PackedDone() const override {
        return entry_.size == 0 ? 0 : entry_.packedSize * UnpackedDone() / entry_.size;
    }

protected:
    // Returns the bytes read, 0 at the end, or Fail's result. Each read is capped at 1 GiB because
    // minizip takes an unsigned length and returns an int count. Once ended_ is set, later calls
    // return 0 without touching the closed entry.
    std::int64_t Decode(char* out, std::size_t size) override {
        if (ended_) return 0;
        const int count = unzReadCurrentFile(zip_.get(), out, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
        if (count < 0) return Fail(TPackedFault::Damaged, "bad zip data (error " + std::to_string(count) + ")");
        if (count > 0) return count;
        ended_ = true;
        // Closing the entry is where minizip reports a CRC mismatch, so the end of the data is not
        // yet success.
        const int closed = unzCloseCurrentFile(zip_.get());
        if (closed == UNZ_CRCERROR) return Fail(TPackedFault::Damaged, "CRC error in " + entry_.name);
        if (closed != UNZ_OK) return Fail(TPackedFault::Damaged);
        // minizip stops at the declared size; fewer bytes mean the entry was cut short.
        if (UnpackedDone() != entry_.size) return Fail(TPackedFault::Truncated, entry_.name);
        // Releasing the handle here keeps the destructor from closing the current file a second
        // time.
        zip_.reset();
        return 0;
    }

private:
    TZipHandle zip_;
    TZipEntry entry_;
    bool ended_ = false;
};

}  // namespace

// The list is cleared first, so on failure it holds only the PGN entries found before the bad one.
// Bit 0 of the entry's general-purpose flag is the zip encryption bit. The loop ends on the first
// result from minizip that is not UNZ_OK.
bool ListZipPgnEntries(const std::string& archive, std::vector<TZipEntry>& entries, TPackedError& error) {
    entries.clear();
    const TZipHandle zip = OpenZip(archive, error);
    if (!zip) return false;
    for (int at = unzGoToFirstFile(zip.get()); at == UNZ_OK; at = unzGoToNextFile(zip.get())) {
        unz_file_info64 info{};
        std::string name;
        if (!CurrentEntry(zip.get(), info, name)) {
            error = {TPackedFault::Damaged, "an entry cannot be read"};
            return false;
        }
        if (IsUnsafeName(name) || IsLink(info)) {
            error = {TPackedFault::UnsafeEntry, name};
            return false;
        }
        if (IsPgnName(name)) entries.push_back({name, info.uncompressed_size, info.compressed_size, (info.flag & 1) != 0});
    }
    return true;
}

// With an empty list the result is NoPgnEntry. With no name wanted it takes the single entry, or
// fails with EntryNeeded and the names when there are several. Otherwise it needs an exact,
// case-sensitive match, so "a.PGN" does not find "a.pgn".
bool ChooseZipEntry(const std::vector<TZipEntry>& entries, const std::string& wanted, TZipEntry& chosen,
                    TPackedError& error) {
    if (entries.empty()) {
        error = {TPackedFault::NoPgnEntry, {}};
        return false;
    }
    if (wanted.empty() && entries.size() > 1) {
        error = {TPackedFault::EntryNeeded, NameList(entries)};
        return false;
    }
    const auto found = wanted.empty() ? entries.begin()
                                      : std::find_if(entries.begin(), entries.end(),
                                                     [&](const TZipEntry& entry) { return entry.name == wanted; });
    if (found == entries.end()) {
        error = {TPackedFault::NoSuchEntry, wanted + " (it holds " + NameList(entries) + ")"};
        return false;
    }
    chosen = *found;
    return true;
}

std::unique_ptr<TStreamDecoder> MakeZipEntryDecoder(const TPackedName& name, const TUnpackLimits& limits,
                                                    TPackedError& error) {
    std::vector<TZipEntry> entries;
    TZipEntry entry;
    if (!ListZipPgnEntries(name.file, entries, error) || !ChooseZipEntry(entries, name.entry, entry, error)) return nullptr;
    if (entry.encrypted) {
        error = {TPackedFault::Encrypted, entry.name};
        return nullptr;
    }
    // A bomb is told by what it declares, before a byte is unpacked.
    if (entry.size > limits.ratioFrom && entry.size / std::max<std::uint64_t>(entry.packedSize, 1) > limits.ratio) {
        error = {TPackedFault::TooLarge, entry.name};
        return nullptr;
    }
    // A second open is needed because the handle used for listing is closed when ListZipPgnEntries
    // returns.
    TZipHandle zip = OpenZip(name.file, error);
    if (!zip) return nullptr;
    // Case sensitivity 1 makes minizip match the name exactly, as ChooseZipEntry did.
    if (unzLocateFile(zip.get(), entry.name.c_str(), 1) != UNZ_OK || unzOpenCurrentFile(zip.get()) != UNZ_OK) {
        error = {TPackedFault::Damaged, entry.name};
        return nullptr;
    }
    // The decoder takes over the archive handle, which is already positioned on the open entry.
    return std::make_unique<TZipEntryDecoder>(std::move(zip), entry);
}
