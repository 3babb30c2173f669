// xz through liblzma: every stream of the file, each block's check verified.
#include <lzma.h>

#include <algorithm>

#include "store/packed/stream_decoder.h"

namespace {

// A stream asking for more memory than this is refused rather than trusted.
constexpr std::uint64_t memoryLimit = std::uint64_t(512) << 20;

// Unlike the other decoders, liblzma walks the concatenated streams itself, so one decoder runs to
// the end and is told through LZMA_FINISH that no input remains.
class TXzDecoder final : public TStreamDecoder {
public:
    TXzDecoder() {
        if (lzma_stream_decoder(&stream_, memoryLimit, LZMA_CONCATENATED) != LZMA_OK)
            Fail(TPackedFault::Unreadable, "liblzma cannot start");
    }
    ~TXzDecoder() override { lzma_end(&stream_); }

protected:
    std::int64_t Decode(char* out, std::size_t size) override {
        // Once liblzma has reported the end it is not called again, so every later read returns 0
        // at once.
        if (ended_) return 0;
        stream_.next_out = reinterpret_cast<std::uint8_t*>(out);
        stream_.avail_out = size;
        while (stream_.avail_out == size) {
            if (InputLeft() == 0 && !atEnd_) {
                const int got = Refill();
                if (got < 0) return -1;
                // atEnd_ stays set once the reader is exhausted, so Refill is not tried again and
                // each later lzma_code call gets LZMA_FINISH.
                atEnd_ = got == 0;
            }
            stream_.next_in = reinterpret_cast<const std::uint8_t*>(InputData());
            stream_.avail_in = InputLeft();
            const lzma_ret result = lzma_code(&stream_, atEnd_ ? LZMA_FINISH : LZMA_RUN);
            Consume(InputLeft() - stream_.avail_in);
            if (result == LZMA_STREAM_END) {
                ended_ = true;
                // Bytes produced in this same call are still returned; the next call sees ended_.
                break;
            }
            // With all input given and LZMA_FINISH set, a call that cannot progress means the
            // input stopped inside a stream.
            if (result == LZMA_BUF_ERROR && atEnd_) return Fail(TPackedFault::Truncated);
            if (result == LZMA_MEMLIMIT_ERROR) return Fail(TPackedFault::Damaged, "the stream asks for too much memory");
            if (result != LZMA_OK) return Fail(TPackedFault::Damaged, "bad xz data (error " + std::to_string(int(result)) + ")");
        }
        return std::int64_t(size - stream_.avail_out);
    }

private:
    lzma_stream stream_ = LZMA_STREAM_INIT;
    bool atEnd_ = false;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<TStreamDecoder> MakeXzDecoder() { return std::make_unique<TXzDecoder>(); }
