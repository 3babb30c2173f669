// Commands over the games of a file through the game list: list, read, append, insert,
// replace, delete, and recovery after an interrupted change.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <sys/uio.h>
#include <unistd.h>

#include "cli/command_table.h"
#include "cli/file_edit.h"
#include "cli/game_file.h"
#include "cli/row_line.h"
#include "notation/pgn/game_check.h"
#include "store/list/game_list.h"
#include "store/safety/backup_recovery.h"
#include "store/sort/sort_keys.h"
#include "store/tags/tag_section_reader.h"
#include "store/text/game_size_limit.h"
#include "store/text/single_game.h"

namespace {

// A device such as /dev/zero never ends.
constexpr auto GameFileLimit = std::size_t(GameSizeLimit);

std::string ReadAtMost(std::istream& in, const std::string& fileName) {
    std::string text;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(in.gcount()));
        if (text.size() > GameFileLimit) throw std::runtime_error(fileName + " is larger than 64 MB: it is no game");
    }
    if (in.bad()) throw std::runtime_error("cannot read " + fileName + ": " + std::strerror(errno));
    return text;
}

// The one game of the file, as it will be written; refused before any file is touched.
std::string ReadGameFile(const std::string& fileName) {
    std::string text;
    if (fileName == "-") {
        text = ReadAtMost(std::cin, "the standard input");
    } else {
        std::ifstream in(fileName, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + fileName + ": " + std::strerror(errno));
        text = ReadAtMost(in, fileName);
    }
    std::string game, why;
    if (!PrepareSingleGame(text, game, why)) throw std::runtime_error(fileName + ": " + why);
    // Checked before the target is opened, so that a refused text creates no file.
    if (!GameTextReads(game, why)) throw std::runtime_error("refused: " + why);
    return game;
}

std::int64_t RowArgument(const std::string& text, const TGameList& list) {
    const long long row = cli::parseNumber(text, "ROW");
    if (row < 1 || row > list.RowCount())
        throw cli::UsageError("ROW " + text + " is not between 1 and " + std::to_string(list.RowCount()));
    return row - 1;
}

// The lines of "games" (number, White, Black, Event/Site, year, Result) by entry, with
// their sort keys.
class TRowLines {
public:
    explicit TRowLines(TSortKey key) : key_(key), onlyTags_(RowTags(key)), tags_(onlyTags_) {}

    void AddScanned(std::int64_t entry, std::string_view text) {
        if (text.empty()) {
            late_.push_back(entry);  // too long to have been held: read when the file is open
            addPlaceholder();
            return;
        }
        ReadRowTags(text, true, header_, tags_);
        add(entry, header_);
    }

    void AddUnscanned(TGameList& list) {
        for (auto entry = std::int64_t(spans_.size()); entry < list.EntryCount(); ++entry) {
            late_.push_back(entry);
            addPlaceholder();
        }
        if (late_.empty()) return;
        // The late rows' lines go to the end of the buffer, their keys replace the placeholders.
        TSortKeyList lateKeys, keys;
        for (const std::int64_t entry : late_) {
            list.LoadRowTags(entry, onlyTags_);
            spans_[std::size_t(entry)] = appendLine(entry, list.Header());
            if (key_ != TSortKey::FileOrder) AddSortKey(lateKeys, list.Header(), key_);
        }
        if (key_ == TSortKey::FileOrder) return;
        std::size_t next = 0;
        for (std::size_t entry = 0; entry < keys_.Size(); ++entry) {
            const bool late = next < late_.size() && late_[next] == std::int64_t(entry);
            keys.AddFrom(late ? lateKeys : keys_, late ? next++ : entry);
        }
        keys_ = std::move(keys);
    }

    // Room for the games the file is expected to hold, so that the per-game records are
    // not copied over and over while they grow. Pages never filled cost nothing; an
    // estimate too large for the address space leaves the records to grow as they go.
    void ExpectGames(std::size_t count) {
        if (count <= spans_.capacity()) return;
        try {
            spans_.reserve(count);
            if (key_ != TSortKey::FileOrder) keys_.Reserve(count);
        } catch (const std::bad_alloc&) {
        }
    }

