#pragma once
// TMiniMax: the built-in chess engine. It searches a position with alpha-beta and
// iterative deepening, reports progress as two status lines (German or English), finds
// mates and stalemates and reports its best move through OnStop. It also answers the
// board's questions: is a move legal, is the side to move mated, which square goes with
// a pressed square.
//
// A search runs on the calling thread; Stop may be called from any other thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rules/types.h"
#include "search/search_board.h"

namespace search {

// Status codes passed to OnStop.
enum TSearchStatus : std::uint8_t {
    StatusBestMove = 0,
    StatusMated = 1,
    StatusStalemate = 2,
    StatusOwnKingInCheck = 3,
    StatusMatesAtOnce = 4,
    StatusNoMove = 6,
    StatusGivesCheck = 7,
};

class TMiniMax {
public:
    TMiniMax();
    ~TMiniMax();
    TMiniMax(const TMiniMax&) = delete;
    TMiniMax& operator=(const TMiniMax&) = delete;

    bool English = false;     // status words in English instead of German
    bool NoPumping = false;   // never call OnIdle (set when the search runs on its own thread)
    const TFischerInfo* FischerInfo = nullptr;

    std::function<void(TMiniMax& sender, TZug* zug, std::uint8_t status)> OnStop;
    std::function<void(TMiniMax& sender, const std::string& text)> OnTrace;
    std::function<void(TMiniMax& sender)> OnSchach;
    // Called at every node of a search that is neither quiet nor NoPumping, so that a
    // host searching on its GUI thread can process pending events.
    std::function<void()> OnIdle;

    // Full search to depth plies, then OnStop; ignored while a search runs.
    void Search(const TSchachbrett& board, const TZug& zug, int depth);
    // Ends a running search without OnStop.
    void Stop();
    // The number after the last ':' of the last reported first status line, in pawns.
    double LastValue() const;

    bool IsLegal(const TSchachbrett& board, const TZug& zug);
    bool IsMate(const TSchachbrett& board, const TZug& zug);
    std::uint8_t SuggestMove(const TSchachbrett& board, const TZug& zug, std::uint8_t square);

    bool Searching() const { return running_.load(); }
    std::uint8_t Status() const { return status_.load(); }
    int Depth() const { return depth_; }
    std::uint64_t Nodes() const { return nodes_; }
    const TZug& Zug() const { return zug_; }
    const std::vector<std::string>& StatusLines() const { return lines_; }

private:
    struct TLine {
        std::array<TMoveEntry, MaxPly + 1> Moves{};
        int Length = 0;
    };

    // Claims the component for one operation; false while another one runs.
    bool begin();
    void end();
    void load(const TSchachbrett& board, const TZug& zug);

    // Search driver and its status texts (search_driver.cpp).
    void runDriver(int depth);
    bool searchFirstRootMove(std::int32_t window);
    void searchOtherRootMoves();
    std::int32_t searchRootMove(int index, std::int32_t alpha, std::int32_t beta);
    void adoptRootMove(int index, std::int32_t value);
    void finishDriver();
    void writeDepthAndValue(std::int32_t value);
    void trace();
    std::string principalVariationText() const;

    // Node search (node_search.cpp).
    std::int32_t searchNode(std::int32_t alpha, std::int32_t beta, int depth);
    void updateLine(const TMoveEntry& move);
    void reportOverflow();

    // After the search (minimax.cpp).
    void avoidRepeat();
    void report();
    void copyBestMove(const TMoveEntry& move);

    std::unique_ptr<TSearchBoard> sb_;
    std::unique_ptr<TSearchBoard> legality_;  // IsLegal's own board, so it never disturbs a search
    TZug zug_{};
    std::vector<std::string> lines_{"", ""};
    std::string lastFirstLine_;
    std::mutex flagsMutex_;  // orders Stop against the start of a search
    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{true};
    std::atomic<bool> stopRequested_{false};
    std::atomic<std::uint8_t> status_{0};
    bool quiet_ = false;
    bool overflowReported_ = false;
    int depth_ = 4;
    int iterationDepth_ = 0;
    std::uint64_t nodes_ = 0;
    bool rootInCheck_ = false;
    std::int32_t rootValue_ = 0;

    std::array<TLine, MaxPly + 1> pvTable_{};
    TLine principal_{};
    std::array<std::array<TMoveEntry, 2>, MaxPly + 1> killers_{};

    TSchachbrett lastBoard_{};
    std::int32_t lastSide_ = 0;
    TMoveEntry lastBest_{};
    bool haveLast_ = false;
};

}  // namespace search
