// bzip2 through libbz2: every stream of a file made of several (as parallel packers
// write them), each block's CRC checked.
#include <bzlib.h>

#include <algorithm>

#include "store/packed/stream_decoder.h"

namespace {

// Decodes bzip2 streams one after another from the same input, ending and restarting libbz2
// between them; inStream_ tells a clean end between streams from an input cut off inside one.
class TBzip2Decoder final : public TStreamDecoder {
public:
    TBzip2Decoder() { Start(); }
    ~TBzip2Decoder() override {
        if (started_) BZ2_bzDecompressEnd(&stream_);
    }

protected:
    std::int64_t Decode(char* out, std::size_t size) override {
        // Capped at 2^30 bytes so the count fits bz_stream's unsigned avail_out; a larger request
        // just gets fewer bytes back.
        const auto wanted = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
        unsigned produced = 0;
        while (produced == 0) {
            if (InputLeft() == 0) {
                const int got = Refill();
                if (got < 0) return -1;
                // Input running out before any call into a new stream is the normal end (0);
                // running out after one means the file was cut short.
                if (got == 0) return inStream_ ? Fail(TPackedFault::Truncated) : 0;
            }
            // After a stream ends, libbz2 is restarted only once more input exists, so a file
            // ending right after a stream never starts an unused decoder.
            if (!started_ && !Start()) return -1;
            // Set each time: a new stream starts from a fresh state.
            stream_.next_out = out;
            stream_.avail_out = wanted;
            stream_.next_in = const_cast<char*>(InputData());
            stream_.avail_in = static_cast<unsigned>(InputLeft());
            const int result = BZ2_bzDecompress(&stream_);
            Consume(InputLeft() - stream_.avail_in);
            produced = wanted - stream_.avail_out;
            inStream_ = true;
            if (result == BZ_STREAM_END) {
                inStream_ = false;
                BZ2_bzDecompressEnd(&stream_);
                started_ = false;
                // If this call already produced bytes, the loop ends and returns them; otherwise
                // it goes straight on into the next stream.
                continue;  // another stream may follow
            }
            if (result != BZ_OK) return Fail(TPackedFault::Damaged, "bad bzip2 data (error " + std::to_string(result) + ")");
        }
        return std::int64_t(produced);
    }

private:
    bool Start() {
        stream_ = {};
        started_ = BZ2_bzDecompressInit(&stream_, 0, 0) == BZ_OK;
        if (!started_) Fail(TPackedFault::Unreadable, "libbz2 cannot start");
        return started_;
    }

    bz_stream stream_{};
    bool started_ = false;
    bool inStream_ = false;
};

}  // namespace

std::unique_ptr<TStreamDecoder> MakeBzip2Decoder() { return std::make_unique<TBzip2Decoder>(); }
