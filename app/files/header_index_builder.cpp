#include "app/files/header_index_builder.h"

#include "store/files/binary_file.h"
#include "store/find/header_index_cache.h"
#include "store/list/game_list.h"
#include "store/text/game_size_limit.h"
#include "store/text/text_trim.h"

void THeaderIndexBuilder::Begin(TGameList& list, const std::string& fileName) {
    fileName_ = fileName;
    identity_ = IdentityOf(fileName);
    next_ = 0;
    fromScan_ = true;
    std::optional<TCachedHeaders> cached = identity_ ? LoadCachedHeaders(fileName, *identity_, false) : std::nullopt;
    // The window searches the moves' facts too: a cache made without them is made afresh.
    cached_ = cached.has_value() && cached->index->MovesKnown();
    if (cached_) {
        index_ = std::move(cached->index);
        return;
    }
    index_ = std::make_shared<THeaderIndex>();
    list.SetOnGameScanned([this, &list](std::int64_t entry, std::string_view text) {
        index_->Reserve(list.Index().Entries().capacity());
        AddScanned(entry, text);
    });
}

// From the first game the scan could not hold on, the rest are read after it, which keeps
// the entries in file order.
void THeaderIndexBuilder::AddScanned(std::int64_t entry, std::string_view text) {
    if (!fromScan_ || entry != next_ || text.empty()) {
        fromScan_ = false;
        return;
    }
    index_->AddGame(TrimPadding(text));
    ++next_;
}

void THeaderIndexBuilder::Finish(TGameList& list, bool opened) {
    list.SetOnGameScanned(nullptr);
    if (!opened) {
        index_.reset();
        return;
    }
    // A cache that does not hold one record per entry is made afresh.
    if (cached_ && std::int64_t(index_->Size()) != list.EntryCount()) {
        index_ = std::make_shared<THeaderIndex>();
        cached_ = false;
    }
    if (cached_) return;
    AddTheRest(list);
    Cache(list);
}

// Only an index of the whole file, unchanged while it was read, is kept for the next time.
void THeaderIndexBuilder::Cache(TGameList& list) {
    if (!identity_ || list.ScanIncomplete() || IdentityOf(fileName_) != identity_) return;
    std::vector<TGameSpan> spans;
    // Only places in the file itself: a packed file's games lie in its unpacked copy.
    if (!list.IsRecordStore() && list.CurrentFileName() == fileName_) {
        spans.reserve(list.Index().Entries().size());
        for (const TGameEntry& entry : list.Index().Entries()) spans.push_back({entry.StartOffset(), entry.EndOffset()});
    }
    SaveCachedHeaders(fileName_, *identity_, *index_, spans);
}

// A PGN file's remaining games are read through a reader of their own: until the window
// hears that the scan ended, it may read games found so far through the list. A record
// store's list is the worker's alone until then.
void THeaderIndexBuilder::AddTheRest(TGameList& list) {
    const std::int64_t entries = list.EntryCount();
    // A scan cut short leaves the list fewer games than it handed over.
    if (std::int64_t(index_->Size()) > entries) index_ = std::make_shared<THeaderIndex>();
    if (std::int64_t(index_->Size()) == entries) return;
    if (list.IsRecordStore())
        AddFromStore(list, entries);
    else
        AddFromFile(list, entries);
}

void THeaderIndexBuilder::AddFromStore(TGameList& list, std::int64_t entries) {
    list.SetKeepOpen(true);
    std::string text;
    std::int32_t gameID = -1;
    for (std::int64_t entry = std::int64_t(index_->Size()); entry < entries; ++entry) {
        if (!list.IsLiveEntry(entry))
            index_->AddDeleted();
        else if (list.GetGame(entry, gameID, text))
            index_->AddGame(text);
        else
            index_->Add(TEventData{}, {});  // unreadable: never found by a name
    }
    list.SetKeepOpen(false);
}

void THeaderIndexBuilder::AddFromFile(TGameList& list, std::int64_t entries) {
    TBinaryFile file;
    const bool open = file.Open(list.CurrentFileName(), TBinaryFile::Mode::ReadOnly);
    const auto& index = list.Index().Entries();
    std::string text;
    for (std::int64_t entry = std::int64_t(index_->Size()); entry < entries; ++entry) {
        const TGameEntry& game = index[std::size_t(entry)];
        const std::int64_t length = game.EndOffset() - game.StartOffset();
        // A game too long to hold counts with an empty header, as the list shows it.
        text.resize(std::size_t(length > 0 && length <= GameSizeLimit ? length : 0));
        if (open && !text.empty() && file.ReadAllAt(game.StartOffset(), text.data(), std::int64_t(text.size())))
            index_->AddGame(TrimPadding(text));
        else
            index_->Add(TEventData{}, {});
    }
}
