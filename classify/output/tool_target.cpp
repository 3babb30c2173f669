#include "classify/output/tool_target.h"

#include "classify/output/game_append.h"
#include "store/index/pgn_index.h"
#include "store/text/single_game.h"

TToolTarget::TToolTarget() = default;
TToolTarget::~TToolTarget() = default;

bool TToolTarget::Open(const std::string& fileName, TFileToolReport& report) {
    fileName_ = fileName;
    if (HasPGNExtension(fileName)) return true;
    store_ = std::make_unique<TChessDatabase>();
    if (store_->OpenStore(fileName)) {
        store_->SetKeepOpen(true);
        return true;
    }
    const std::string why = store_->LastErrorText();
    report.Error = "cannot open " + fileName + " as a record store: " +
                   (why.empty() ? "a record store's name ends in " + store_->mainFileExt() +
                                      " and a PGN file's in .pgn, or the file is damaged"
                                : why);
    store_.reset();
    return false;
}

bool TToolTarget::Add(const std::string& gameText, std::int64_t number, TFileToolReport& report) {
    ++report.Written;
    report.AddAppend(fileName_);
    if (!store_) {
        QueueGameAppend(fileName_, gameText);
        return true;
    }
    // The store takes one game per record, as every write of the game list gives it.
    std::string game, why;
    if (!PrepareSingleGame(gameText, game, why)) {
        report.AddUnwritten(fileName_, 1, "game " + std::to_string(number) + ": " + why);
        return true;
    }
    std::int64_t record = -1;
    if (store_->AppendGameText(game, record)) return true;
    report.AddUnwritten(fileName_, 1, store_->LastErrorText());
    report.Error = "the record store " + fileName_ + " could not be written: " + store_->LastErrorText();
    return false;
}
