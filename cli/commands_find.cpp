// Finding games by their headers: the criteria from the options, the header index from
// the user's cache or built while the file is read (and cached), the matching games
// printed as rows, counted or as their texts.
#include <algorithm>
#include <charconv>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_table.h"
#include "cli/position_index_file.h"
#include "positions/build/position_match.h"
#include "cli/game_file.h"
#include "cli/row_line.h"
#include "store/cache/file_identity.h"
#include "store/files/binary_file.h"
#include "store/find/find_criteria.h"
#include "store/find/header_index.h"
#include "store/find/header_index_cache.h"
#include "store/list/game_list.h"
#include "store/text/game_size_limit.h"
#include "store/text/text_trim.h"

namespace {

enum class TFindOutput { Rows, Count, Pgn };

struct TFindRequest {
    TFindCriteria criteria;
    TFindOutput output = TFindOutput::Rows;
    bool colourGiven = false;
    // A position to reach (from --fen and --moves), and how closely.
    std::string fen, moves;
    bool positionGiven = false, kindGiven = false, headerGiven = false;
    positions::TPositionKind kind = positions::TPositionKind::Exact;
};

// One option of the command: its name, whether it takes a value, and what it sets. New
// kinds of search add their rows here.
struct TFindOption {
    std::string_view name;
    bool takesValue;
    std::function<void(TFindRequest& request, const std::string& value)> apply;
};

void Check(const std::string& why) {
    if (!why.empty()) throw cli::UsageError(why);
}

int Bounded(const std::string& text, const std::string& what, int limit) {
    const long long value = cli::parseNumber(text, what);
    if (value < 0 || value > limit)
        throw cli::UsageError(what + " " + text + " is not between 0 and " + std::to_string(limit));
    return int(value);
}

TFindOption Text(std::string_view name, std::string TFindCriteria::*field) {
    return {name, true, [field](TFindRequest& r, const std::string& value) { r.criteria.*field = value; }};
}

TFindOption Output(std::string_view name, TFindOutput output) {
    return {name, false, [output](TFindRequest& r, const std::string&) {
                if (r.output != TFindOutput::Rows) throw cli::UsageError("--count and --pgn exclude each other");
                r.output = output;
            }};
}

const std::vector<TFindOption>& FindOptions() {
    static const std::vector<TFindOption> options = {
        Text("--white", &TFindCriteria::White),
        Text("--black", &TFindCriteria::Black),
        Text("--player", &TFindCriteria::Player),
        {"--colour", true, [](TFindRequest& r, const std::string& value) {
             if (value != "white" && value != "black") throw cli::UsageError("--colour is white or black");
             r.criteria.PlayerColour = value == "white" ? TPlayerColour::White : TPlayerColour::Black;
             r.colourGiven = true;
         }},
        Text("--event", &TFindCriteria::Event),
        Text("--site", &TFindCriteria::Site),
        Text("--annotator", &TFindCriteria::Annotator),
        Text("--round", &TFindCriteria::Round),
        {"--date-from", true, [](TFindRequest& r, const std::string& v) { Check(ParseFindDate(v, r.criteria.DateFrom)); }},
        {"--date-to", true, [](TFindRequest& r, const std::string& v) { Check(ParseFindDate(v, r.criteria.DateTo)); }},
        {"--result", true, [](TFindRequest& r, const std::string& v) { Check(ParseResults(v, r.criteria.Results)); }},
        {"--eco", true, [](TFindRequest& r, const std::string& v) {
             Check(ParseEcoRange(v, r.criteria.EcoFrom, r.criteria.EcoTo));
         }},
        // Each player's Elo, both of them within the bound.
        {"--elo-min", true, [](TFindRequest& r, const std::string& v) {
             r.criteria.WhiteElo.min = r.criteria.BlackElo.min = Bounded(v, "the Elo", FindEloLimit);
         }},
        {"--elo-max", true, [](TFindRequest& r, const std::string& v) {
             r.criteria.WhiteElo.max = r.criteria.BlackElo.max = Bounded(v, "the Elo", FindEloLimit);
         }},
        {"--avg-elo-min", true, [](TFindRequest& r, const std::string& v) {
             r.criteria.AverageElo.min = Bounded(v, "the average Elo", FindEloLimit);
         }},
        {"--moves-min", true, [](TFindRequest& r, const std::string& v) {
             r.criteria.Moves.min = Bounded(v, "the number of moves", FindMovesLimit);
         }},
        {"--moves-max", true, [](TFindRequest& r, const std::string& v) {
             r.criteria.Moves.max = Bounded(v, "the number of moves", FindMovesLimit);
         }},
        {"--exact", false, [](TFindRequest& r, const std::string&) { r.criteria.Exact = true; }},
        {"--ignore-accents", false, [](TFindRequest& r, const std::string&) { r.criteria.IgnoreAccents = true; }},
        {"--fen", true, [](TFindRequest& r, const std::string& v) { r.fen = v, r.positionGiven = true; }},
        {"--moves", true, [](TFindRequest& r, const std::string& v) { r.moves = v, r.positionGiven = true; }},
        {"--kind", true, [](TFindRequest& r, const std::string& v) {
             if (v == "exact") r.kind = positions::TPositionKind::Exact;
             else if (v == "material") r.kind = positions::TPositionKind::Material;
             else if (v == "pawns") r.kind = positions::TPositionKind::Pawns;
             else throw cli::UsageError("--kind is exact, material or pawns");
             r.kindGiven = true;
         }},
        Output("--count", TFindOutput::Count),
        Output("--pgn", TFindOutput::Pgn),
    };
    return options;
}

TFindRequest ParseFindArguments(const cli::Args& args) {
    if (args.empty() || args[0].starts_with("--")) throw cli::UsageError("find takes a FILE first");
    TFindRequest request;
    std::set<std::string_view> given;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto& options = FindOptions();
        const auto option = std::find_if(options.begin(), options.end(), [&](const TFindOption& o) { return o.name == args[i]; });
        if (option == options.end()) throw cli::UsageError("unknown option \"" + args[i] + "\"");
        if (!given.insert(option->name).second) throw cli::UsageError(args[i] + " is given twice");
        if (option->takesValue && i + 1 == args.size()) throw cli::UsageError(args[i] + " needs a value");
        option->apply(request, option->takesValue ? args[++i] : std::string());
        static const std::set<std::string_view> notHeader = {"--fen", "--moves", "--kind", "--count", "--pgn"};
        request.headerGiven = request.headerGiven || !notHeader.count(option->name);
    }
    if (request.kindGiven && !request.positionGiven) throw cli::UsageError("--kind goes with --fen or --moves");
    if (request.colourGiven && request.criteria.Player.empty()) throw cli::UsageError("--colour goes with --player");
    Check(FindCriteriaError(request.criteria));
    return request;
}

