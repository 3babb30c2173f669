// The opening of every game of a file: ECO and NIC codes and names.
#include <iostream>

#include "classify/openings/opening_lookup.h"
#include "cli/command_table.h"
#include "cli/game_file.h"

namespace {

// "eco FILE [--lang es|en]": the interface language the look-up would run under.
std::string languageOf(const cli::Args& args) {
    if (args.size() == 1) return "English";
    if (args.size() == 3 && args[1] == "--lang" && (args[2] == "es" || args[2] == "en"))
        return args[2] == "es" ? "Castellano" : "English";
    throw cli::UsageError("eco takes one PGN file and optionally --lang es or --lang en");
}

int runEco(const cli::Args& args) {
    if (args.empty()) throw cli::UsageError("eco takes one PGN file");
    TfEco eco;
    TfNic nic;
    eco.Language = languageOf(args);
    nic.Language = eco.Language;
    // One reading and one walk per game serve both look-ups.
    TNotation& notation = eco.Notacion;
    cli::ForEachGame(args[0], notation, [&](std::int64_t number, int result) {
        if (result != 0) std::cerr << "game " << number << ": " << notation.ReadErrorText() << '\n';
        ClassifyEcoAndNic(notation, eco, nic);
        const TEcoResult& e = eco.Result;
        const TNicResult& n = nic.Result;
        std::cout << number << '\t' << e.Code << '\t' << e.Opening << '\t' << e.Variation << '\t' << n.Code << '\t'
                  << n.Opening << '\n';
    });
    return 0;
}

const cli::CommandRegistration eco(
    "eco", {"eco FILE [--lang es|en]",
            "the opening of every game: number, ECO code, opening, variation, NIC code, NIC opening (tab-separated)",
            runEco});

}  // namespace
