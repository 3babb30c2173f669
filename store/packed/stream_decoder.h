#pragma once
// The unpacked bytes of one compressed game file, in order, read a block at a time. Every
// format is decoded by its Debian library; each stream's checksum is checked and a
// stream that ends early is an error, never a short file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/packed/packed_error.h"
#include "store/packed/packed_format.h"

// How much a file may unpack to per packed byte, once past ratioFrom bytes (small files
// may pack far better). PGN packs about ten to one.
struct TUnpackLimits {
    std::uint64_t ratio = 1000;
    std::uint64_t ratioFrom = std::uint64_t(64) << 20;
};

class TStreamDecoder {
public:
    virtual ~TStreamDecoder();
    TStreamDecoder(const TStreamDecoder&) = delete;
    TStreamDecoder& operator=(const TStreamDecoder&) = delete;

    // Up to size unpacked bytes; 0 at the end; -1 after an error, which Error() tells.
    std::int64_t Read(char* out, std::size_t size);
    const TPackedError& Error() const { return error_; }

    // How far the packed file has been read, for progress.
    virtual std::uint64_t PackedDone() const { return packedDone_; }
    std::uint64_t PackedTotal() const { return packedTotal_; }
    std::uint64_t UnpackedDone() const { return unpackedDone_; }
    // What the file says it unpacks to, where its format tells.
    virtual std::optional<std::uint64_t> DeclaredSize() const { return std::nullopt; }

protected:
    TStreamDecoder() = default;
    // Reads the packed file of a stream format; false with Error() set.
    bool OpenInput(const std::string& fileName);
    // Moves more packed bytes into the input; 1 when some came, 0 at the file's end, -1
    // on a read error (set).
    int Refill();
    const char* InputData() const { return input_.data() + inputUsed_; }
    std::size_t InputLeft() const { return inputFilled_ - inputUsed_; }
    void Consume(std::size_t count) { inputUsed_ += count; }
    std::int64_t Fail(TPackedFault fault, std::string detail = {});
    void SetPackedTotal(std::uint64_t total) { packedTotal_ = total; }

    virtual std::int64_t Decode(char* out, std::size_t size) = 0;
    // Once the first packed block is in: a format may read what its header declares.
    virtual void Started() {}

private:
    friend std::unique_ptr<TStreamDecoder> OpenStreamDecoder(const TPackedName&, TPackedError&, const TUnpackLimits&);

    int descriptor_ = -1;
    std::vector<char> input_;
    std::size_t inputUsed_ = 0, inputFilled_ = 0;
    std::uint64_t packedDone_ = 0, packedTotal_ = 0, unpackedDone_ = 0;
    TUnpackLimits limits_;
    TPackedError error_;
};

// The decoder for the file's format (told by its first bytes), or for the chosen PGN
// file of a zip archive; null with the error set when it cannot be opened.
std::unique_ptr<TStreamDecoder> OpenStreamDecoder(const TPackedName& name, TPackedError& error,
                                                  const TUnpackLimits& limits = {});

// The decoders of each format (stream_decoder_*.cpp, zip_archive.cpp); each sets error
// itself when it cannot start.
std::unique_ptr<TStreamDecoder> MakeGzipDecoder();
std::unique_ptr<TStreamDecoder> MakeBzip2Decoder();
std::unique_ptr<TStreamDecoder> MakeZstdDecoder();
std::unique_ptr<TStreamDecoder> MakeXzDecoder();
std::unique_ptr<TStreamDecoder> MakeZipEntryDecoder(const TPackedName& name, const TUnpackLimits& limits,
                                                    TPackedError& error);