// The found games' rows and texts: through the opened list, or, with a cached index of a
// PGN file, straight from the file at the games' cached places without a scan.
class TFoundGames {
public:
    virtual ~TFoundGames() = default;
    // The row's fields, valid until the next call.
    virtual cli::TRowLine Row(std::int64_t entry) = 0;
    // False with the reason when the game cannot be read.
    virtual bool Text(std::int64_t entry, std::string& text, std::string& why) = 0;
};

class TListGames : public TFoundGames {
public:
    explicit TListGames(TGameList& list) : list_(list) { list_.SetKeepOpen(true); }
    ~TListGames() override { list_.SetKeepOpen(false); }
    cli::TRowLine Row(std::int64_t entry) override {
        list_.LoadRowTags(entry, tags_);
        return cli::RowLineOf(list_.Header());
    }
    bool Text(std::int64_t entry, std::string& text, std::string& why) override {
        std::int32_t gameID = -1;
        if (list_.GetGame(entry, gameID, text)) return true;
        why = list_.ReadError();
        return false;
    }

private:
    TGameList& list_;
    std::vector<std::string_view> tags_ = cli::RowLineTags();
};

// A PGN file's games through its cache: the rows from the cached index, the games read
// as the list reads them (whole and trimmed, none beyond the size limit) at the cached
// places, which are loaded only for them.
class TCachedGames : public TFoundGames {
public:
    TCachedGames(const std::string& fileName, const THeaderIndex& index, std::vector<TGameSpan> spans)
        : index_(index), spans_(std::move(spans)) {
        if (!spans_.empty() && !file_.Open(fileName, TBinaryFile::Mode::ReadOnly))
            throw std::runtime_error("cannot read " + fileName + ": " + file_.ErrorText());
    }
    cli::TRowLine Row(std::int64_t entry) override {
        const THeaderIndex::TRow row = index_.RowFields(std::size_t(entry));
        return {row.white, row.black, row.event, row.site, row.result, row.year};
    }
    bool Text(std::int64_t entry, std::string& text, std::string& why) override {
        const TGameSpan& span = spans_[std::size_t(entry)];
        if (span.end - span.start > GameSizeLimit) {
            why = OversizedGameText;
            return false;
        }
        if (!Read(span.start, span.end - span.start)) {
            why = "the game could not be read";
            return false;
        }
        text = TrimPadding(bytes_);
        return !text.empty() || (why.clear(), false);
    }

private:
    bool Read(std::int64_t at, std::int64_t length) {
        bytes_.resize(std::size_t(length));
        return file_.ReadAllAt(at, bytes_.data(), length);
    }

