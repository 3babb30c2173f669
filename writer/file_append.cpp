#include "writer/file_append.h"

#include <filesystem>

#include "store/files/binary_file.h"
#include "store/safety/leftover_refusal.h"

namespace {

TAppendResult Fail(std::string& error, const std::string& what, const TBinaryFile& file) {
    error = what + ": " + file.ErrorText();
    return TAppendResult::Failed;
}

}  // namespace

TAppendResult AppendTextToFile(const std::string& fileName, std::string_view text, std::string& error,
                               TLinkRule links) {
    TBinaryFile file;
    const auto mode = links == TLinkRule::Refuse ? TBinaryFile::Mode::CreateNoFollow : TBinaryFile::Mode::CreateReadWrite;
    if (!file.Open(fileName, mode)) {
        std::error_code linkError;
        if (links == TLinkRule::Refuse && std::filesystem::is_symlink(fileName, linkError)) {
            error = fileName + " is a symbolic link; no game was written through it";
            return TAppendResult::Failed;
        }
        return Fail(error, "cannot open " + fileName, file);
    }
    // Never waits: the next pass tries again.
    if (!file.TryLockExclusive()) {
        error = fileName + " is being changed by another program";
        return TAppendResult::Held;
    }
    error = LeftOverRefusal(fileName);
    if (!error.empty()) return TAppendResult::Failed;
    const std::int64_t size = file.Size();
    if (size < 0) return Fail(error, "cannot read the size of " + fileName, file);
    if (file.WriteAllAt(size, text.data(), std::int64_t(text.size()))) return TAppendResult::Written;
    Fail(error, "cannot write " + fileName, file);
    file.Truncate(size);
    return TAppendResult::Failed;
}
