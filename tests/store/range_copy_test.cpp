// Copying byte ranges through the kernel and the buffered fallback, and the in-place
// rewrites that use it, whatever the kernel's copy answers.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "game_list_test_support.h"
#include "store/files/range_copy.h"
#include "store/text/text_trim.h"

namespace {

// Which kernel copy a case runs with; the real one is kept aside.
struct KernelCopy {
    // Label streamed after each failing expectation, so a failure shows which kernel answer the
    // case ran under.
    const char* name;
    // Same signature as copy_file_range, so it can be stored in CopyFileRangeCall in place of the
    // real call.
    ssize_t (*call)(int, off64_t*, int, off64_t*, size_t, unsigned int);
};

// Each instantiation fails every call with -1 and the given errno before moving a byte, so
// CopyRange must finish the whole range another way.
template <int Error>
ssize_t Refusing(int, off64_t*, int, off64_t*, size_t, unsigned int) {
    errno = Error;
    return -1;
}

// At most a few bytes a call, and an interruption every other call.
ssize_t ShortAndInterrupted(int fdIn, off64_t* offIn, int fdOut, off64_t* offOut, size_t length, unsigned int flags) {
    // The count is static, so it runs on across cases and tests: whether a case opens with a copy
    // or an interruption depends on the calls made before it.
    static int calls = 0;
    if (++calls % 2 == 0) {
        errno = EINTR;
        return -1;
    }
    // Even calls got EINTR above; odd calls copy at most 4099 bytes, so a long range ends up as
    // many short counts, each of which CopyRange must continue from.
    return ::copy_file_range(fdIn, offIn, fdOut, offOut, std::min<size_t>(length, 4099), flags);
}

// Copies a first piece, then the file system says it cannot go on.
ssize_t RefusingAfterOnePiece(int fdIn, off64_t* offIn, int fdOut, off64_t* offOut, size_t length, unsigned int flags) {
    // Static for the whole process: only the very first call anywhere copies, up to 1000 bytes,
    // and every later call fails with EINVAL, so the fallback takes over after offsets have
    // already moved.
    static bool copied = false;
    if (!copied) {
        copied = true;
        return ::copy_file_range(fdIn, offIn, fdOut, offOut, std::min<size_t>(length, 1000), flags);
    }
    errno = EINVAL;
    return -1;
}

// Entry 0 is the real kernel copy; the rewrite test takes its result as the reference the other
// entries must match.
const KernelCopy KernelCopies[] = {
    {"kernel", ::copy_file_range},
    {"EXDEV", Refusing<EXDEV>},
    {"EINVAL", Refusing<EINVAL>},
    {"ENOSYS", Refusing<ENOSYS>},
    {"EOPNOTSUPP", Refusing<EOPNOTSUPP>},
    {"short counts and EINTR", ShortAndInterrupted},
    {"EINVAL after a piece", RefusingAfterOnePiece},
};

// Installs a case's copy call in the global CopyFileRangeCall and restores the previous one on
// destruction, also when an ASSERT leaves the test early.
class WithKernelCopy {
public:
    explicit WithKernelCopy(const KernelCopy& copy) : saved_(CopyFileRangeCall) { CopyFileRangeCall = copy.call; }
    ~WithKernelCopy() { CopyFileRangeCall = saved_; }

private:
    decltype(CopyFileRangeCall) saved_;
};

// Deterministic bytes where a shifted offset shows up: i = 0, 1, 2 give 'a', 'h', 'o'.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = char('a' + (i * 7 + i / 251) % 26);
    return bytes;
}

// Copies source[3..] into "to" at offset 5, right after "head:", for size - 10 bytes, so the last
// 7 source bytes stay behind; progress must rise strictly and end at the full length.
TEST(RangeCopy, CopiesExactlyTheRangeWhateverTheKernelAnswers) {
    // Longer than a piece, so that the copy takes several calls.
    const std::string source = Pattern(std::size_t(RangeCopyPiece) * 2 + 12345);
    // Each kernel answer gets a fresh folder and fresh files, so no case sees another's output.
    for (const auto& kernel : KernelCopies) {
        WithKernelCopy with(kernel);
        TempDir dir;
        TBinaryFile from, to;
        ASSERT_TRUE(from.Open(dir.Write("from", source), TBinaryFile::Mode::ReadOnly));
        ASSERT_TRUE(to.Open(dir.Write("to", "head:"), TBinaryFile::Mode::ReadWrite));
        std::int64_t lastStep = 0;
        const auto end = CopyRange(from, 3, to, 5, std::int64_t(source.size()) - 10, [&](std::int64_t copied) {
            EXPECT_GT(copied, lastStep);
            lastStep = copied;
            return true;
        });
        EXPECT_EQ(end, TRangeCopyEnd::Copied) << kernel.name;
        EXPECT_EQ(lastStep, std::int64_t(source.size()) - 10) << kernel.name;
        EXPECT_TRUE(ReadWholeFile(dir.Path("to")) == "head:" + source.substr(3, source.size() - 10)) << kernel.name;
    }
}

