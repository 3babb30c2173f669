// File-name rules, version check and text marking of TChessDatabase.
#include "store/records/chess_database.h"

#include <algorithm>
#include <filesystem>

#include "store/text/text_trim.h"

namespace {

constexpr unsigned char EscapeByte = 255;
constexpr unsigned char EscapedEscape = 5;
constexpr unsigned char EscapedZero = 6;

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string WithExtension(const std::string& fileName, const std::string& extension) {
    return std::filesystem::path(fileName).replace_extension(extension).string();
}

std::string ExtensionOf(const std::string& fileName) { return std::filesystem::path(fileName).extension().string(); }

}  // namespace

std::string MarkGameText(const std::string& text) {
    if (text.find('\0') == std::string::npos) return char(TChessDatabase::PlainMarker) + text;
    std::string marked(1, char(TChessDatabase::EscapedMarker));
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == EscapeByte || byte == 0) {
            marked += char(EscapeByte);
            marked += char(byte == 0 ? EscapedZero : EscapedEscape);
        } else {
            marked += c;
        }
    }
    return marked;
}

std::string UnmarkGameText(const std::string& content) {
    if (content.empty()) return content;
    const auto marker = static_cast<unsigned char>(content[0]);
    if (marker == TChessDatabase::PlainMarker) return content.substr(1);
    if (marker != TChessDatabase::EscapedMarker) return content;
    std::string text;
    text.reserve(content.size());
    for (std::size_t i = 1; i < content.size(); ++i) {
        const auto byte = static_cast<unsigned char>(content[i]);
        if (byte != EscapeByte || i + 1 == content.size()) {
            text += content[i];
            continue;
        }
        ++i;
        text += static_cast<unsigned char>(content[i]) == EscapedEscape ? char(EscapeByte) : '\0';
    }
    return text;
}

void TChessDatabase::SetMainFileExt(const std::string& extension) {
    mainFileExt_ = !extension.empty() && extension[0] != '.' ? "." + extension : extension;
}

bool TChessDatabase::IsCompatible(const std::string& dataFile) const {
    // A new store takes the main extension too: one made under another name could never
    // be opened again, and the games put into it would be out of reach.
    // The index is made from the data file alone: one cut short or of garbage is rebuilt
    // when the store opens, like any other damaged index.
    return Lowered(ExtensionOf(dataFile)) == Lowered(mainFileExt_);
}

bool TChessDatabase::OpenStore(const std::string& dataFile) {
    const std::string indexExtension = mainFileExt_ + "idx";
    const std::string lockExtension = mainFileExt_ + "tmp";
    const std::string dataExtension = Lowered(ExtensionOf(dataFile));
    if (Busy() || dataFile.empty() || !IsCompatible(dataFile)) return false;
    if (Lowered(indexExtension) == Lowered(lockExtension) || Lowered(indexExtension) == dataExtension ||
        Lowered(lockExtension) == dataExtension)
        return false;
    return OpenFiles(dataFile, WithExtension(dataFile, indexExtension), WithExtension(dataFile, lockExtension));
}

bool TChessDatabase::ReadGame(std::int64_t recordNumber, std::string& text, bool& deleted) {
    std::string content;
    deleted = false;
    if (!ReadRecord(recordNumber, content, deleted)) return false;
    // A deleted record's content is dead bytes, not a game.
    text = deleted ? std::string() : UnmarkGameText(content);
    return true;
}

bool TChessDatabase::AppendGameText(const std::string& text, std::int64_t& recordNumber) {
    return AppendRecord(MarkGameText(std::string(TrimBlanks(text))), recordNumber);
}

bool TChessDatabase::ReplaceGameText(std::int64_t recordNumber, const std::string& text) {
    return ReplaceRecord(recordNumber, MarkGameText(std::string(TrimBlanks(text))));
}

bool TChessDatabase::DeleteGameRecord(std::int64_t recordNumber) { return DeleteRecord(recordNumber); }