    TSortKeyList& Keys() { return keys_; }
    // Asks the memory early for an entry's span, or for its line once the span is there.
    void FetchSpan(std::int64_t entry) const {
        if (entry >= 0 && std::size_t(entry) < spans_.size()) __builtin_prefetch(&spans_[std::size_t(entry)]);
    }
    void FetchLine(std::int64_t entry) const {
        if (entry < 0 || std::size_t(entry) >= spans_.size()) return;
        const TSpan& span = spans_[std::size_t(entry)];
        if (span.chunk < chunks_.size()) __builtin_prefetch(chunks_[span.chunk].data() + span.offset);
    }
    std::string_view Line(std::int64_t entry) const {
        if (entry < 0 || std::size_t(entry) >= spans_.size()) return {};
        const TSpan& span = spans_[std::size_t(entry)];
        return std::string_view(chunks_[span.chunk]).substr(span.offset, span.length);
    }

private:
    // A line is kept whole in one chunk; a chunk never grows beyond its first buffer.
    struct TSpan {
        std::uint32_t chunk = 0, offset = 0, length = 0;
    };
    static constexpr std::size_t ChunkSize = 1 << 20;

    // The tags a line shows, and the key's.
    static std::vector<std::string_view> RowTags(TSortKey key) {
        std::vector<std::string_view> tags = cli::RowLineTags();
        if (key != TSortKey::FileOrder) tags.push_back(SortKeyTagPrefix(key));
        return tags;
    }

    void add(std::int64_t entry, const TEventData& header) {
        spans_.push_back(appendLine(entry, header));
        if (key_ != TSortKey::FileOrder) AddSortKey(keys_, header, key_);
    }
    void addPlaceholder() {
        spans_.push_back({});
        if (key_ != TSortKey::FileOrder) keys_.AddNone();
    }
    TSpan appendLine(std::int64_t entry, const TEventData& h) {
        // Written straight into the chunk, which never grows: the bound on the line's
        // length says whether it fits.
        const std::size_t bound = cli::RowLineBound(h);
        if (chunks_.empty() || chunks_.back().size() + bound > chunks_.back().capacity()) {
            chunks_.emplace_back();
            chunks_.back().reserve(std::max(ChunkSize, bound));
        }
        std::string& chunk = chunks_.back();
        const std::size_t start = chunk.size();
        chunk.resize(start + bound);
        const char* out = cli::WriteRowLine(entry + 1, h, chunk.data() + start);
        chunk.resize(std::size_t(out - chunk.data()));
        return {std::uint32_t(chunks_.size() - 1), std::uint32_t(start), std::uint32_t(chunk.size() - start)};
    }

    TSortKey key_;
    std::vector<std::string_view> onlyTags_;
    TTagSelection tags_;  // the same tags, read without resetting the others
    TEventData header_;
    std::vector<std::string> chunks_;
    std::vector<TSpan> spans_;
    std::vector<std::int64_t> late_;
    TSortKeyList keys_;
};

// All of the parts written, however many calls that takes.
void WriteAll(std::vector<iovec>& parts) {
    iovec* next = parts.data();
    iovec* const end = parts.data() + parts.size();
    while (next != end) {
        const ssize_t written = ::writev(STDOUT_FILENO, next, int(std::min<std::ptrdiff_t>(end - next, IOV_MAX)));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) throw std::runtime_error(std::string("cannot write the list: ") + std::strerror(errno));
        // Past the parts written whole, then into the one written in part.
        auto done = std::size_t(written);
        while (next != end && done >= next->iov_len) done -= (next++)->iov_len;
        if (done > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + done;
            next->iov_len -= done;
        }
    }
    parts.clear();
}

// The lines in the list's row order. A sorted order jumps around the buffer, so each
// line's span and text are asked for some rows ahead: the waits for memory overlap.
void PrintLines(const TGameList& list, const TRowLines& lines) {
    constexpr std::size_t Ahead = 8, Block = 4096;
    // The lines are handed to the system where they lie, a batch at a time, not copied
    // into one block first.
    std::cout.flush();
    std::vector<iovec> batch;
    batch.reserve(IOV_MAX);
    // The entries of a block of rows are looked up first, each independent of the others.
    std::vector<std::int64_t> entries;
    entries.reserve(Block);
    for (std::int64_t first = 0; first < list.RowCount(); first += std::int64_t(Block)) {
        entries.clear();
        for (std::int64_t row = first; row < std::min(first + std::int64_t(Block), list.RowCount()); ++row)
            entries.push_back(list.EntryOfRow(row));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i + 2 * Ahead < entries.size()) lines.FetchSpan(entries[i + 2 * Ahead]);
            if (i + Ahead < entries.size()) lines.FetchLine(entries[i + Ahead]);
            const std::string_view line = lines.Line(entries[i]);
            batch.push_back({const_cast<char*>(line.data()), line.size()});
            if (batch.size() == IOV_MAX) WriteAll(batch);
        }
    }
    WriteAll(batch);
}

