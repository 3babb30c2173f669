/*
 * Words a store message in English. The index and unreadable kinds get fixed texts. A kept
 * leftover joins what was already done to the file with why the leftover stayed and whether it
 * could be marked.
 */
#include "store/safety/store_message.h"

namespace {

const char* DoneText(TDoneChange done) {
    switch (done) {
    case TDoneChange::GameAppended: return "the game is appended";
    case TDoneChange::FileAsItWas: return "the file is as it was";
    // ChangeDone breaks out to the shared wording below, which also answers any value outside the
    // enum.
    case TDoneChange::ChangeDone: break;
    }
    return "the change is done";
}

}  // namespace

std::string LeftOverNotice(const TStoreMessage& message) {
    std::string notice = message.fileName + " could not be removed (" + message.reason + ")";
    // A marked leftover is only removed by recovery. An unmarked one would be taken for an
    // interrupted change and undone, so the text asks for removal by hand.
    notice += message.marked ? "; it is marked as done, so veltrano-cli recover only removes it"
                             : " nor marked as done (" + message.markError +
                                   "): remove it by hand, for veltrano-cli recover would undo the change";
    return notice;
}

std::string StoreMessageText(const TStoreMessage& message) {
    switch (message.kind) {
    case TStoreMessageKind::IndexRebuilt:
        return "Error in database. Index file will be recreated - it could take a longer while.";
    case TStoreMessageKind::StoreUnreadable: return "Serious error while reading file " + message.fileName;
    case TStoreMessageKind::LeftOverKept: break;
    }
    // For example: "the game is appended, but NAME could not be removed (REASON); it is marked as
    // done, ...".
    return std::string(DoneText(message.done)) + ", but " + LeftOverNotice(message);
}
