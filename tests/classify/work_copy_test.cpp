// The private copy a classification reads from: when it is made at all, the room it
// needs, and the copies a killed run left behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "classify/file_tools/file_classifier.h"
#include "classify/work_copy/work_copy.h"
#include "store/files/binary_file.h"
#include "tests/classify/file_tools_support.h"
#include "tests/store/test_files.h"
#include "writer/threaded_file_appender.h"

namespace {

namespace fs = std::filesystem;

const std::string Moves = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *";

// TMPDIR set for the scope.
class TempFolderSetting {
public:
    // The classifier takes the folder for its copy from TMPDIR: the FreeSpace check below sees
    // exactly this folder. So each test points TMPDIR at a folder of its own.
    explicit TempFolderSetting(const std::string& folder) { setenv("TMPDIR", folder.c_str(), 1); }
    ~TempFolderSetting() { unsetenv("TMPDIR"); }
};

// Returns only the names of the folder's direct entries, sorted so that a comparison with an
// expected list does not depend on the order of the directory listing.
std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The source is 4000 bytes. With 3999 or 0 bytes free, Make fails. With exactly 4000 free the copy
// is made, since needed equal to free is enough. A negative answer (-1) does not stop the copy
// either.
TEST(WorkCopy, TooLittleFreeSpaceIsSaidBeforeAnythingIsCopied) {
    TempDir dir, temp;
    const std::string source = dir.Write("g.pgn", std::string(4000, 'x'));
    TempFolderSetting setting(temp.Path(""));
    struct TCase {
        std::int64_t free;
        bool made;
    };
    for (const TCase test : {TCase{3999, false}, TCase{0, false}, TCase{4000, true}, TCase{-1, true}}) {
        TWorkCopy copy;
        // Replaces the real free-space query. fs::equivalent compares the folder asked about with
        // TMPDIR even if the two paths are spelled differently.
        copy.FreeSpace = [&](const std::string& folder) {
            EXPECT_TRUE(fs::equivalent(folder, temp.Path(""))) << folder;
            return test.free;
        };
        std::string error;
        EXPECT_EQ(copy.Make(source, error), test.made) << test.free;
        if (test.made) {
            // A made copy must hold the same bytes as the source. continue skips the error checks
            // meant for refused copies.
            EXPECT_EQ(Contents(copy.FileName()), Contents(source));
            continue;
        }
        EXPECT_TRUE(error.starts_with("not enough free space in " + temp.Path(""))) << error;
        // For the 3999 case the message must contain "(4000 bytes needed, 3999 bytes free)".
        EXPECT_NE(error.find("(4000 bytes needed, " + std::to_string(test.free) + " bytes free)"), std::string::npos) << error;
        // A refused copy leaves the temporary folder empty, so the space check comes before any
        // folder or file is created.
        EXPECT_TRUE(EntriesOf(temp.Path("")).empty()) << test.free;
    }
}

// A child process that makes a work copy, tells its folder and waits to be killed.
struct TCopyHolder {
    // Pid -1 and an empty Folder stay when the pipe cannot be made. The test's ASSERT on Folder
    // then stops it.
    pid_t Pid = -1;
    std::string Folder;
};

// The forked child makes a copy, writes the copy's folder and a newline into the pipe, then sleeps
// until killed, so its copy stays in use. The parent reads the folder up to the newline.
TCopyHolder StartCopyHolder(const std::string& source) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        TWorkCopy copy;
        std::string error;
        copy.Make(source, error);
        const std::string folder = copy.Folder() + "\n";
        // _exit ends the child without running exit handlers or flushing stdio buffers inherited
        // from the test process.
        if (write(pipeEnds[1], folder.data(), folder.size()) < 0) _exit(1);
        for (;;) pause();
    }
    // The parent must close its own write end. Otherwise read would never see end of file if the
    // child died before writing.
    close(pipeEnds[1]);
    TCopyHolder holder{child, {}};
    // Reads one byte at a time. It stops at the newline, or at end of file when the child wrote
    // nothing, which leaves Folder empty.
    for (char c = 0; read(pipeEnds[0], &c, 1) == 1 && c != '\n';) holder.Folder += c;
    close(pipeEnds[0]);
    return holder;
}

// SIGKILL gives the child no chance to remove its copy. waitpid reaps it, so its pid no longer
// names a running process.
void Kill(const TCopyHolder& holder) {
    kill(holder.Pid, SIGKILL);
    int status = 0;
    waitpid(holder.Pid, &status, 0);
}

// holdSourceLock defaults to true. FinishBackgroundWrites is expected to return an empty result
// before the report is handed back.
TFileToolReport ClassifyPlayers(const std::string& source, const std::string& into, bool holdSourceLock = true) {
    TFileClassifier classifier;
    classifier.Kind = TClassifyKind::Players;
    classifier.DocumentsFolder = into;
    classifier.HoldSourceLock = holdSourceLock;
    TFileToolReport report = classifier.Run(source);
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    return report;
}