int RunGames(const cli::Args& args) {
    if (args.size() != 1 && !(args.size() == 3 && args[1] == "--sort")) throw cli::UsageError("games takes FILE [--sort KEY]");
    TSortKey key = TSortKey::FileOrder;
    if (args.size() == 3 && !SortKeyFromName(args[2], key)) throw cli::UsageError("unknown sort key \"" + args[2] + "\"");
    // Each row's line is made once and kept in one buffer, and its key with it, then the
    // lines are printed in the sorted order. The games of a PGN file come from the scan
    // that opens it, so the file is read once; a game too long to be held, and every game
    // of a record store, is read afterwards.
    TRowLines rows(key);
    TGameList list;
    list.SetOnGameScanned([&rows, &list](std::int64_t entry, std::string_view text) {
        rows.ExpectGames(list.Index().Entries().capacity());
        rows.AddScanned(entry, text);
    });
    cli::OpenGameListToRead(list, args[0]);
    list.SetOnGameScanned(nullptr);
    rows.AddUnscanned(list);
    list.SortBy(key, std::move(rows.Keys()));
    PrintLines(list, rows);
    return 0;
}

int RunGet(const cli::Args& args) {
    if (args.size() != 2) throw cli::UsageError("get takes FILE and ROW");
    TGameList list;
    cli::OpenGameListToRead(list, args[0]);
    std::int32_t id = -1;
    std::string text;
    if (!list.GetGame(list.EntryOfRow(RowArgument(args[1], list)), id, text))
        throw std::runtime_error("game at row " + args[1] + " cannot be read (or is deleted)" +
                                 (list.ReadError().empty() ? "" : ": " + list.ReadError()));
    std::cout << text << '\n';
    return 0;
}

// Writes one game read from gameFile into fileName and prints its GameID; touched names
// the entries the write cuts at.
using TGameWrite = std::function<bool(TGameList& list, const std::string& text, std::int32_t& id)>;

int RunWrite(const std::string& fileName, const std::string& gameFile, bool mayCreate,
             const cli::TFileEdit::TTouched& touched, const TGameWrite& write) {
    const std::string text = ReadGameFile(gameFile);
    cli::TFileEdit edit(fileName, mayCreate);
    TGameList& list = edit.List();
    list.CheckGameText = GameTextReads;
    edit.Touching(touched);
    std::int32_t id = -1;
    if (!write(list, text, id)) throw std::runtime_error("refused: " + list.LastError());
    edit.Done();
    std::cout << "GameID " << id << '\n';
    return 0;
}

// A game added at the end follows the last one.
std::vector<std::int64_t> LastEntry(TGameList& list) {
    if (list.EntryCount() == 0) return {};
    return {list.EntryCount() - 1};
}

int RunAppend(const cli::Args& args) {
    if (args.size() != 2) throw cli::UsageError("append takes FILE and GAME.pgn");
    return RunWrite(args[0], args[1], true, LastEntry, [](TGameList& list, const std::string& text, std::int32_t& id) {
        return list.AppendGame(id, text);
    });
}

int RunInsert(const cli::Args& args) {
    if (args.size() != 3) throw cli::UsageError("insert takes FILE, ROW and GAME.pgn");
    const std::string rowText = args[1];
    const auto touched = [rowText](TGameList& list) {
        return std::vector<std::int64_t>{list.EntryOfRow(RowArgument(rowText, list))};
    };
    return RunWrite(args[0], args[2], false, touched, [rowText](TGameList& list, const std::string& text, std::int32_t& id) {
        return list.InsertGame(RowArgument(rowText, list), id, text);
    });
}

