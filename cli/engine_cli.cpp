/*
 * Maps a language code to the piece letters used in engine lines, and picks the first engine found
 * on the system when a command names none.
 */
#include "cli/engine_cli.h"

#include <stdexcept>
#include <vector>

#include "cli/command_table.h"
#include "engine/system_engines.h"

namespace cli {

TLineLetters LettersOfLanguage(const std::string& language) {
    if (language == "en") return TLineLetters::English;
    // Spanish and Italian share one letter set, so both codes map to the same value.
    if (language == "es" || language == "it") return TLineLetters::Spanish;
    throw UsageError("LANG is one of en, es, it");
}

std::filesystem::path DefaultEngine() {
    const std::vector<std::filesystem::path> engines = FindSystemEngines();
    if (engines.empty()) throw std::runtime_error("no engine found; name one with --engine PATH");
    return engines.front();
}

}  // namespace cli
