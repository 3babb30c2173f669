// The background appender: passes, one buffer per file, retries, the end of the program.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <thread>

#include "store/files/binary_file.h"
#include "store/safety/backup_copy.h"
#include "tests/store/test_files.h"
#include "writer/file_append.h"
#include "writer/threaded_file_appender.h"

namespace {

using namespace std::chrono_literals;

std::string Contents(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr TWriterTiming Fast{std::chrono::milliseconds(2), std::chrono::milliseconds(1), 8};

// Another writer holding the file's lock.
bool HoldLock(TBinaryFile& other, const std::string& file) {
    return other.Open(file, TBinaryFile::Mode::ReadOnly) && other.TryLockExclusive();
}

// Waits (without measuring anything) until the thread has made more passes.
void WaitForPasses(const TWriterThread& writer, std::uint64_t passes) {
    while (writer.PassCount() < passes) std::this_thread::sleep_for(1ms);
}

TEST(Appender, ThreeTextsForOneFileLandInOrderInOnePass) {
    TempDir dir;
    TThreadController controller;
    TWriterThread writer(controller);
    const std::string file = dir.Path("a.pgn");
    for (const char* text : {"one\r\n", "two\r\n", "three\r\n"}) writer.Queue(file, text);
    EXPECT_TRUE(writer.FlushPass());
    EXPECT_EQ(Contents(file), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(writer.PendingFiles(), 0u);
}

TEST(Appender, OneBufferPerPathWhateverTheSpellingButLetterCaseCounts) {
    TempDir dir;
    const std::string file = dir.Path("Games.pgn");
    const std::string roundabout = dir.Path("sub/../././Games.pgn");
    EXPECT_EQ(QueueKey(file), QueueKey(roundabout));
    const std::string relative = std::filesystem::relative(file).string();
    EXPECT_EQ(QueueKey(relative), QueueKey(file));

    TThreadController controller;
    TWriterThread writer(controller);
    writer.Queue(QueueKey(file), "1");
    writer.Queue(QueueKey(roundabout), "2");
    writer.Queue(QueueKey(relative), "3");
    writer.Queue(QueueKey(dir.Path("games.pgn")), "x");
    EXPECT_EQ(writer.PendingFiles(), 2u);
    EXPECT_TRUE(writer.FlushPass());
    EXPECT_EQ(Contents(file), "123");
    EXPECT_EQ(Contents(dir.Path("games.pgn")), "x");
}

// A link swapped in under a category file's name between its making and its append.
TEST(Appender, AFileQueuedWithoutLinksIsNeverWrittenThroughOne) {
    TempDir dir;
    const std::string target = dir.Write("elsewhere.pgn", "kept");
    const std::string link = dir.Path("C.pgn");
    std::filesystem::create_symlink(target, link);
    const std::string followed = dir.Path("chosen.pgn");
    std::filesystem::create_symlink(target, followed);

    TThreadController controller;
    TWriterThread writer(controller);
    writer.Queue(link, "game", TLinkRule::Follow);
    writer.Queue(link, "game", TLinkRule::Refuse);  // the strictest rule a file was queued with holds
    EXPECT_FALSE(writer.FlushPass());
    writer.Queue(followed, "+");
    writer.FlushPass();
    EXPECT_EQ(Contents(target), "kept+");

    std::string error;
    EXPECT_EQ(AppendTextToFile(link, "game", error, TLinkRule::Refuse), TAppendResult::Failed);
    EXPECT_EQ(error, link + " is a symbolic link; no game was written through it");
    EXPECT_EQ(Contents(target), "kept+");
}

TEST(Appender, MissingFolderIsRetriedEveryPassAndReportedAtTheEnd) {
    TempDir dir;
    TThreadController controller;
    auto* writer = new TWriterThread(controller, Fast);
    writer->FreeOnTerminate = true;
    const std::string lost = dir.Path("missing/x.pgn");
    const std::string late = dir.Path("later/y.pgn");
    writer->Queue(lost, "12345");
    writer->Queue(late, "late");
    writer->Queue(dir.Path("ok.pgn"), "ok");
    writer->Start();
    WaitForPasses(*writer, 3);
    EXPECT_EQ(Contents(dir.Path("ok.pgn")), "ok");
    std::filesystem::create_directory(dir.Path("later"));  // a retry finds it
    controller.StopAllAndWait();

    EXPECT_EQ(Contents(late), "late");
    EXPECT_FALSE(FileExists(lost));
    const std::vector<TDroppedAppend> dropped = TakeDroppedAppends();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].FileName, lost);
    EXPECT_EQ(dropped[0].Bytes, 5u);
    EXPECT_NE(dropped[0].Reason.find("No such file"), std::string::npos) << dropped[0].Reason;
}

TEST(Appender, EightFailingPassesAfterTheStopRequestThenTheTextIsGivenUp) {
    TempDir dir;
    TThreadController controller;
    {
        TWriterThread writer(controller, Fast);
        writer.Queue(dir.Path("missing/x.pgn"), "x");
        writer.Start();
        WaitForPasses(writer, 2);
        const std::uint64_t before = writer.PassCount();
        controller.StopAllAndWait();
        writer.WaitFor();
        // A pass already under way when the stop came counts as the first of the eight.
        EXPECT_GE(writer.PassCount() - before, 7u);
        EXPECT_LE(writer.PassCount() - before, 8u);
        EXPECT_TRUE(TakeDroppedAppends().empty());  // reported once the thread object goes
    }
    const std::vector<TDroppedAppend> dropped = TakeDroppedAppends();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].Bytes, 1u);
}

