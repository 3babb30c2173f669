#pragma once
// What the game list reports beside a result, as plain data: each front end words it in
// its own language (veltrano-cli in English, the window in the interface language).

#include <string>

enum class TStoreMessageKind {
    IndexRebuilt,       // a record store's index is found damaged and made again
    StoreUnreadable,    // a record store (fileName) cannot be read
    LeftOverKept,       // a completed change's backup or append marker (fileName) stays
};

// What was already done to the file when its leftover could not be removed.
enum class TDoneChange { GameAppended, FileAsItWas, ChangeDone };

struct TStoreMessage {
    TStoreMessageKind kind = TStoreMessageKind::IndexRebuilt;
    std::string fileName;
    // LeftOverKept only.
    TDoneChange done = TDoneChange::ChangeDone;
    std::string reason;     // why removing it failed
    bool marked = false;    // marked as done, so that recovery only removes it
    std::string markError;  // why it could not be marked
};

// "NAME could not be removed (REASON); ..." of a LeftOverKept message.
std::string LeftOverNotice(const TStoreMessage& message);

// The message in English, as veltrano-cli prints it.
std::string StoreMessageText(const TStoreMessage& message);
