// zstd through libzstd: every frame, each frame's checksum checked where it has one.
#include <zstd.h>

#include "store/packed/stream_decoder.h"

namespace {

// A window beyond this needs more memory than a game file should ask for.
constexpr int windowLogLimit = 31;

// Feeds libzstd's streaming decoder, which crosses frame boundaries by itself; its returned hint
// tells whether a frame is still open, and Started takes a declared size from a frame header.
class TZstdDecoder final : public TStreamDecoder {
public:
    // A frame asking for a window over 2^31 bytes then fails inside ZSTD_decompressStream and is
    // reported as damaged.
    TZstdDecoder() : context_(ZSTD_createDCtx()) {
        if (!context_) Fail(TPackedFault::Unreadable, "libzstd cannot start");
        else ZSTD_DCtx_setParameter(context_, ZSTD_d_windowLogMax, windowLogLimit);
    }
    ~TZstdDecoder() override { ZSTD_freeDCtx(context_); }

    std::optional<std::uint64_t> DeclaredSize() const override { return declared_; }

protected:
    std::int64_t Decode(char* out, std::size_t size) override {
        ZSTD_outBuffer output{out, size, 0};
        while (output.pos == 0) {
            if (InputLeft() == 0) {
                const int got = Refill();
                if (got < 0) return -1;
                // Input running out while a frame is open is truncation; between frames it is the
                // normal end.
                if (got == 0) return inFrame_ ? Fail(TPackedFault::Truncated) : 0;
            }
            ZSTD_inBuffer input{InputData(), InputLeft(), 0};
            const std::size_t hint = ZSTD_decompressStream(context_, &output, &input);
            Consume(input.pos);
            if (ZSTD_isError(hint)) return Fail(TPackedFault::Damaged, ZSTD_getErrorName(hint));
            // A nonzero hint means the current frame still wants input; 0 means a frame has just
            // ended whole.
            inFrame_ = hint != 0;
        }
        return std::int64_t(output.pos);
    }

    void Started() override {
        // Reads the frame header at the front of the buffered input; an unknown or unreadable size
        // leaves declared_ empty.
        const unsigned long long size = ZSTD_getFrameContentSize(InputData(), InputLeft());
        if (size != ZSTD_CONTENTSIZE_UNKNOWN && size != ZSTD_CONTENTSIZE_ERROR) declared_ = size;
    }

private:

    ZSTD_DCtx* context_;
    bool inFrame_ = false;
    std::optional<std::uint64_t> declared_;
};

}  // namespace

std::unique_ptr<TStreamDecoder> MakeZstdDecoder() { return std::make_unique<TZstdDecoder>(); }
