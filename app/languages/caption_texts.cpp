// The caption table: each slot's text in Spanish, English and Italian. Slots without
// a target stay empty.
#include "app/languages/caption_texts.h"

namespace {

// Each row's place in the array is its slot number, and caption targets reach rows only by that
// number, so inserting or removing a row shifts every later slot onto the wrong targets. The same
// text can sit in several slots, for example "Guardar la partida" at 52 and 85, because each slot
// serves its own targets. Empty rows are value-initialized, so all three of their texts are empty.
// The slot with "Mas botones|" feeds the toolbar chevron's tool tip, where only the text before
// "|" is used. Rows past this list up to CaptionSlotCount would be empty as well.
constexpr TCaptionTexts Table[CaptionSlotCount] = {
    {"El fichero abierto es de solo lectura", "The open file is only reading", "Il file aperto è di sola lettura"},  // 0
    {"El fichero abierto es de lectura y escritura", "The open file is in reading and writing", "Il file aperto è di lettura e scrittura"},  // 1
    {"Abrir fichero", "Open file", "Apri il file"},  // 2
    {"El fichero que intenta abrir no existe", "The file that tries to open does not exist", "Il file che si tenta di aprire non esiste"},  // 3
    {"Compruebe que no ha eliminado el fichero o que la ruta existe", "Make sure that it has not eliminated the file or that the path there", "Controlla di non aver eliminato il file o che il percorso esista"},  // 4
    {"El fichero que intenta abrir no es un fichero de partidas", "The file that tries to open is not a file of chess games", "Il file che si tenta di aprire non è un file di partite"},  // 5
    {"Compruebe que se trata de un fichero Portable Game Notation", "Make sure that this is a file Portable Game Notation", "Verifica che si tratta di un file Portable Game Notation"},  // 6
    {"Notación", "Notation", "Notazione"},  // 7
    {"Partidas", "Games", "Partite"},  // 8
    {"Tablero", "Board", "Scacchiera"},  // 9
    {"¿Desea eliminar?", "Delete?", "Desideri eliminare?"},  // 10
    {"Crear fichero", "New file", "Crea file"},  // 11
    {"No se puede crear el fichero", "It cannot create the file", "Non è possibile creare il file"},  // 12
    {"No se puede crear el fichero, compruebe que el directorio no es de sólo lectura", "It cannot create the file, check that the directory is not only reading", "Impossibile creare il file, verifica che la directory non sia in sola lettura"},  // 13
    {"Se produjo un error al guardar la partida", "There was a mistake to save the game", "Si è verificato un errore durante il salvataggio della partita"},  // 14
    {"¿Desea eliminar la partida seleccionada?", "Do you want to remove the game selected?", "Desideri eliminare la partita selezionata?"},  // 15
    {"Error Fichero", "File error", "Errore nel file"},  // 16
    {"Error al guardar en Save", "Error", "Errore di salvataggio"},  // 17
    {"Actualizar Veltrano", "Check for updates", "Aggiorna Veltrano"},  // 18
    {" Está utilizando la última versión de Veltrano", "Is using the latest version of Veltrano", "Stai utilizzando l'ultima versione di Veltrano"},  // 19
    {"Compruebe periódicamente si existen actualizaciones", "Check regularly for updates", "Controlla periodicamente se esistono aggiornamenti"},  // 20
    {"Partida", "Game", "Partita"},  // 21
    {"Evento", "Event", "Evento"},  // 22
    {"Motor de análisis", "Analysis engine", "Motore di analisi"},  // 23
    {"Apertura", "Opening", "Apertura"},  // 24
    {"ECO y Apertura", "ECO and opening", "ECO e Apertura"},  // 25
    {"ECO, Apertura y Variante", "ECO, opening and variation", "ECO, Apertura e Variante"},  // 26
    {"Eventos", "Events", "Eventi"},  // 27
    {"Jugadores", "Players", "Giocatori"},  // 28
    {"NIC y Apertura", "NIC and opening", "NIC e Apertura"},  // 29
    {"Año", "Year", "Anno"},  // 30
    {"Blancas", "White", "Bianco"},  // 31
    {"Cancelar", "Cancel", "Cancella"},  // 32
    {"Configurar posición", "Setup position", "Configura la posizione"},  // 33
    {"En passant", "En passant", "En passant"},  // 34
    {"Enroque", "Castling", "Arrocco"},  // 35
    {"Jugada", "Move", "Mossa"},  // 36
    {"Mueven", "Who to move?", "Muovi"},  // 37
    {"Negras", "Black", "Nero"},  // 38
    {"Quitar fichas", "Clear &Board", "Rimuovi i files"},  // 39
    {"Restaurar", "&Reset", "Ripristina"},  // 40
    {"Error al leer movimientos", "Error reading movements", "Errore di lettura delle mosse"},  // 41
    {"Nueva variante", "New variation", "Nuova variante"},  // 42
    {"Nuevo movimiento", "New move", "Nuova mossa"},  // 43
    {"Reemplazar", "Replace move", "Sostituisci"},  // 44
    {"Seleccionar movimiento", "Select move", "Seleziona mossa"},  // 45
    {"Sobreescribir", "Overwrite", "Sovrascrivi"},  // 46
    {"Haga click para abrir", "Click to open", "Clicca per aprire"},  // 47
    {"La partida ha sido modificada", "The game has been changed", "La partita è stata modificata"},  // 48
    {"Haga click para ocultar", "Click to hide", "Clicca per nascondere"},  // 49
    {"Los cambios introducidos en la partida se perderán si no se guardan.", "The changes in the game is lost if not saved", "Le modifiche introdotte nella partita verranno perse se non vengono salvate"},  // 50
    {"¿Desea guardar la partida?", "Save the game?", "Desideri salvare la partita"},  // 51
    {"Guardar la partida", "Save the game", "Salva la partita"},  // 52
    {"El fichero que ha abierto está marcado como de sólo lectura", "The file that has opened is marked as read-only", "Il file aperto è contrassegnato come di sola lettura"},  // 53
    {"Los cambios que introduzca en las partidas de este fichero no quedarán grabados. Para grabarlos deberá modificar las propiedades del fichero.", "For record should modify the properties of the file", "Le modifiche introdotte nella partita non possono essere salvate. Per salvarle è necessario modificare le proprietà del file"},  // 54
    {"Fichero de solo lectura", "File read-only", "File di sola lettura"},  // 55
    {"Características del fichero", "File properties", "Caratteristiche del file"},  // 56
    {"Fichero", "File", "File"},  // 57
    {"Partida", "Game", "Partita"},  // 58
    {"Tablero", "Board", "Scacchiera"},  // 59
    {"Análisis", "Analysis", "Analisi"},  // 60
    {"Ayuda", "Help", "Aiuto"},  // 61
    {"Nuevo", "New", "Nuovo"},  // 62
    {"Crear nuevo fichero de partidas", "Create a new game file", "Crea un nuovo file di partite"},  // 63
    {"Abrir", "Open", "Apri"},  // 64
    {"Abrir un fichero de partidas", "Open a game file", "Apri un file di partite"},  // 65
    {"Cerrar", "Close", "Chiudi"},  // 66
    {"Favoritos", "Favorites", "Favoriti"},  // 67
    {"Recientes", "Recent", "Recenti"},  // 68
    {"Clasificar las partidas por", "Classify the games by", "Classifica le partite per"},  // 69
    {"Salir", "Exit", "Esci"},  // 70
    {"Marcar como favorito", "Mark as favorite", "Segna come favorito"},  // 71
    {"Asociar los ficheros pgn a esta aplicación", "Associate PGN files with this application", "Associa i file PGN a questa applicazione"},  // 72
    {"Propiedades", "Properties", "Proprietà"},  // 73
    {"Eliminar", "Delete", "Elimina"},  // 74
    {"ECO y apertura", "ECO and opening", "ECO e apertura"},  // 75
    {"ECO, apertura y variante", "ECO, opening and variation", "ECO, apertura e variante"},  // 76
    {"Código New In Chess", "New In Chess code", "Codice New In Chess"},  // 77
    {"Código NIC y Apertura", "NIC code and opening", "Codice NIC e apertura"},  // 78
    {"Nueva", "New", "Nuova"},  // 79
    {"Nueva partida", "New game", "Nuova partita"},  // 80
    {"Marcar como favorita", "Mark as favorite", "Segna come favorita"},  // 81
    {"Marcar la partida como favorita", "Mark the game as a favorite", "Segna la partita come favorita"},  // 82
    {"Favoritas", "Favorites", "Favorite"},  // 83
    {"Guardar", "Save", "Salva"},  // 84
    {"Guardar la partida", "Save the game", "Salva la partita"},  // 85
    {"Datos de la partida", "Game details", "Dati della partita"},  // 86
    {"Cabecera de la partida", "Game header", "Intestazione della partita"},  // 87
    {"Guardar en otro fichero", "Save to another file", "Salva in un altro file"},  // 88
    {"Guardar la partida en otro fichero", "Save the game to another file", "Salva la partita in un altro file"},  // 89
    {"Ir a la partida anterior", "Go to the previous game", "Vai alla partita precedente"},  // 90
    {"Ir a la partida anterior del fichero", "Go to the previous game in the file", "Vai alla partita precedente del file"},  // 91
    {"Ir a la partida siguiente", "Go to the next game", "Vai alla partita successiva"},  // 92
    {"Ir a la partida siguiente del fichero", "Go to the next game in the file", "Vai alla partita successiva del file"},  // 93
    {"Enviar por correo", "Send by email", "Invia per email"},  // 94
    {"Invertir", "Flip", "Capovolgi"},  // 95
    {"Invertir la posición del tablero", "Flip the board", "Capovolgi la scacchiera"},  // 96
    {"Tablero animado", "Animated board", "Scacchiera animata"},  // 97
    {"Permitir que las piezas muevan solas", "Let the pieces move by themselves", "Lascia che i pezzi si muovano da soli"},  // 98
    {"Guardar la posición del tablero como fichero gráfico", "Save the board position as an image file", "Salva la posizione della scacchiera come immagine"},  // 99
    {"Guardar la posición actual del tablero como fichero gráfico", "Save the current board position as an image file", "Salva la posizione attuale della scacchiera come immagine"},  // 100
    {"Ver la posición del tablero como texto", "View the board position as text", "Visualizza la posizione della scacchiera come testo"},  // 101
    {"Configurar", "Set up", "Configura"},  // 102
    {"Configurar la posición del tablero", "Set up the board position", "Configura la posizione della scacchiera"},  // 103
    {"Configurar con una posición no legal", "Set up an illegal position", "Configura una posizione non legale"},  // 104
    {"Copiar", "Copy", "Copia"},  // 105
    {"Ocultar las piezas", "Hide the pieces", "Nascondi i pezzi"},  // 106
    {"Ver notación ICCF", "Show ICCF notation", "Mostra la notazione ICCF"},  // 107
    {"Guardar como...", "Save as...", "Salva come..."},  // 108
    {"Comentar el movimiento seleccionado", "Comment on the selected move", "Commenta la mossa selezionata"},  // 109
    {"Introducir comentarios en el movimiento actual", "Add comments to the current move", "Inserisci commenti sulla mossa attuale"},  // 110
    {"Notas sobre el movimiento jugado", "Notes on the move played", "Note sulla mossa giocata"},  // 111
    {"Notas sobre la posición", "Notes on the position", "Note sulla posizione"},  // 112
    {"Notas sobre la presión del tiempo", "Notes on time pressure", "Note sulla pressione del tempo"},  // 113
    {"Enviar notación a fichero de texto ASCII", "Send the notation to an ASCII text file", "Invia la notazione a un file di testo ASCII"},  // 114
    {"Copiar la notación al portapapeles", "Copy the notation to the clipboard", "Copia la notazione negli appunti"},  // 115
    {"Copiar la notación al portapapeles sin comentarios", "Copy the notation to the clipboard without comments", "Copia la notazione negli appunti senza commenti"},  // 116
    {"Copiar la notación al portapapeles sin variantes", "Copy the notation to the clipboard without variations", "Copia la notazione negli appunti senza varianti"},  // 117
    {"Copiar la notación al portapapeles sin comentarios y sin variantes", "Copy the notation to the clipboard without comments or variations", "Copia la notazione negli appunti senza commenti né varianti"},  // 118
    {"Copiar la notación con las siete etiquetas", "Copy the notation with the Seven Tag Roster", "Copia la notazione con le sette etichette"},  // 119
    {"Cortar la notación al portapapeles", "Cut the notation to the clipboard", "Taglia la notazione negli appunti"},  // 120
    {"Cortar movimientos anteriores al seleccionado", "Cut the moves before the selected one", "Taglia le mosse precedenti a quella selezionata"},  // 121
    {"Pegar notación desde el portapapeles", "Paste notation from the clipboard", "Incolla la notazione dagli appunti"},  // 122
    {"Copiar al portapapeles notación en formato FEN", "Copy the position to the clipboard in FEN format", "Copia la posizione negli appunti in formato FEN"},  // 123
    {"Pegar notación en formato FEN", "Paste a position in FEN format", "Incolla una posizione in formato FEN"},  // 124
    {"Eliminar comentarios", "Delete comments", "Elimina i commenti"},  // 125
    {"Eliminar movimientos", "Delete moves", "Elimina le mosse"},  // 126
    {"Eliminar variantes", "Delete variations", "Elimina le varianti"},  // 127
    {"Eliminar la variante seleccionada", "Delete the selected variation", "Elimina la variante selezionata"},  // 128
    {"Promocionar la variante seleccionada", "Promote the selected variation", "Promuovi la variante selezionata"},  // 129
    {"Ocultar los movimientos siguientes al seleccionado", "Hide the moves after the selected one", "Nascondi le mosse successive a quella selezionata"},  // 130
    {"Ocultar todos los movimientos", "Hide all moves", "Nascondi tutte le mosse"},  // 131
    {"Ir al primer movimiento", "Go to the first move", "Vai alla prima mossa"},  // 132
    {"Ir al movimiento anterior", "Go to the previous move", "Vai alla mossa precedente"},  // 133
    {"Ir al siguiente movimiento", "Go to the next move", "Vai alla mossa successiva"},  // 134
    {"Ir al último movimiento", "Go to the last move", "Vai all'ultima mossa"},  // 135
    {"Eliminar todas las notas", "Delete all annotations", "Elimina tutte le annotazioni"},  // 136
    {"! Bueno", "! Good move", "! Buona mossa"},  // 137
    {"? Pobre", "? Poor move", "? Mossa debole"},  // 138
    {"!! Muy bueno", "!! Brilliant move", "!! Mossa brillante"},  // 139
    {"?? Muy pobre", "?? Blunder", "?? Grave errore"},  // 140
    {"!? Especulativo", "!? Interesting move", "!? Mossa interessante"},  // 141
    {"?! Cuestionable", "?! Dubious move", "?! Mossa dubbia"},  // 142
    {"Eliminar nota", "Delete annotation", "Elimina l'annotazione"},  // 143
    {"Las blancas tienen una ventaja clara", "White has a clear advantage", "Il Bianco ha un chiaro vantaggio"},  // 144
    {"Las blancas tienen una pequeña ventaja", "White has a slight advantage", "Il Bianco ha un leggero vantaggio"},  // 145
    {"Las blancas tienen una ventaja decisiva", "White has a decisive advantage", "Il Bianco ha un vantaggio decisivo"},  // 146
    {"Posición igualada", "Equal position", "Posizione equilibrata"},  // 147
    {"Las negras tienen una ventaja clara", "Black has a clear advantage", "Il Nero ha un chiaro vantaggio"},  // 148
    {"Las negras tienen una pequeña ventaja", "Black has a slight advantage", "Il Nero ha un leggero vantaggio"},  // 149
    {"Las negras tienen una ventaja decisiva", "Black has a decisive advantage", "Il Nero ha un vantaggio decisivo"},  // 150
    {"Movimiento forzado (con los demás se pierde)", "Only move (all others lose)", "Mossa forzata (le altre perdono)"},  // 151
    {"Iniciativa", "Initiative", "Iniziativa"},  // 152
    {"Ataque", "Attack", "Attacco"},  // 153
    {"Contraataque", "Counterattack", "Contrattacco"},  // 154
    {"Posición incierta", "Unclear position", "Posizione incerta"},  // 155
    {"Con compensación de material", "With compensation for the material", "Con compenso per il materiale"},  // 156
    {},  // 157
    {},  // 158
    {},  // 159
    {},  // 160
    {"Contenidos de la ayuda", "Help contents", "Sommario della guida"},  // 161
    {},  // 162
    {"Página de inicio", "Home page", "Pagina iniziale"},  // 163
    {"Contactar", "Contact", "Contatti"},  // 164
    {},  // 165
    {},  // 166
    {"Idioma", "Language", "Lingua"},  // 167
    {"Actualizar la aplicación", "Update the application", "Aggiorna l'applicazione"},  // 168
    {"Acerca de", "About", "Informazioni"},  // 169
    {"Blancas", "White", "Bianchi"},  // 170
    {"Negras", "Black", "Neri"},  // 171
    {"Resultado", "Result", "Risultato"},  // 172
    {"Mas botones|", "More bottons|", "Altri pulsanti"},  // 173
    {"Número de partida del fichero", "Number of games the file", "Numero di partite del file"},  // 174
    {"Movimiento actual", "Current move", "Mossa attuale"},  // 175
    {"Movimiento en formato PGN", "Move in PGN format", "Mossa in formato PGN"},  // 176
    {"Número de movimientos de la partida", "Number of moves of game", "Numero di mosse della partita"},  // 177
    {"Código New In Chess", "New In Chess code", "Codice New In Chess"},  // 178
    {"Descargar", "Download", "Scarica"},  // 179
    {"Enviar", "Send", "Invia"},  // 180
    {"Cortar", "Cut", "Taglia"},  // 181
    {"Variante", "Variation", "Variante"},  // 182
    {},  // 183
    {},  // 184
    {},  // 185
    {"Ordenar", "Sort", "Ordina"},  // 186
    {},  // 187
    {},  // 188
    {},  // 189
    {},  // 190
    {},  // 191
    {},  // 192
    {},  // 193
    {},  // 194
    {},  // 195
    {},  // 196
    {},  // 197
    {},  // 198
    {},  // 199
    {},  // 200
    {},  // 201
    {"Unir", "Merge", "Unisci"},  // 202
    {"Cancelar", "Cancel", "Cancella"},  // 203
    {"Descargando", "Downloading", "Scaricamento"},  // 204
    {"Cerrar", "Close", "Chiudi"},  // 205
    {"completado", "completed", "completato"},  // 206
    {"Copiando", "Copying", "Copia"},  // 207
    {"Tiempo transcurrido:", "Elapsed time :", "Tempo trascorso:"},  // 208
    {"Fichero:", "File :", "File:"},  // 209
    {"de", "of", "di"},  // 210
    {"de", "from", "da"},  // 211
    {"Abrir fichero", "Open file", "Apri file"},  // 212
    {"Abrir carpeta", "Open folder", "Apri cartella"},  // 213
    {"Progreso:", "Progress :", "Avanzamento:"},  // 214
    {"Transferencia:", "Transfer rate :", "Velocità:"},  // 215
    {"Tiempo restante:", "Estimated time left :", "Tempo residuo stimato:"},  // 216
    {"a", "to", "a"},  // 217
    {"Subiendo", "Uploading", "Caricamento"},  // 218
};

}  // namespace

// There is no bounds check: slot must lie from 0 up to CaptionSlotCount minus one. The reference
// points into constant static storage, so it stays valid for the whole run.
const TCaptionTexts& CaptionTexts(int slot) { return Table[slot]; }