// A 100-byte source read from 50 for 80 bytes runs out, with the real call and with the EXDEV
// fallback alike; a callback returning false stops the copy; EIO ends it as a write fault whose
// text the destination keeps.
TEST(RangeCopy, ReportsAShortSourceAStopAndARealFault) {
    TempDir dir;
    TBinaryFile from, to;
    ASSERT_TRUE(from.Open(dir.Write("from", Pattern(100)), TBinaryFile::Mode::ReadOnly));
    ASSERT_TRUE(to.Open(dir.Write("to", ""), TBinaryFile::Mode::ReadWrite));
    EXPECT_EQ(CopyRange(from, 50, to, 0, 80), TRangeCopyEnd::SourceEnded);
    EXPECT_EQ(CopyRange(from, 0, to, 0, 80, [](std::int64_t) { return false; }), TRangeCopyEnd::Stopped);
    {
        WithKernelCopy with({"EXDEV", Refusing<EXDEV>});
        EXPECT_EQ(CopyRange(from, 50, to, 0, 80), TRangeCopyEnd::SourceEnded);
    }
    WithKernelCopy with({"EIO", Refusing<EIO>});
    EXPECT_EQ(CopyRange(from, 0, to, 0, 80), TRangeCopyEnd::WriteFailed);
    EXPECT_EQ(to.ErrorText(), SystemErrorText(EIO));
}

// Each rewrite, done with each kernel copy, gives the file the plain string edit gives.
TEST(RangeCopy, RewritesInPlaceGiveTheSameFileWhateverTheKernelAnswers) {
    // 2000 games leave a long tail behind each edit point, which every rewrite has to shift.
    std::vector<std::string> games;
    for (int n = 0; n < 2000; ++n) games.push_back(PgnGame("Player " + std::to_string(n), "Opponent", 1000 + n));
    const std::string original = PgnFile(games);
    const std::string longer = PgnGame(std::string(300, 'L')), shorter = "[Event \"S\"]\n\n1. d4 *";
    struct Edit {
        const char* name;
        std::function<bool(TGameList&)> apply;
        std::vector<std::string> expected;
    };
    // Builds the expected list: drops `remove` games at `at` and, if `game` is not empty, puts it
    // there; with(1, 1, longer) replaces game 1.
    const auto with = [&](std::size_t at, std::size_t remove, const std::string& game) {
        auto edited = games;
        edited.erase(edited.begin() + std::ptrdiff_t(at), edited.begin() + std::ptrdiff_t(at + remove));
        if (!game.empty()) edited.insert(edited.begin() + std::ptrdiff_t(at), game);
        return edited;
    };
    const std::vector<Edit> edits = {
        {"delete", [](TGameList& list) { return list.DeleteGame(3); }, with(3, 1, "")},
        {"insert", [&](TGameList& list) { std::int32_t id = -1; return list.InsertGame(2, id, longer); },
         with(2, 0, longer)},
        {"replace longer", [&](TGameList& list) { std::int32_t id = 1; return list.ReplaceGame(id, longer); },
         with(1, 1, longer)},
        {"replace shorter", [&](TGameList& list) { std::int32_t id = 1; return list.ReplaceGame(id, shorter); },
         with(1, 1, shorter)},
    };
    // Each call reopens the unedited original, so edits never pile up across kernels.
    const auto edited = [&](const KernelCopy& kernel, const Edit& edit) {
        WithKernelCopy copy(kernel);
        OpenList open(original);
        EXPECT_TRUE(edit.apply(open.list)) << kernel.name << ", " << edit.name << ": " << open.list.LastError();
        return ReadWholeFile(open.fileName);
    };
    for (const auto& edit : edits) {
        // The kernel's own copy gives the games as edited; every other answer, the same bytes.
        const std::string done = edited(KernelCopies[0], edit);
        OpenList reread(done);
        ASSERT_EQ(reread.list.GameTotal(), std::int64_t(edit.expected.size())) << edit.name;
        for (std::size_t n = 0; n < edit.expected.size(); ++n)
            ASSERT_EQ(TrimBlanks(reread.Text(std::int64_t(n))), edit.expected[n]) << edit.name << ", game " << n;
        // Every entry, the real call included, must reproduce the reference file byte for byte.
        for (const auto& kernel : KernelCopies) EXPECT_TRUE(edited(kernel, edit) == done) << kernel.name << ", " << edit.name;
    }
}

}  // namespace
