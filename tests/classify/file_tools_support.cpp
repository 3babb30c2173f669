#include "tests/classify/file_tools_support.h"

#include <fstream>
#include <sstream>

#include "store/list/game_list.h"
#include "store/tags/event_data.h"

std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        if (item.is_regular_file()) files.push_back(std::filesystem::relative(item.path(), folder));
    std::sort(files.begin(), files.end());
    return files;
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> GamesOf(const std::string& file) {
    TGameList list;
    list.SetTreatAllAsPGN(true);
    list.BeforeCreatePGNFile = [](const std::string&, bool& create) { create = false; };
    std::vector<std::string> games;
    if (list.OpenFile(file) != TOpenResult::Opened) return games;
    std::string text;
    std::int32_t id = -1;
    for (std::int64_t entry = 0; entry < list.EntryCount(); ++entry) {
        list.GetGame(entry, id, text);
        games.push_back(text);
    }
    return games;
}

std::vector<std::string> TagValues(const std::string& file, const std::string& tag) {
    std::vector<std::string> values;
    for (const std::string& game : GamesOf(file)) {
        const std::size_t at = game.find("[" + tag + " \"");
        values.push_back(at == std::string::npos ? "" : TagValue(game.substr(at, game.find('\n', at) - at)));
    }
    return values;
}

std::string Game(const std::map<std::string, std::string>& tags, const std::string& movetext) {
    std::string text = "[Event \"" + (tags.contains("Event") ? tags.at("Event") : std::string("?")) + "\"]\n";
    for (const auto& [name, value] : tags)
        if (name != "Event") text += "[" + name + " \"" + value + "\"]\n";
    return text + "\n" + movetext + "\n\n";
}