TEST(Appender, FileLockedByAnotherWriterGetsItsTextOnceReleased) {
    TempDir dir;
    const std::string file = dir.Write("held.pgn", "old\r\n");
    TBinaryFile other;
    ASSERT_TRUE(HoldLock(other, file));

    TThreadController controller;
    TWriterThread writer(controller, Fast);
    writer.Queue(file, "new\r\n");
    writer.Start();
    WaitForPasses(writer, 3);
    EXPECT_EQ(Contents(file), "old\r\n");
    other.Close();
    controller.StopAllAndWait();
    writer.WaitFor();
    EXPECT_EQ(Contents(file), "old\r\nnew\r\n");
}

// At the end a held file is waited for as long as every other writer waits for it, not
// only through the eight quick passes that end other failures.
TEST(Appender, AtTheEndAFileHeldByAnotherWriterIsWaitedForAsLongAsAnyWriterWaits) {
    TempDir dir;
    const std::string file = dir.Write("held.pgn", "old\r\n");
    TBinaryFile other;
    ASSERT_TRUE(HoldLock(other, file));

    TThreadController controller;
    TWriterThread writer(controller);
    writer.Queue(file, "new\r\n");
    writer.Start();
    std::atomic<bool> ended = false;
    std::thread holder([&] {
        // Twelve passes at the end's pace take far less than the writers' wait.
        while (writer.PassCount() < 12 && !ended) std::this_thread::sleep_for(1ms);
        other.Close();
    });
    controller.StopAllAndWait();
    writer.WaitFor();
    ended = true;
    holder.join();
    EXPECT_EQ(Contents(file), "old\r\nnew\r\n");
    EXPECT_TRUE(writer.Unwritten().empty());

    // Held for good, the text is given up once that wait is over, and says why.
    ASSERT_TRUE(HoldLock(other, file));
    {
        TWriterThread brief(controller, TWriterTiming{1ms, 1ms, 8, 50ms});
        brief.Queue(file, "late\r\n");
        brief.Queue(file, "later\r\n");
        brief.Start();
        controller.StopAllAndWait();
        brief.WaitFor();
    }
    const std::vector<TDroppedAppend> dropped = TakeDroppedAppends();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].Texts, 2u);
    EXPECT_NE(dropped[0].Reason.find("another program"), std::string::npos) << dropped[0].Reason;
    EXPECT_EQ(Contents(file), "old\r\nnew\r\n");
}

