/*
 * Builds the header dialog's texts for Spanish, English and Italian as three aggregate-initialized
 * THeaderDialogTexts, and hands out one of them by the interface language's name. Each builder
 * lists its strings in the order the struct declares its fields, and an "&" marks the following
 * letter as the button's keyboard accelerator.
 */
#include "app/game/header_dialog_texts.h"

namespace {

THeaderDialogTexts Spanish() {
    // Position alone places each string: one text left out or swapped shifts every later field
    // onto the wrong label, and a short list leaves the trailing fields empty.
    return {"&Aceptar", "&Cancelar", "Guardar la partida",
            "Siete etiquetas", "Jugadores", "Aperturas", "Tiempo", "Miscelanea",
            "Evento", "Lugar", "Año", "Mes", "Día", "Resultado", "Ronda", "Blancas", "Negras",
            "Patrocinador", "Sección", "Etapa", "Tablero",
            "Título", "Tipo", "Rating Federación",
            "Apertura", "Variante", "Subvariante", "Código NIC",
            "Anotador", "Terminación", "Modo"};
}

THeaderDialogTexts English() {
    return {"&OK", "&Cancel", "Save the game",
            "Seven Tag Roster", "Players", "Opening", "Time", "Miscellaneous",
            "Event", "Site", "Year", "Month", "Day", "Result", "Round", "White", "Black",
            "Sponsor", "Section", "Stage", "Board",
            "Title", "Type", "Rating Federation",
            "Opening", "Variant", "SubVariation", "NIC code",
            "Annotator", "Termination", "Mode"};
}

THeaderDialogTexts Italian() {
    return {"&OK", "&Cancella", "Salva la partita",
            "Sette etichette", "Giocatori", "Apertura", "Tempo", "Miscellanea",
            "Evento", "Sede", "Anno", "Mese", "Giorno", "Risultato", "Turno", "Bianco", "Nero",
            "Sponsor", "Sezione", "Fase", "Scacchiera",
            "Titolo", "Tipo", "Rating Federazione",
            "Apertura", "Variante", "Sottovariante", "Codice NIC",
            "Commentatore", "Conclusione", "Modo"};
}

}  // namespace

const THeaderDialogTexts& HeaderDialogTexts(const QString& language) {
    // The three are built once, on the first call, and kept for the program's life, so the
    // returned reference stays valid.
    static const THeaderDialogTexts spanish = Spanish(), english = English(), italian = Italian();
    // The match is exact, so any other name, an empty one included, falls through to English.
    if (language == QStringLiteral("Castellano")) return spanish;
    if (language == QStringLiteral("Italiano")) return italian;
    return english;
}
