#include "store/packed/unpacking.h"

#include <algorithm>
#include <vector>

#include "store/packed/zip_archive.h"

namespace {

// The key of the copy: the archive with its chosen entry, so two entries get two copies.
std::string CopyKey(const TPackedName& name, const std::string& chosenEntry) {
    return chosenEntry.empty() ? name.file : name.file + ":" + chosenEntry;
}

}  // namespace

TUnpacking::~TUnpacking() = default;

bool TUnpacking::Open(const std::string& packedName, const TUnpackLimits& limits) {
    const TPackedName name = SplitPackedName(packedName);
    const std::optional<TFileIdentity> source = IdentityOf(name.file);
    if (!source) {
        error_ = {TPackedFault::Unreadable, "no such file"};
        return false;
    }
    decoder_ = OpenStreamDecoder(name, error_, limits);
    if (!decoder_) return false;
    std::string entry = name.entry;
    if (entry.empty() && PackedFormatOfFile(name.file) == TPackedFormat::Zip) {
        std::vector<TZipEntry> entries;
        TZipEntry chosen;
        if (ListZipPgnEntries(name.file, entries, error_) && ChooseZipEntry(entries, {}, chosen, error_))
            entry = chosen.name;
    }
    place_ = UnpackedPlaceFor(CopyKey(name, entry));
    if (place_.Empty()) {
        error_ = {TPackedFault::NoCacheFolder, {}};
        return false;
    }
    reusable_ = HasCompleteCopy(place_, *source);
    if (reusable_) {
        decoder_.reset();
        return true;
    }
    writer_ = std::make_unique<TUnpackedWriter>(place_, *source);
    if (writer_->Begin(decoder_->DeclaredSize(), error_)) return true;
    writer_.reset();
    return false;
}

std::filesystem::path TUnpacking::TemporaryName() const {
    return writer_ ? writer_->TemporaryName() : std::filesystem::path();
}

std::int64_t TUnpacking::Fail(const TPackedError& error) {
    if (!error_) error_ = error;
    writer_.reset();
    return -1;
}

std::int64_t TUnpacking::Read(char* out, std::size_t size) {
    if (error_ || !decoder_ || !writer_) return -1;
    if (finished_) return 0;
    const std::int64_t count = decoder_->Read(out, size);
    if (count < 0) return Fail(decoder_->Error());
    if (count > 0) return writer_->Append(out, std::size_t(count), error_) ? count : Fail(error_);
    finished_ = true;
    return writer_->Finish(true, error_) ? 0 : Fail(error_);
}

int TUnpacking::Percent() const {
    if (!decoder_ || decoder_->PackedTotal() == 0) return 0;
    return int(std::min<std::uint64_t>(100, decoder_->PackedDone() * 100 / decoder_->PackedTotal()));
}

bool TUnpacking::KeepPartial() {
    if (!writer_ || finished_ || error_) return false;
    finished_ = true;
    return writer_->Finish(false, error_);
}
