#pragma once
// Header records filled from tag lines, and tag sections split into lines, for the tests
// of reading and writing tags.

#include <sstream>
#include <string>
#include <vector>

#include "store/tags/event_data.h"

// A record with its own list of other tags, filled line by line.
struct Header {
    std::vector<std::string> otherTags;
    TEventData data;
    Header() { data.OtherTags = &otherTags; }
    Header(const Header&) = delete;  // a copy would share the list of the original

    Header& Read(const std::string& line) {
        ParseTagLine(data, line);
        return *this;
    }
};

// One tag line read into a record without a list of other tags.
inline TEventData ReadOne(const std::string& line) {
    TEventData data;
    ParseTagLine(data, line);
    return data;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Reads a written tag section back, as the game reader does.
inline void ReadBack(const std::string& section, Header& header) {
    for (const std::string& line : Lines(section))
        if (!line.empty() && line[0] == '[') header.Read(line);
}