    const THeaderIndex& index_;
    TBinaryFile file_;
    std::vector<TGameSpan> spans_;
    std::string bytes_;
};

// plies, when given, holds the ply at which each game reaches the position searched.
// The lines go into one buffer, written out whenever it fills.
void PrintRows(TFoundGames& games, const std::vector<std::int64_t>& found, const std::vector<std::uint16_t>& plies = {}) {
    constexpr std::size_t PlyBytes = 16;  // "\tply " and five digits
    std::string out(1 << 18, '\0');
    std::size_t used = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const cli::TRowLine row = games.Row(found[i]);
        const std::size_t bound = cli::RowLineBound(row) + PlyBytes;
        if (used + bound > out.size()) {
            std::cout.write(out.data(), std::streamsize(used));
            used = 0;
            if (bound > out.size()) out.resize(bound);
        }
        char* end = cli::WriteRowLine(found[i] + 1, row, out.data() + used);
        if (!plies.empty()) {
            end = std::copy_n("\tply ", 5, end - 1);
            end = std::to_chars(end, end + 5, plies[i]).ptr;
            *end++ = '\n';
        }
        used = std::size_t(end - out.data());
    }
    std::cout.write(out.data(), std::streamsize(used));
}

// Each game as it stands in the file, a blank line after it.
void PrintGames(TFoundGames& games, const std::vector<std::int64_t>& found) {
    std::string text, why;
    for (const std::int64_t entry : found) {
        if (!games.Text(entry, text, why))
            throw std::runtime_error("game " + std::to_string(entry + 1) + " cannot be read: " + why);
        std::cout << text << (text.ends_with('\n') ? "\n" : "\n\n");
    }
}

void Print(const TFindRequest& request, TFoundGames& games, const std::vector<std::int64_t>& found,
           const std::vector<std::uint16_t>& plies = {}) {
    if (request.output == TFindOutput::Count) std::cout << found.size() << '\n';
    else if (request.output == TFindOutput::Pgn) PrintGames(games, found);
    else PrintRows(games, found, plies);
}

// The index of the whole file, with the moves' facts only when the search asks about them
// (reading them costs more than the rest); cached when the file did not change while it
// was read, for the searches that follow.
std::unique_ptr<THeaderIndex> IndexWhileReading(TGameList& list, const std::string& fileName,
                                                const std::optional<TFileIdentity>& identity, bool readMoves) {
    auto index = std::make_unique<THeaderIndex>();
    cli::ForEachGameText(list, fileName, [&](std::int64_t entry, std::string_view text, cli::TEntryText state) {
        index->Reserve(list.Index().Entries().capacity());
        if (state == cli::TEntryText::Deleted) {
            index->AddDeleted();
        } else if (state == cli::TEntryText::Unread) {
            // Too long to hold: its header still counts, its moves do not.
            list.LoadRowTags(entry);
            index->Add(list.Header(), {});
        } else {
            index->AddGame(text, readMoves);
        }
    });
    if (identity && IdentityOf(fileName) == identity) {
        std::vector<TGameSpan> spans;
        // Only places in the file itself: a packed file's games lie in its unpacked copy.
        if (!list.IsRecordStore() && list.CurrentFileName() == fileName)
            for (const TGameEntry& entry : list.Index().Entries()) spans.push_back({entry.StartOffset(), entry.EndOffset()});
        SaveCachedHeaders(fileName, *identity, *index, spans);
    }
    return index;
}

// The games reaching the position with the ply they reach it at, in entry order: exactly
// from the position index, more loosely by replaying every game.
std::vector<std::pair<std::int64_t, std::uint16_t>> GamesReaching(const TFindRequest& request, const std::string& file) {
    const positions::TBoardPosition position = cli::PositionArgument(request.fen, request.moves);
    std::vector<std::pair<std::int64_t, std::uint16_t>> games;
    if (request.kind == positions::TPositionKind::Exact) {
        const auto indexed = cli::OpenPositionIndex(file);
        for (const positions::TGameAtPly& game : indexed->Index().Games(positions::PositionKey(position.board, position.state)))
            games.emplace_back(game.game, game.ply);
        return games;
    }
    const positions::TPositionMatch match(request.kind, position.board, position.state);
    TNotation game;
    game.LayoutOnLoad = false;
    game.OnlyTags = {"[FEN "};
    TGameList list;
    cli::ForEachGameText(list, file, [&](std::int64_t entry, std::string_view text, cli::TEntryText state) {
        if (state != cli::TEntryText::Read) return;
        game.LoadGame(text);
        if (const auto ply = match.FirstPly(game)) games.emplace_back(entry, *ply);
    });
    return games;
}

