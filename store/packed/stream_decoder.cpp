/*
 * Base of the format decoders: it owns the packed file's descriptor and a one-block input buffer
 * that subclasses drain through InputData and Consume and top up with Refill, counts packed and
 * unpacked bytes, and keeps the first error. OpenStreamDecoder picks the subclass by the file's
 * first bytes and, except for zip, opens the input, loads the first block and then calls Started;
 * Read wraps each Decode with error and ratio checks.
 */
#include "store/packed/stream_decoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t inputBlock = std::size_t(1) << 20;

}  // namespace

TStreamDecoder::~TStreamDecoder() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool TStreamDecoder::OpenInput(const std::string& fileName) {
    descriptor_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    // A descriptor that opened but failed fstat stays set and is closed by the destructor.
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0) {
        Fail(TPackedFault::Unreadable, std::strerror(errno));
        return false;
    }
    packedTotal_ = std::uint64_t(status.st_size);
    ::posix_fadvise(descriptor_, 0, 0, POSIX_FADV_SEQUENTIAL);
    input_.resize(inputBlock);
    return true;
}

int TStreamDecoder::Refill() {
    // What is left unread moves to the front; decoders have taken what they could.
    const std::size_t left = InputLeft();
    std::memmove(input_.data(), input_.data() + inputUsed_, left);
    inputUsed_ = 0;
    inputFilled_ = left;
    // The loop repeats only after an interrupted read; one successful read returns, even if it
    // fills only part of the buffer.
    while (true) {
        const ssize_t count = ::read(descriptor_, input_.data() + inputFilled_, input_.size() - inputFilled_);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            Fail(TPackedFault::Unreadable, std::strerror(errno));
            return -1;
        }
        inputFilled_ += std::size_t(count);
        packedDone_ += std::uint64_t(count);
        return count > 0 ? 1 : 0;
    }
}

std::int64_t TStreamDecoder::Fail(TPackedFault fault, std::string detail) {
    if (!error_) error_ = {fault, std::move(detail)};
    return -1;
}

std::int64_t TStreamDecoder::Read(char* out, std::size_t size) {
    if (error_) return -1;
    const std::int64_t count = Decode(out, size);
    if (count < 0) return Fail(TPackedFault::Damaged);
    unpackedDone_ += std::uint64_t(count);
    // At least 1 so the ratio never divides by zero. Example with the defaults: 100 MiB unpacked
    // from 50 KiB read is 2048 per byte, past 64 MiB, so the read fails.
    const std::uint64_t packed = std::max<std::uint64_t>(PackedDone(), 1);
    if (unpackedDone_ > limits_.ratioFrom && unpackedDone_ / packed > limits_.ratio)
        return Fail(TPackedFault::TooLarge, "more than " + std::to_string(limits_.ratio) + " bytes per packed byte");
    return count;
}

std::unique_ptr<TStreamDecoder> OpenStreamDecoder(const TPackedName& name, TPackedError& error,
                                                  const TUnpackLimits& limits) {
    const TPackedFormat format = PackedFormatOfFile(name.file);
    std::unique_ptr<TStreamDecoder> decoder;
    switch (format) {
    case TPackedFormat::Gzip: decoder = MakeGzipDecoder(); break;
    case TPackedFormat::Bzip2: decoder = MakeBzip2Decoder(); break;
    case TPackedFormat::Zstd: decoder = MakeZstdDecoder(); break;
    case TPackedFormat::Xz: decoder = MakeXzDecoder(); break;
    case TPackedFormat::Zip:
        decoder = MakeZipEntryDecoder(name, limits, error);
        // The zip decoder skips the input opening below; only the limits are copied onto it.
        if (decoder) decoder->limits_ = limits;
        return decoder;
    case TPackedFormat::None: break;
    }
    if (!decoder) {
        error = {access(name.file.c_str(), R_OK) == 0 ? TPackedFault::NotPacked : TPackedFault::Unreadable,
                 access(name.file.c_str(), R_OK) == 0 ? "" : std::strerror(errno)};
        return nullptr;
    }
    if (!name.entry.empty()) {
        error = {TPackedFault::NoSuchEntry, "only a zip archive holds several files"};
        return nullptr;
    }
    decoder->limits_ = limits;
    // Started runs only when the first block came in without a read error.
    if (!decoder->error_ && decoder->OpenInput(name.file) && decoder->Refill() >= 0) decoder->Started();
    if (decoder->error_) {
        error = decoder->error_;
        return nullptr;
    }
    return decoder;
}