int RunReplace(const cli::Args& args) {
    if (args.size() != 3) throw cli::UsageError("replace takes FILE, GAMEID and GAME.pgn");
    const long long number = cli::parseNumber(args[1], "GAMEID");
    if (number < 0 || number > std::numeric_limits<std::int32_t>::max())
        throw cli::UsageError("GAMEID " + args[1] + " is not between 0 and " +
                              std::to_string(std::numeric_limits<std::int32_t>::max()));
    const auto gameID = static_cast<std::int32_t>(number);
    // An unknown GameID appends.
    const auto touched = [gameID](TGameList& list) {
        const std::int64_t entry = list.EntryOfGameID(gameID);
        return entry < 0 ? LastEntry(list) : std::vector<std::int64_t>{entry};
    };
    return RunWrite(args[0], args[2], false, touched, [gameID](TGameList& list, const std::string& text, std::int32_t& id) {
        id = gameID;
        return list.ReplaceGame(id, text);
    });
}

int RunDelete(const cli::Args& args) {
    if (args.size() < 2) throw cli::UsageError("delete takes FILE and one or more ROWs");
    cli::TFileEdit edit(args[0], false);
    TGameList& list = edit.List();
    std::vector<std::int64_t> rows;
    edit.Touching([&](TGameList& scanned) {
        rows.clear();
        std::vector<std::int64_t> entries;
        for (std::size_t i = 1; i < args.size(); ++i) {
            rows.push_back(RowArgument(args[i], scanned));
            entries.push_back(scanned.EntryOfRow(rows.back()));
        }
        return entries;
    });
    // A record store's go from the last row on, so that a failure names its row.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::int64_t deleted = 0;
    const bool done = list.DeleteGames(rows, deleted);
    if (done) edit.Done();
    if (deleted > 0 || done) std::cout << "deleted " << deleted << (deleted == 1 ? " game\n" : " games\n");
    // A deletion that might not last is reported as what it is.
    if (!list.LastError().empty()) {
        const std::int64_t row = rows[std::size_t(done ? deleted - 1 : deleted)];
        throw std::runtime_error((done ? "row " : "refused to delete row ") + std::to_string(row + 1) + ": " +
                                 list.LastError());
    }
    return 0;
}

int RunRecover(const cli::Args& args) {
    if (args.size() != 1) throw cli::UsageError("recover takes FILE");
    std::vector<TLeftOverBackup> restored;
    std::string error;
    const bool recovered = RecoverFile(args[0], restored, error);
    for (const auto& backup : restored) {
        if (backup.completed)
            std::cout << "removed " << backup.fileName << ": the change it was made for had been completed\n";
        else if (backup.cutAt >= 0)
            std::cout << "cut an interrupted append back to " << backup.cutAt << " bytes (" << backup.fileName << ")\n";
        else
            std::cout << "restored the games from game " << backup.gameNumber << " on from " << backup.fileName << '\n';
    }
    if (!recovered) throw std::runtime_error(error);
    if (restored.empty()) std::cout << "no backup of " << args[0] << " is left\n";
    return 0;
}

const cli::CommandRegistration games("games", {"games FILE [--sort KEY]",
    "list the games: number, White, Black, Event/Site, year, Result (KEY: file white black event annotator site "
    "result eco year whiteelo blackelo movecount)", RunGames});
const cli::CommandRegistration get("get", {"get FILE ROW", "print the game at list row ROW (from 1)", RunGet});
const cli::CommandRegistration append("append", {"append FILE GAME.pgn", "add the game at the end; prints its GameID", RunAppend});
const cli::CommandRegistration insert("insert", {"insert FILE ROW GAME.pgn", "put the game in front of row ROW (from 1); prints its GameID", RunInsert});
const cli::CommandRegistration replace("replace", {"replace FILE GAMEID GAME.pgn",
    "put the game in place of the game with this GameID (from 0, as listed by index --offsets); an unknown GameID appends", RunReplace});
const cli::CommandRegistration erase("delete", {"delete FILE ROW...", "delete the games at these rows (from 1)", RunDelete});
const cli::CommandRegistration recover("recover", {"recover FILE",
    "put back the games a change interrupted part-way left in a backup file", RunRecover});

}  // namespace
