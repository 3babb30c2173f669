#pragma once
// Spanish opening and variation names made from the English ones with the project's
// translation table (classify/openings/eco_names_es.txt).

#include <map>
#include <set>
#include <string>
#include <vector>

class TSpanishNames {
public:
    // Reads the table; throws std::runtime_error naming a line it cannot read.
    explicit TSpanishNames(const std::string& tableFile);

    std::string Opening(const std::string& english) const;    // capitalised
    std::string Variation(const std::string& english) const;

private:
    std::string translate(const std::string& english) const;
    std::string translatePart(const std::string& part) const;
    std::string translateWords(const std::vector<std::string>& words) const;
    std::string agreeWith(const std::string& head, const std::string& words) const;

    std::map<std::string, std::string> names_;  // keys in lower case
    std::map<std::string, std::string> heads_;
    std::map<std::string, std::string> words_;
    std::set<std::string> afterHead_;  // words that may follow the head noun
    std::set<std::string> masculineHeads_;  // Spanish head nouns that are masculine
    std::map<std::string, std::string> masculineOf_, feminineOf_;  // adjective forms
    std::size_t longestWordEntry_ = 1;  // in words
};

// SAN piece letters of a move text in Spanish: K Q R B N become R D T A C.
std::string SpanishPieceLetters(const std::string& moves);
