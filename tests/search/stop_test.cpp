/*
 * Tests that a minimax search running on a second thread can be stopped or left undisturbed, and
 * that the analysis thread restarts and stops its searches. In each test a search is started on
 * another thread and the Counter fed by the engine's OnTrace callback is waited on, so that Stop
 * or a second call only comes once that search is running. The searcher thread is always joined
 * after Stop, because it refers to the engine and the position on this thread's stack. The
 * analysis test gets its position through TAnalyseHost callbacks and counts reads and finished
 * searches to see that it restarted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "position_from_fen.h"
#include "search/analyse_thread.h"
#include "search/minimax.h"

namespace {

using namespace std::chrono_literals;
using search::TMiniMax;

const char* const Middlegame = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 8";

// Waits (at most a while) until a counter reaches a value.
class Counter {
public:
    void add() {
        std::lock_guard lock(mutex_);
        ++count_;
        // notify_all is called while the lock is held, so a waiter cannot check the count between
        // the increment and the wake-up and then miss it.
        changed_.notify_all();
    }
    bool waitFor(int value) {
        std::unique_lock lock(mutex_);
        // The predicate form returns at once if the count already reached the value and copes with
        // spurious wake-ups; false means 30 seconds passed without reaching it.
        return changed_.wait_for(lock, 30s, [&] { return count_ >= value; });
    }
    int value() {
        std::lock_guard lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

TEST(SearchStop, StopFromAnotherThreadEndsWithoutOnStop) {
    TMiniMax engine;
    Counter traces;
    bool stopped = false;
    engine.OnTrace = [&](TMiniMax&, const std::string&) { traces.add(); };
    engine.OnStop = [&](TMiniMax&, TZug*, std::uint8_t) { stopped = true; };
    const TestPosition position = PositionFromFen(Middlegame);
    std::thread searcher([&] { engine.Search(position.board, position.zug, 30); });
    // ASSERT rather than EXPECT: if no trace arrives, Stop would race the search's start and the
    // test would prove nothing.
    ASSERT_TRUE(traces.waitFor(1));
    engine.Stop();
    searcher.join();
    // A search ended by Stop does not call OnStop; only a search that ends by itself reports.
    EXPECT_FALSE(stopped);
    EXPECT_FALSE(engine.Searching());
    // The component is idle again: the next search reports as usual.
    engine.Search(position.board, position.zug, 2);
    EXPECT_TRUE(stopped);
}

TEST(SearchStop, SearchWhileSearchingIsIgnored) {
    TMiniMax engine;
    Counter traces;
    Counter reports;
    engine.OnTrace = [&](TMiniMax&, const std::string&) { traces.add(); };
    engine.OnStop = [&](TMiniMax&, TZug*, std::uint8_t) { reports.add(); };
    const TestPosition position = PositionFromFen(Middlegame);
    std::thread searcher([&] { engine.Search(position.board, position.zug, 30); });
    ASSERT_TRUE(traces.waitFor(1));
    // The engine is busy, so this call neither searches nor reports, and the queries below also
    // give their idle answers while the first search runs.
    engine.Search(position.board, position.zug, 1);  // returns at once
    EXPECT_FALSE(engine.IsMate(position.board, position.zug));
    EXPECT_EQ(engine.SuggestMove(position.board, position.zug, SqE1 - 1), 0);
    // Zero reports shows the ignored Search did not call OnStop either.
    EXPECT_EQ(reports.value(), 0);
    engine.Stop();
    searcher.join();
}

TEST(AnalyseThread, RestartsOnAChangedPositionAndStops) {
    TMiniMax engine;
    Counter traces;
    Counter reads;
    Counter done;
    bool finished = false;
    engine.OnTrace = [&](TMiniMax&, const std::string&) { traces.add(); };
    const TestPosition position = PositionFromFen(Middlegame);
    search::TAnalyseHost host;
    host.ReadPosition = [&](TSchachbrett& board, TZug& zug) {
        board = position.board;
        zug = position.zug;
        reads.add();
    };
    host.SearchDone = [&] { done.add(); };
    host.Finished = [&] { finished = true; };
    {
        // Constructing the thread starts an analysis at once, which is why a trace is awaited
        // without any other call.
        search::TAnalyseThread thread(engine, host);
        EXPECT_TRUE(engine.NoPumping);
        ASSERT_TRUE(traces.waitFor(1));
        thread.PositionChanged();
        // Two reads means the position was read again after PositionChanged, that is, a new search
        // began.
        ASSERT_TRUE(reads.waitFor(2));
        thread.Stop();
        // Stop returns only once the thread is no longer running.
        EXPECT_FALSE(thread.Running());
    }
    // Finished has been called by the end of the scope, when the thread object was destroyed.
    EXPECT_TRUE(finished);
    // At least two, one for the search before PositionChanged and one for the search after it.
    EXPECT_GE(done.value(), 2);
    EXPECT_FALSE(engine.Searching());
}

}  // namespace
