// gzip through zlib: every member of a file made of several, each with its CRC checked.
#include <zlib.h>

#include "store/packed/stream_decoder.h"

namespace {

// Inflates gzip members one after another with a single zlib state that is reset rather than
// rebuilt after each; inMember_ tells a clean end between members from a truncated one.
class TGzipDecoder final : public TStreamDecoder {
public:
    TGzipDecoder() {
        // 16 + 15: gzip wrapping only, the largest window.
        if (inflateInit2(&stream_, 16 + MAX_WBITS) != Z_OK) Fail(TPackedFault::Unreadable, "zlib cannot start");
        else started_ = true;
    }
    ~TGzipDecoder() override {
        if (started_) inflateEnd(&stream_);
    }

protected:
    std::int64_t Decode(char* out, std::size_t size) override {
        stream_.next_out = reinterpret_cast<Bytef*>(out);
        // Capped at 2^30 bytes so the size fits zlib's uInt; wanted keeps the starting amount so
        // the loop can see whether anything came out.
        stream_.avail_out = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        const uInt wanted = stream_.avail_out;
        // Loops until inflate writes at least one byte, so a call that only consumed header or
        // trailer bytes never returns 0, which would read as the end.
        while (stream_.avail_out == wanted) {
            if (InputLeft() == 0) {
                const int got = Refill();
                if (got < 0) return -1;
                if (got == 0) return inMember_ ? Fail(TPackedFault::Truncated) : 0;
            }
            stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(InputData()));
            stream_.avail_in = static_cast<uInt>(InputLeft());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            Consume(InputLeft() - stream_.avail_in);
            inMember_ = true;
            if (result == Z_STREAM_END) {
                inMember_ = false;
                // inflateReset keeps the window and the gzip-only settings, so the next member is
                // read as gzip again.
                inflateReset(&stream_);
                continue;  // another member may follow
            }
            // Any other result, such as no progress with the input given, falls through and the
            // loop refills.
            if (result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_MEM_ERROR || result == Z_STREAM_ERROR)
                return Fail(TPackedFault::Damaged, stream_.msg ? stream_.msg : "bad gzip data");
        }
        return std::int64_t(wanted - stream_.avail_out);
    }

private:
    z_stream stream_{};
    bool started_ = false;
    bool inMember_ = false;
};

}  // namespace

std::unique_ptr<TStreamDecoder> MakeGzipDecoder() { return std::make_unique<TGzipDecoder>(); }
