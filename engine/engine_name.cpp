#include "engine/engine_name.h"

namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// The text after the leading word, or nothing when the line does not start with it.
std::optional<std::string_view> after(std::string_view line, std::string_view word) {
    line = trimmed(line);
    if (!line.starts_with(word) || (line.size() > word.size() && line[word.size()] != ' ' && line[word.size()] != '\t'))
        return std::nullopt;
    return trimmed(line.substr(word.size()));
}

}  // namespace

std::optional<std::string> EngineNameInLine(std::string_view line) {
    if (const auto id = after(line, "id"))
        if (const auto name = after(*id, "name"); name && !name->empty()) return std::string(*name);
    if (const auto features = after(line, "feature")) {
        // The value is quoted and may hold blanks; other features share the line.
        constexpr std::string_view key = "myname=\"";
        for (std::size_t at = features->find(key); at != std::string_view::npos; at = features->find(key, at + 1)) {
            if (at > 0 && (*features)[at - 1] != ' ') continue;
            const std::size_t start = at + key.size();
            const std::size_t end = features->find('"', start);
            if (end == std::string_view::npos) return std::nullopt;
            const std::string_view name = trimmed(features->substr(start, end - start));
            return name.empty() ? std::nullopt : std::optional<std::string>(name);
        }
    }
    return std::nullopt;
}
