#pragma once
// The file that merging and a sorted copy write into. A PGN file gets the games at its
// end through the background appender; any other name is a record store, as the game
// list opens it, and gets them through the store's own append, so that its index holds
// every one (text behind the index's back would be cut off at the store's next open).

#include <cstdint>
#include <memory>
#include <string>

#include "classify/output/file_tool_report.h"
#include "store/records/chess_database.h"

class TToolTarget {
public:
    TToolTarget();
    ~TToolTarget();

    // Opens a record store (made when missing) and keeps it for the run; false with the
    // reason in report.Error when it cannot be had.
    bool Open(const std::string& fileName, TFileToolReport& report);
    // Writes or queues one game, counted in the report (a game a record store refuses
    // as not written). False when the store could not be written: the run stops there,
    // report.Error saying why.
    bool Add(const std::string& gameText, std::int64_t number, TFileToolReport& report);

private:
    std::string fileName_;
    std::unique_ptr<TChessDatabase> store_;  // only for a record store
};
