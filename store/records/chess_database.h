#pragma once
// TChessDatabase: the record store the game list uses for every file that is not held as
// PGN text. It adds the file-name rules, the version check of the index and the marker
// byte in front of each game's text (1: plain, 129: escaped because it holds zero bytes).

#include <cstdint>
#include <string>

#include "store/records/record_store.h"

class TChessDatabase : public TCustomDatabase {
public:
    static constexpr std::int64_t StoreVersion = 9876543210;
    static constexpr char PlainMarker = 1;
    static constexpr unsigned char EscapedMarker = 129;

    TChessDatabase() { CheckTimeLimit = 30; }

    const std::string& mainFileExt() const { return mainFileExt_; }
    void SetMainFileExt(const std::string& extension);

    // Whether an existing data file may be opened as a store with the current extension.
    bool IsCompatible(const std::string& dataFile) const;
    bool OpenStore(const std::string& dataFile);

    bool ReadGame(std::int64_t recordNumber, std::string& text, bool& deleted);
    bool AppendGameText(const std::string& text, std::int64_t& recordNumber);
    bool ReplaceGameText(std::int64_t recordNumber, const std::string& text);
    bool DeleteGameRecord(std::int64_t recordNumber);

protected:
    std::int64_t VersionValue() const override { return StoreVersion; }

private:
    std::string mainFileExt_ = ".ccf";
};

// The record content for a text: its marker byte, then the text, escaped when needed.
std::string MarkGameText(const std::string& text);
// The text of a record's content: marker removed, unescaped when marked 129. Content
// with another first byte is returned unchanged.
std::string UnmarkGameText(const std::string& content);