TEST(Appender, TextQueuedJustBeforeTheEndIsStillWritten) {
    TempDir dir;
    const std::string file = dir.Path("end.pgn");
    TThreadController controller;
    auto* writer = new TWriterThread(controller);  // the real 777 ms wait
    writer->FreeOnTerminate = true;
    writer->Start();
    writer->Queue(file, "last words");
    controller.StopAllAndWait();
    EXPECT_EQ(Contents(file), "last words");
    EXPECT_TRUE(TakeDroppedAppends().empty());
}

TEST(Appender, ProgramWriterAppendsThroughAppendToFile) {
    TempDir dir;
    const std::string file = dir.Path("p.pgn");
    AppendToFile(file, "a");
    AppendToFile("", "ignored");
    AppendToFile(file, "");
    AppendToFile(dir.Path("sub/../p.pgn"), "b");
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    EXPECT_EQ(Contents(file), "ab");
    // A new writer starts for text queued after the end.
    AppendToFile(file, "c");
    EXPECT_TRUE(FinishBackgroundWrites().empty());
    EXPECT_EQ(Contents(file), "abc");
}

TEST(Appender, WriteCutShortIsCutBackSoARetryDoublesNothing) {
    TempDir dir;
    const std::string file = dir.Write("short.pgn", "0123456789");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    const TAppendResult written = AppendTextToFile(file, "abcdefghijklmnop", error);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(written, TAppendResult::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Contents(file), "0123456789");
    EXPECT_EQ(AppendTextToFile(file, "abc", error), TAppendResult::Written);
    EXPECT_EQ(Contents(file), "0123456789abc");
}

// The recovery of an interrupted change would cut away whatever was appended after it.
TEST(Appender, FileWaitingForRecoveryIsNotWrittenAndTheReasonSaysSo) {
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> leftover;
    } cases[] = {
        {"a replace's backup", [](const std::string& file) { return ChooseBackupFileName(file, 1, 2); }},
        {"an append's marker", [](const std::string& file) { return ChooseAppendMarkerName(file, 10); }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string file = dir.Write("t.pgn", "0123456789");
        const std::string leftover = c.leftover(file);
        dir.Write(std::filesystem::path(leftover).filename().string(), "tail");
        std::string error;
        EXPECT_EQ(AppendTextToFile(file, "new", error), TAppendResult::Failed) << c.what;
        EXPECT_NE(error.find("veltrano-cli recover"), std::string::npos) << error;
        EXPECT_EQ(Contents(file), "0123456789") << c.what;

        TThreadController controller;
        {
            TWriterThread writer(controller, Fast);
            writer.Queue(file, "queued");
            writer.Start();
            controller.StopAllAndWait();
            writer.WaitFor();
        }
        const std::vector<TDroppedAppend> dropped = TakeDroppedAppends();
        ASSERT_EQ(dropped.size(), 1u) << c.what;
        EXPECT_NE(dropped[0].Reason.find(leftover), std::string::npos) << dropped[0].Reason;
        EXPECT_EQ(Contents(file), "0123456789") << c.what;

        std::filesystem::remove(leftover);
        EXPECT_EQ(AppendTextToFile(file, "new", error), TAppendResult::Written) << error;
        EXPECT_EQ(Contents(file), "0123456789new") << c.what;
    }
}

class TIdleThread : public TControlledThread {
public:
    using TControlledThread::TControlledThread;
    std::vector<int>* Stops = nullptr;
    int Number = 0;
    void StopThread() override {
        Stops->push_back(Number);
        TControlledThread::StopThread();
    }

protected:
    void Execute() override {
        while (!Terminated()) std::this_thread::sleep_for(1ms);
    }
};

TEST(ThreadController, StopsEveryThreadLastFirstAndWaitsForAll) {
    TThreadController controller;
    std::vector<int> stops;
    for (int number : {1, 2}) {
        auto* thread = new TIdleThread(controller);
        thread->FreeOnTerminate = true;
        thread->Stops = &stops;
        thread->Number = number;
        thread->Start();
    }
    EXPECT_EQ(controller.Count(), 2u);
    controller.StopAllAndWait();
    EXPECT_EQ(controller.Count(), 0u);
    EXPECT_EQ(stops, (std::vector<int>{2, 1}));
}

}  // namespace
