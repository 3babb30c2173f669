#include "classify/openings/nic_names.h"

namespace {

struct TNicName {
    std::string_view English, Spanish, Italian;
};

// The names players of each language use in books and magazines.
constexpr TNicName Names[] = {
    {"1.e4 and 1... Open and Semi-open games", "1.e4: partidas abiertas y semiabiertas", "1.e4: partite aperte e semiaperte"},
    {"Alekhine Defence", "Defensa Alekhine", "Difesa Alekhine"},
    {"Benoni", "Defensa Benoni", "Difesa Benoni"},
    {"Bogo-Indian Defence", "Defensa Bogo-india", "Difesa Bogo-indiana"},
    {"Budapest Gambit", "Gambito Budapest", "Gambetto di Budapest"},
    {"Caro-Kann Defence", "Defensa Caro-Kann", "Difesa Caro-Kann"},
    {"Catalan", "Apertura Catalana", "Apertura Catalana"},
    {"Dutch Defence", "Defensa Holandesa", "Difesa Olandese"},
    {"English Opening", "Apertura Inglesa", "Apertura Inglese"},
    {"French Defence", "Defensa Francesa", "Difesa Francese"},
    {"Gruenfeld Indian", "Defensa Grünfeld", "Difesa Grünfeld"},
    {"Italian Game", "Partida Italiana", "Partita Italiana"},
    {"King's Gambit", "Gambito de Rey", "Gambetto di Re"},
    {"King's Indian Defence", "Defensa India de Rey", "Difesa Est-indiana"},
    {"King's Pawn Openings", "Aperturas de peón de rey", "Aperture di pedone di re"},
    {"Nimzo-Indian Defence", "Defensa Nimzo-india", "Difesa Nimzo-indiana"},
    {"Old Indian Defence", "Defensa India Antigua", "Difesa Vecchia Indiana"},
    {"Philidor Defence", "Defensa Philidor", "Difesa Philidor"},
    {"Pirc-Ufimtsev Defence", "Defensa Pirc-Ufimtsev", "Difesa Pirc-Ufimtsev"},
    {"Queen's Gambit", "Gambito de Dama", "Gambetto di Donna"},
    {"Queen's Indian Defence", "Defensa India de Dama", "Difesa Ovest-indiana"},
    {"Queen's Pawn Openings", "Aperturas de peón de dama", "Aperture di pedone di donna"},
    {"Reti Opening", "Apertura Réti", "Apertura Réti"},
    {"Russian Game", "Defensa Petrov", "Difesa Russa"},
    {"Ruy Lopez", "Apertura Española", "Partita Spagnola"},
    {"Scandinavian Defence", "Defensa Escandinava", "Difesa Scandinava"},
    {"Scotch Opening", "Apertura Escocesa", "Partita Scozzese"},
    {"Sicilian Defence", "Defensa Siciliana", "Difesa Siciliana"},
    {"Slav Defence", "Defensa Eslava", "Difesa Slava"},
    {"Two Knights Defence", "Defensa de los dos caballos", "Difesa dei due cavalli"},
    {"Vienna Opening", "Apertura Vienesa", "Partita Viennese"},
    {"Volga Gambit", "Gambito del Volga", "Gambetto del Volga"},
};

}  // namespace

std::string_view NicOpeningName(std::string_view english, std::string_view language) {
    const bool spanish = language == "Castellano", italian = language == "Italiano";
    if (!spanish && !italian) return english;
    for (const TNicName& name : Names)
        if (name.English == english) return spanish ? name.Spanish : name.Italian;
    return english;
}