// The games reaching a position, and of them those whose headers match when header
// options are given too.
int RunPositionFind(const TFindRequest& request, const std::string& file) {
    auto reaching = GamesReaching(request, file);
    TGameList list;
    if (request.headerGiven) {
        THeaderIndex index;
        cli::ForEachGameText(list, file, [&](std::int64_t entry, std::string_view text, cli::TEntryText state) {
            if (state == cli::TEntryText::Deleted) return index.AddDeleted();
            if (state == cli::TEntryText::Unread) return list.LoadRowTags(entry), index.Add(list.Header(), {});
            index.AddGame(text, AsksAboutMoves(request.criteria));
        });
        const std::vector<std::int64_t> matching = index.Search(request.criteria);
        std::erase_if(reaching, [&](const auto& game) { return !std::binary_search(matching.begin(), matching.end(), game.first); });
    } else {
        cli::OpenGameListToRead(list, file);
    }
    std::vector<std::int64_t> found;
    std::vector<std::uint16_t> plies;
    for (const auto& [entry, ply] : reaching)
        if (entry < list.EntryCount() && list.IsLiveEntry(entry)) found.push_back(entry), plies.push_back(ply);
    TListGames games(list);
    Print(request, games, found, plies);
    return 0;
}

int RunFind(const cli::Args& args) {
    const TFindRequest request = ParseFindArguments(args);
    if (request.positionGiven) return RunPositionFind(request, args[0]);
    const std::string& fileName = args[0];
    const std::optional<TFileIdentity> identity = IdentityOf(fileName);
    const bool asksAboutMoves = AsksAboutMoves(request.criteria);
    TGameList list;
    const bool texts = request.output == TFindOutput::Pgn;
    std::optional<TCachedHeaders> cached = identity ? LoadCachedHeaders(fileName, *identity, texts, true) : std::nullopt;
    // A cache made by a search that did not read the moves cannot answer one that asks about them.
    if (cached && asksAboutMoves && !cached->index->MovesKnown()) cached.reset();
    // A PGN file's cache says where its games lie; a record store or a packed file is opened.
    if (cached && cached->placesKnown) {
        TCachedGames games(fileName, *cached->index, std::move(cached->spans));
        Print(request, games, cached->index->Search(request.criteria));
        return 0;
    }
    std::unique_ptr<THeaderIndex> index;
    if (cached) {
        cli::OpenGameListToRead(list, fileName);
        if (std::int64_t(cached->index->Size()) == list.EntryCount()) index = std::move(cached->index);
    }
    if (!index) index = IndexWhileReading(list, fileName, identity, asksAboutMoves);
    std::vector<std::int64_t> found = index->Search(request.criteria);
    // A store's deletion marks its index file first: a game gone since the cache was made is left out.
    if (list.IsRecordStore()) std::erase_if(found, [&](std::int64_t entry) { return !list.IsLiveEntry(entry); });
    TListGames games(list);
    Print(request, games, found);
    return 0;
}

const cli::CommandRegistration find("find", {"find FILE [--white S] [--black S] [--player S [--colour white|black]] "
    "[--event S] [--site S] [--annotator S] [--round S] [--date-from D] [--date-to D] [--result R[,R]] "
    "[--eco A..B] [--elo-min N] [--elo-max N] [--avg-elo-min N] [--moves-min N] [--moves-max N] [--exact] "
    "[--ignore-accents] [--fen FEN] [--moves \"e4 e5\"] [--kind exact|material|pawns] [--count | --pgn]",
    "list the games whose headers match every option given, as games does (texts: substrings in any case; "
    "D: YYYY[.MM[.DD]]; R: 1-0 0-1 1/2-1/2 *; --elo-min/--elo-max bound both players' Elo; moves: whole moves); "
    "with --fen or --moves only the games whose main line reaches that position (exactly, or with the same "
    "material or pawns), each with the ply it does at",
    RunFind});

}  // namespace
