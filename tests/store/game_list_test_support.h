#pragma once
// Small PGN files and a game list over them for the game list tests.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/list/game_list.h"
#include "test_files.h"

inline std::string ReadWholeFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game with the given tags, LF line ends and no trailing line end.
inline std::string PgnGame(const std::string& white, const std::string& black = "B", int whiteElo = 0,
                           const std::string& event = "E") {
    std::string game = "[Event \"" + event + "\"]\n[White \"" + white + "\"]\n[Black \"" + black + "\"]\n";
    if (whiteElo) game += "[WhiteElo \"" + std::to_string(whiteElo) + "\"]\n";
    return game + "\n1. e4 e5 *";
}

// Games joined by one empty line, as a scanned file holds them.
inline std::string PgnFile(const std::vector<std::string>& games) {
    std::string file;
    for (const auto& game : games) file += (file.empty() ? "" : "\n\n") + game;
    return file;
}

struct OpenList {
    TempDir dir;
    std::string fileName;
    TGameList list;

    explicit OpenList(const std::string& content, const std::string& name = "games.pgn")
        : fileName(dir.Write(name, content)) {
        list.OpenFile(fileName);
    }

    std::string Text(std::int64_t entry) {
        std::int32_t id = -1;
        std::string text;
        list.GetGame(entry, id, text);
        return text;
    }

    std::vector<std::int32_t> Ids() const {
        std::vector<std::int32_t> ids;
        for (const auto& e : list.Index().Entries()) ids.push_back(e.GameID);
        return ids;
    }

    // The White of each row, in row order.
    std::vector<std::string> RowWhites() {
        std::vector<std::string> whites;
        for (std::int64_t row = 0; row < list.RowCount(); ++row) {
            list.LoadRowHeader(list.EntryOfRow(row));
            whites.push_back(list.Header().White);
        }
        return whites;
    }
};