TEST(WorkCopy, ACopyLeftByAKilledRunGoesAtTheNextRunALiveRunsCopyStays) {
    TempDir dir, temp;
    const std::string source = dir.Write("g.pgn", Game({{"White", "A"}}, Moves));
    TempFolderSetting setting(temp.Path(""));
    const TCopyHolder killed = StartCopyHolder(source);
    const TCopyHolder live = StartCopyHolder(source);
    ASSERT_FALSE(killed.Folder.empty());
    ASSERT_FALSE(live.Folder.empty());
    Kill(killed);
    // The killed child's copy must still be there, so the run below is what removes it.
    ASSERT_TRUE(fs::exists(killed.Folder));
    // Not ours: a name of another kind, and a folder of a process that still runs (pid 1)
    // but holds no lock on it.
    fs::create_directory(temp.Path("veltrano-copy-notes"));
    fs::create_directory(temp.Path("veltrano-copy-1-AbCdEf"));

    // The run clears the copy of the killed process. It keeps the copy of the live one and both
    // folders that are not its own.
    EXPECT_TRUE(ClassifyPlayers(source, dir.Path("docs")).Complete());
    EXPECT_FALSE(fs::exists(killed.Folder));
    EXPECT_TRUE(fs::exists(fs::path(live.Folder) / "g.pgn"));
    EXPECT_TRUE(fs::exists(temp.Path("veltrano-copy-notes")));
    EXPECT_TRUE(fs::exists(temp.Path("veltrano-copy-1-AbCdEf")));

    Kill(live);
    // With HoldSourceLock false a writable source is copied, so this run makes a copy of its own.
    // Afterwards only the two foreign folders remain, so the run's own copy and the now stale live
    // copy are both gone.
    EXPECT_TRUE(ClassifyPlayers(source, dir.Path("docs"), false).Complete());
    EXPECT_EQ(EntriesOf(temp.Path("")), (std::vector<std::string>{"veltrano-copy-1-AbCdEf", "veltrano-copy-notes"}));
}

// With no temporary folder to copy into, a run works only where it needs no copy.
TEST(ClassifyWithoutCopy, AReadOnlySourceOrOneUnderItsLockIsReadWhereItLies) {
    TempDir dir;
    const std::string games = Game({{"White", "A"}}, Moves) + Game({{"White", "B"}}, Moves);
    const std::string writable = dir.Write("w.pgn", games);
    const std::string readOnly = dir.Write("r.pgn", games);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // TMPDIR names a folder that does not exist, so any attempt to make a copy fails. A case
    // succeeds only if the source is read in place.
    TempFolderSetting setting(dir.Path("no-such-folder"));

    struct TCase {
        std::string source;
        bool holdLock;   // TFileClassifier::HoldSourceLock
        bool otherLock;  // another writer holds the file
        bool inPlace;
    };
    const TCase cases[] = {
        {writable, true, false, true},
        {readOnly, true, false, true},
        {readOnly, false, false, true},
        {writable, false, false, false},  // the window's run: the user may save meanwhile
        {writable, true, true, false},
    };
    for (const TCase& test : cases) {
        // other stays open for the whole loop body, so its lock covers the run and ends with the
        // iteration.
        TBinaryFile other;
        if (test.otherLock) {
            ASSERT_TRUE(other.Open(test.source, TBinaryFile::Mode::ReadOnly) && other.TryLockExclusive());
        }
        TFileClassifier classifier;
        classifier.Kind = TClassifyKind::Players;
        classifier.DocumentsFolder = dir.Path("docs");
        classifier.HoldSourceLock = test.holdLock;
        // At each progress call a fresh handle tries an exclusive lock. lockedMeanwhile stays true
        // only if every such attempt failed, that is, while the run held the source.
        bool lockedMeanwhile = true;
        classifier.OnProgress = [&](std::int64_t, std::int64_t) {
            TBinaryFile writer;
            lockedMeanwhile = lockedMeanwhile && writer.Open(test.source, TBinaryFile::Mode::ReadOnly) &&
                              !writer.TryLockExclusive();
            return true;
        };
        const TFileToolReport report = classifier.Run(test.source);
        EXPECT_TRUE(FinishBackgroundWrites().empty());
        const std::string name = test.source + (test.holdLock ? " holding" : "") + (test.otherLock ? " held" : "");
        EXPECT_EQ(report.Error.empty(), test.inPlace) << name << ": " << report.Error;
        // The source holds two games: 2 documents on success, none on failure.
        EXPECT_EQ(report.Written, test.inPlace ? 2 : 0) << name;
        if (test.inPlace && test.source == writable) {
            EXPECT_TRUE(lockedMeanwhile) << name;
        }
        EXPECT_EQ(Contents(test.source), games) << name;
        // Each case writes into an empty documents folder.
        fs::remove_all(dir.Path("docs"));
    }
}

}  // namespace
