/*
 * Holds the program's own interface texts in three languages and puts them into Qt objects. One
 * table serves three uses: ProgramTexts hands out the whole table, ProgramText translates one
 * literal, and TranslateProgramTexts walks an object tree and rewrites the texts of actions,
 * buttons, labels, group boxes and window titles. Each row has a kind, a key and a Spanish,
 * English and Italian text. Both translating paths go through TextRowMatch, which looks only at
 * rows of kind Text and recognises a text in any of its three columns. A text already shown in one
 * language can therefore be switched to another, and the same call can be repeated.
 */
#include "app/languages/program_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>

#include "app/languages/captions.h"

namespace {

using enum TTargetKind;

// The rows in a fixed order, with texts in the caption table's column order: 0 Spanish, 1 English,
// 2 Italian. Rows of kind Text have an empty key and are found only by comparing whole texts. Rows
// of the other kinds carry a key such as an action, menu, tab, list header or status label name. A
// key can repeat under another kind, as actPdeshacer does for its caption and its hint, so kind
// and key together pick a row. The first matching Text row wins, so a new Text row whose text
// equals any column of an earlier Text row is never reached for that text.
constexpr TProgramText Rows[] = {
    {ActionCaption, "actTMotorElegir", {"Elegir motor…", "Choose engine…", "Scegli il motore…"}},
    {ActionCaption, "actTSegundoMotor", {"Segundo motor", "Second engine", "Secondo motore"}},
    {ActionCaption, "actTMotorElegir2", {"Elegir segundo motor…", "Choose second engine…", "Scegli il secondo motore…"}},
    {ActionCaption, "actTMotorOpciones2",
     {"Opciones del segundo motor…", "Second engine options…", "Opzioni del secondo motore…"}},
    {ActionCaption, "actTPuntuacionBando",
     {"Puntuación desde el bando que mueve", "Scores from the side to move's view", "Punteggio dal punto di vista di chi muove"}},
    // The engine's work on the game: its line into the game, the annotation, its options,
    // the evaluation bar and the score graph.
    {ActionCaption, "actTAnadirLinea",
     {"Añadir la mejor línea a la partida", "Add the best line to the game", "Aggiungi la linea migliore alla partita"}},
    {ActionCaption, "actTAnotarPartida",
     {"Analizar toda la partida…", "Analyse the whole game…", "Analizza tutta la partita…"}},
    {ActionCaption, "actTMotorOpciones", {"Opciones del motor…", "Engine options…", "Opzioni del motore…"}},
    {ActionCaption, "actVbarraEvaluacion", {"Barra de evaluación", "Evaluation bar", "Barra di valutazione"}},
    {ActionCaption, "actVgraficoPuntuaciones", {"Gráfico de puntuaciones", "Score graph", "Grafico dei punteggi"}},
    {Text, "", {"Analizar toda la partida", "Analyse the whole game", "Analizza tutta la partita"}},
    {Text, "", {"Segundos por movimiento:", "Seconds per move:", "Secondi per mossa:"}},
    {Text, "", {"Profundidad:", "Depth:", "Profondità:"}},
    {Text, "", {"por tiempo", "by time", "a tempo"}},
    {Text, "", {"Analizando la partida…", "Analysing the game…", "Analisi della partita…"}},
    {Text, "", {"El motor no ha analizado la partida; no se ha cambiado nada.",
                "The engine did not analyse the game; nothing was changed.",
                "Il motore non ha analizzato la partita; non è stato cambiato nulla."}},
    {Text, "", {"Anotada: %1 imprecisiones, %2 errores, %3 errores graves",
                "Annotated: %1 inaccuracies, %2 mistakes, %3 blunders",
                "Annotata: %1 imprecisioni, %2 errori, %3 errori gravi"}},
    {Text, "", {"No hay ninguna línea del motor que añadir", "There is no engine line to add",
                "Non c'è nessuna linea del motore da aggiungere"}},
    {Text, "", {"La partida no tiene movimientos", "The game has no moves", "La partita non ha mosse"}},
    {Text, "", {"El motor no ofrece opciones UCI", "The engine offers no UCI options", "Il motore non offre opzioni UCI"}},
    {ActionCaption, "actFClasificarApertura", {"Apertura", "Opening", "Apertura"}},
    {ActionCaption, "actFClasificarEvento", {"Evento", "Event", "Evento"}},
    {ActionCaption, "actFClasificarYear", {"Año", "Year", "Anno"}},
    {ActionCaption, "actFClasificarJugadores", {"Jugadores", "Players", "Giocatori"}},
    // The navigation buttons have hints in the caption table but no captions.
    {ActionCaption, "actNPrimerMovimiento", {"Ir al primer movimiento", "Go to the first move", "Vai alla prima mossa"}},
    {ActionCaption, "actNMovimientoAnterior", {"Ir al movimiento anterior", "Go to the previous move", "Vai alla mossa precedente"}},
    {ActionCaption, "actNsiguientemovimiento", {"Ir al siguiente movimiento", "Go to the next move", "Vai alla mossa successiva"}},
    {ActionCaption, "actNultimomovimiento", {"Ir al último movimiento", "Go to the last move", "Vai all'ultima mossa"}},
    // Undo and redo of the shown game. Not "Annulla" alone: that is the buttons' Cancel.
    {ActionCaption, "actPdeshacer", {"Deshacer", "Undo", "Annulla la modifica"}},
    {ActionHint, "actPdeshacer", {"Deshacer el último cambio de la partida", "Undo the last change of the game",
                                  "Annulla l'ultima modifica della partita"}},
    {ActionCaption, "actPrehacer", {"Rehacer", "Redo", "Ripeti la modifica"}},
    {ActionHint, "actPrehacer", {"Rehacer el cambio deshecho", "Redo the change undone", "Ripeti la modifica annullata"}},
    // The comments' commands: the board's marks and the clock times.
    {ActionCaption, "actNborrarmarcas", {"Borrar las marcas del tablero", "Clear the markup", "Cancella i segni sulla scacchiera"}},
    {ActionHint, "actNborrarmarcas", {"Borrar las casillas marcadas y las flechas del movimiento",
                                      "Clear the move's marked squares and arrows",
                                      "Cancella le case segnate e le frecce della mossa"}},
    {ActionCaption, "actNrelojes", {"Mostrar el tiempo del reloj", "Show the clock times", "Mostra i tempi dell'orologio"}},
    {ActionHint, "actNrelojes", {"Mostrar el tiempo del reloj tras cada movimiento", "Show the clock time after each move",
                                 "Mostra il tempo dell'orologio dopo ogni mossa"}},
    // The game tab before a game is shown (its later captions are game titles).
    {TabCaption, "tbPartida", {"Partida", "Game", "Partita"}},
    // The "Ver" menu: the panels around the board and their arrangement.
    {MenuTitle, "mnuVer", {"Ver", "View", "Visualizza"}},
    {ActionCaption, "actVpartidas", {"Lista de partidas", "Game list", "Elenco delle partite"}},
    {ActionCaption, "actVnotacion", {"Notación", "Notation", "Notazione"}},
    {ActionCaption, "actVanalisis", {"Análisis", "Analysis", "Analisi"}},
    {ActionCaption, "actVarbol", {"Árbol de aperturas", "Opening tree", "Albero delle aperture"}},
    {TabCaption, "tbArbol", {"Árbol de aperturas", "Opening tree", "Albero delle aperture"}},
    // Position search, in the "Tablero" menu and the tree's pop-up menu.
    {ActionCaption, "actTPartidasPosicion", {"Partidas con esta posición", "Games with this position", "Partite con questa posizione"}},
    {ActionCaption, "actTMismoMaterial", {"Partidas con el mismo material", "Games with the same material",
                                          "Partite con lo stesso materiale"}},
    {ActionCaption, "actTMismosPeones", {"Partidas con la misma estructura de peones", "Games with the same pawn structure",
                                         "Partite con la stessa struttura pedonale"}},
    {ActionCaption, "actVdisposicion", {"Restaurar la disposición por defecto", "Restore the default layout",
                                        "Ripristina la disposizione predefinita"}},
    {ActionCaption, "actVpestanas", {"Lista y notación en pestañas", "List and notation as tabs",
                                     "Elenco e notazione in schede"}},
    {ListHeader, "Date", {"Fecha", "Date", "Data"}},
    {ListHeader, "Round", {"Ronda", "Round", "Turno"}},
    {ListHeader, "WhiteElo", {"Elo Blancas", "White Elo", "Elo Bianco"}},
    {ListHeader, "BlackElo", {"Elo Negras", "Black Elo", "Elo Nero"}},
    {ListHeader, "Moves", {"Movimientos", "Moves", "Mosse"}},
    // What a search noted of each game it found ("ply 23"), or that a saved game no longer matches.
    {ListHeader, "Note", {"Nota", "Note", "Nota"}},
    // The progress bar takes the game-number hint's slot; the game number keeps its hint.
    {StatusHint, "LabelPartida", {"Número de partida del fichero", "Number of the game in the file", "Numero della partita nel file"}},
    // The opening tree's columns and states.
    {Text, "", {"Frecuencia", "Share", "Frequenza"}},
    {Text, "", {"Puntuación de las blancas", "White's score", "Punteggio del Bianco"}},
    {Text, "", {"Elo medio", "Average Elo", "Elo medio"}},
    {Text, "", {"Año medio", "Average year", "Anno medio"}},
    {Text, "", {"Rendimiento", "Performance", "Performance"}},
    {Text, "", {"Indexando las posiciones… %1 % (Esc cancela)", "Indexing the positions… %1 % (Esc cancels)",
                "Indicizzazione delle posizioni… %1 % (Esc annulla)"}},
    {Text, "", {"Sin índice de posiciones", "No position index", "Nessun indice delle posizioni"}},
    {Text, "", {"No se pudieron indexar las posiciones: %1", "The positions could not be indexed: %1",
                "Impossibile indicizzare le posizioni: %1"}},
    {Text, "", {"Clasificar las partidas por", "Classify the games by", "Classifica le partite per"}},
    {Text, "", {"Ordenar por", "Sort by", "Ordina per"}},
    {Text, "", {"Unir ficheros", "Merge files", "Unisci file"}},
    {Text, "", {"Ficheros Portable Game Notation (*.pgn)", "Portable Game Notation files (*.pgn)",
                "File Portable Game Notation (*.pgn)"}},
    {Text, "", {"Motor de análisis", "Analysis engine", "Motore di analisi"}},
    {Text, "", {"Motor:", "Engine:", "Motore:"}},
    {Text, "", {"Protocolo:", "Protocol:", "Protocollo:"}},
    {Text, "", {"Cerrar", "Close", "Chiudi"}},
    // The questions before work could be lost or games deleted.
    {Text, "", {"Descartar", "Discard", "Scarta"}},
    // "Cancella" would read as "delete" beside Elimina and Scarta.
    {Text, "", {"Cancelar", "Cancel", "Annulla"}},
    {Text, "", {"¿Desea eliminar las %1 partidas seleccionadas?", "Do you want to delete the %1 selected games?",
                "Desideri eliminare le %1 partite selezionate?"}},
    {Text, "", {"¿Desea eliminar la partida filtrada?", "Do you want to delete the filtered game?",
                "Desideri eliminare la partita filtrata?"}},
    {Text, "", {"¿Desea eliminar las %1 partidas filtradas?", "Do you want to delete the %1 filtered games?",
                "Desideri eliminare le %1 partite filtrate?"}},
    {Text, "", {"y %1 más", "and %1 more", "e altre %1"}},
    {Text, "", {"¿Desea empezar una partida nueva?", "Do you want to start a new game?", "Desideri iniziare una nuova partita?"}},
    {Text, "", {"La partida nueva tiene una cabecera vacía y, al guardarla, se añade al final del fichero.",
                "The new game has an empty header and is added at the end of the file when it is saved.",
                "La nuova partita ha un'intestazione vuota e, quando viene salvata, viene aggiunta alla fine del file."}},
    {Text, "", {"Cambiar esta partida sustituye sus movimientos; al guardarla, se sobrescribe en el fichero.",
                "Changing this game replaces its moves; saving it overwrites it in the file.",
                "Modificare questa partita ne sostituisce le mosse; salvandola, viene sovrascritta nel file."}},
    {Text, "", {"Cambiar esta partida", "Change this game", "Modifica questa partita"}},
    // The file tools' report.
    {Text, "", {"partidas", "games", "partite"}},
    {Text, "", {"escritas", "written", "scritte"}},
    {Text, "", {"no escritas", "not written", "non scritte"}},
    {Text, "", {"textos añadidos", "appends", "testi aggiunti"}},
    {Text, "", {"sin archivar, sin categoría (sin apertura reconocida o sin movimientos)",
                "not filed, no category (no opening found or no moves)",
                "non archiviate, senza categoria (nessuna apertura trovata o nessuna mossa)"}},
    {Text, "", {"sin archivar, no se pudo crear el fichero de la categoría",
                "not filed, the category file could not be made",
                "non archiviate, impossibile creare il file della categoria"}},
    {Text, "", {"ilegibles, copiadas tal cual", "unreadable, copied as they stand", "illeggibili, copiate così come sono"}},
    {Text, "", {"ilegibles, omitidas", "unreadable, left out", "illeggibili, escluse"}},
    {Text, "", {"cancelado: no se llegó a las partidas posteriores a la partida %1",
                "cancelled: the games after game %1 were not reached",
                "annullato: le partite successive alla partita %1 non sono state raggiunte"}},
    {Text, "", {"detenido", "stopped", "interrotto"}},
    {Text, "", {"destino", "into", "destinazione"}},
    {Text, "", {"ficheros", "files", "file"}},
    {Text, "", {"%1 ficheros más", "%1 more files", "altri %1 file"}},
    {Text, "", {"%1 partidas, lectura detenida", "%1 games, scan stopped", "%1 partite, lettura interrotta"}},
    {Text, "", {"Las partidas del fichero aún se están leyendo; la partida se podrá guardar cuando termine la lectura.",
                "The file's games are still being read; the game can be saved once the reading has ended.",
                "Le partite del file sono ancora in lettura; la partita si potrà salvare al termine della lettura."}},
    {Text, "", {"Algunas partidas no se pudieron escribir", "Some games could not be written",
                "Alcune partite non sono state scritte"}},
    // The game list's messages beside a result.
    {Text, "", {"Error en la base de datos. El fichero índice se va a crear de nuevo; puede tardar un rato.",
                "Error in database. Index file will be recreated - it could take a longer while.",
                "Errore nel database. Il file indice verrà ricreato: potrebbe volerci un po' di tempo."}},
    {Text, "", {"Error grave al leer el fichero %1", "Serious error while reading file %1",
                "Errore grave durante la lettura del file %1"}},
    {Text, "", {"La partida se ha añadido", "The game is appended", "La partita è stata aggiunta"}},
    {Text, "", {"El fichero ha quedado como estaba", "The file is as it was", "Il file è rimasto com'era"}},
    {Text, "", {"El cambio está hecho", "The change is done", "La modifica è stata fatta"}},
    {Text, "", {"%1, pero no se pudo eliminar %2 (%3); está marcado como hecho, así que veltrano-cli recover solo lo "
                "elimina.",
                "%1, but %2 could not be removed (%3); it is marked as done, so veltrano-cli recover only removes it.",
                "%1, ma non è stato possibile eliminare %2 (%3); è segnato come completato, quindi veltrano-cli recover "
                "si limita a eliminarlo."}},
    {Text, "", {"%1, pero no se pudo eliminar %2 (%3) ni marcar como hecho (%4): elimínelo a mano, porque "
                "veltrano-cli recover desharía el cambio.",
                "%1, but %2 could not be removed (%3) nor marked as done (%4): remove it by hand, for veltrano-cli "
                "recover would undo the change.",
                "%1, ma non è stato possibile eliminare %2 (%3) né segnarlo come completato (%4): eliminalo a mano, "
                "perché veltrano-cli recover annullerebbe la modifica."}},
    // Downloads and the archives they bring.
    {Text, "", {"No se pudo descargar %1", "%1 could not be downloaded", "Impossibile scaricare %1"}},
    {Text, "", {"La descarga supera el tamaño permitido (%1) y se ha rechazado",
                "The download is larger than allowed (%1) and was refused",
                "Lo scaricamento supera la dimensione consentita (%1) ed è stato rifiutato"}},
    {Text, "", {"Descarga incompleta: %1 de %2 bytes", "Incomplete download: %1 of %2 bytes",
                "Scaricamento incompleto: %1 di %2 byte"}},
    {Text, "", {"Descomprimir archivo", "Unpack archive", "Decomprimi archivio"}},
    {Text, "", {"Descomprimiendo %1…", "Unpacking %1…", "Decompressione di %1…"}},
    {Text, "", {"No se ha extraído, porque ocupa más de lo permitido al descomprimirlo: %1",
                "Not extracted, as it unpacks to more than allowed: %1",
                "Non estratto, perché decompresso supera la dimensione consentita: %1"}},
    // Commands the caption table has no slot for.
    {ActionCaption, "actAforo", {"Foro", "Forum", "Forum"}},
    {ActionCaption, "actFeco", {"Enciclopedia de aperturas de ajedrez", "Encyclopaedia of Chess Openings",
                                "Enciclopedia delle aperture scacchistiche"}},
    {MenuTitle, "mnuForsythEdwardsNotationFEN", {"Notación Forsyth-Edwards (FEN)", "Forsyth-Edwards Notation (FEN)",
                                                 "Notazione Forsyth-Edwards (FEN)"}},
    {MenuTitle, "mnuWorldChampionship", {"Campeonato del mundo", "World Championship", "Campionato del mondo"}},
    {BoardText, "Aceptar", {"&Aceptar", "&OK", "&OK"}},
    // The board's appearance dialog and its colour themes.
    {ActionCaption, "actTapariencia", {"Apariencia del tablero…", "Board appearance…", "Aspetto della scacchiera…"}},
    {Text, "", {"Apariencia del tablero", "Board appearance", "Aspetto della scacchiera"}},
    {Text, "", {"Colores:", "Colours:", "Colori:"}},
    {Text, "", {"Azul", "Blue", "Blu"}},
    {Text, "", {"Madera", "Wood", "Legno"}},
    {Text, "", {"Verde", "Green", "Verde"}},
    {Text, "", {"Gris", "Grey", "Grigio"}},
    {Text, "", {"Alto contraste", "High contrast", "Alto contrasto"}},
    {Text, "", {"Marcar la última jugada", "Mark the last move", "Evidenzia l'ultima mossa"}},
    {Text, "", {"Marcar el rey en jaque", "Mark the king in check", "Evidenzia il re sotto scacco"}},
    {Text, "", {"Letras de columna en minúscula (a–h)", "Lowercase file letters (a–h)",
                "Lettere delle colonne in minuscolo (a–h)"}},
    {Text, "", {"&Aceptar", "&OK", "&OK"}},
    // The file properties dialog.
    {Text, "", {"Fichero:", "File:", "File:"}},
    {Text, "", {"Carpeta:", "Folder:", "Cartella:"}},
    {Text, "", {"Tamaño:", "Size:", "Dimensione:"}},
    {Text, "", {"Modificado:", "Modified:", "Modificato:"}},
    {Text, "", {"Partidas:", "Games:", "Partite:"}},
    {Text, "", {"Solo lectura:", "Read-only:", "Sola lettura:"}},
    {Text, "", {"Sí", "Yes", "Sì"}},
    // Compressed game files: opening them, why they are read-only, why one is refused.
    {Text, "", {"Ficheros de partidas (*.pgn *.pgn.gz *.pgn.bz2 *.pgn.zst *.pgn.xz *.zip)",
                "Game files (*.pgn *.pgn.gz *.pgn.bz2 *.pgn.zst *.pgn.xz *.zip)",
                "File di partite (*.pgn *.pgn.gz *.pgn.bz2 *.pgn.zst *.pgn.xz *.zip)"}},
    {Text, "", {"Fichero comprimido: solo se lee. «Guardar» lleva la partida a un fichero .pgn.",
                "Compressed file: it is only read. \"Save\" puts the game into a .pgn file.",
                "File compresso: viene solo letto. «Salva» mette la partita in un file .pgn."}},
    {Text, "", {"Elegir un fichero del archivo", "Choose a file of the archive", "Scegli un file dell'archivio"}},
    {Text, "", {"%1 contiene varios ficheros de partidas. ¿Cuál desea abrir?",
                "%1 holds several game files. Which one do you want to open?",
                "%1 contiene più file di partite. Quale vuoi aprire?"}},
    {Text, "", {"No se puede abrir el fichero comprimido", "The compressed file cannot be opened",
                "Impossibile aprire il file compresso"}},
    {Text, "", {"No se puede leer el fichero.", "The file cannot be read.", "Impossibile leggere il file."}},
    {Text, "", {"El fichero no está en el formato comprimido que indica su nombre.",
                "The file is not in the compressed format its name says.",
                "Il file non è nel formato compresso indicato dal nome."}},
    {Text, "", {"El fichero está cortado: termina antes de tiempo.", "The file is cut short: it ends too soon.",
                "Il file è troncato: finisce troppo presto."}},
    {Text, "", {"El fichero está dañado.", "The file is damaged.", "Il file è danneggiato."}},
    {Text, "", {"El fichero se descomprime en mucho más de lo que ocupa y se rechaza por seguridad.",
                "The file unpacks to far more than its size and is refused for safety.",
                "Il file si decomprime in molto più della sua dimensione e viene rifiutato per sicurezza."}},
    {Text, "", {"El archivo contiene una entrada peligrosa (\"..\", una ruta absoluta o un enlace).",
                "The archive holds an unsafe entry (\"..\", an absolute path or a link).",
                "L'archivio contiene una voce pericolosa (\"..\", un percorso assoluto o un collegamento)."}},
    {Text, "", {"El archivo contiene una entrada cifrada.", "The archive holds an encrypted entry.",
                "L'archivio contiene una voce cifrata."}},
    {Text, "", {"El archivo no contiene ningún fichero PGN.", "The archive holds no PGN file.",
                "L'archivio non contiene alcun file PGN."}},
    {Text, "", {"El archivo no contiene ese fichero PGN.", "The archive holds no such PGN file.",
                "L'archivio non contiene quel file PGN."}},
    {Text, "", {"No hay carpeta de caché donde descomprimirlo.", "There is no cache folder to unpack it into.",
                "Non c'è una cartella di cache in cui decomprimerlo."}},
    {Text, "", {"El disco se llenaría: no hay espacio para descomprimirlo.",
                "The disk would fill: there is no room to unpack it.",
                "Il disco si riempirebbe: non c'è spazio per decomprimerlo."}},
    {Text, "", {"No se pudo escribir la copia descomprimida.", "The unpacked copy could not be written.",
                "Impossibile scrivere la copia decompressa."}},
    // Duplicates: the merge's check box and its report line.
    {Text, "", {"Omitir las partidas duplicadas", "Leave out duplicate games", "Ometti le partite duplicate"}},
    {Text, "", {"duplicadas, omitidas", "duplicates, left out", "duplicate, omesse"}},
    {Text, "", {"Buscar partidas duplicadas", "Find duplicate games", "Trova partite duplicate"}},
    {Text, "", {"Grupo %1, misma partida", "Group %1, same game", "Gruppo %1, stessa partita"}},
    {Text, "", {"Grupo %1, copia más corta", "Group %1, shorter copy", "Gruppo %1, copia più corta"}},
    {Text, "", {" · la más completa", " · the fullest", " · la più completa"}},
    {Text, "", {"No hay partidas duplicadas.", "There are no duplicate games.", "Non ci sono partite duplicate."}},
    {Text, "", {"Búsqueda cancelada.", "Search cancelled.", "Ricerca annullata."}},
    {Text, "", {"%1 grupos de partidas duplicadas, %2 copias.", "%1 groups of duplicate games, %2 copies.",
                "%1 gruppi di partite duplicate, %2 copie."}},
    // The About box.
    {Text, "", {"Partidas de ajedrez en ficheros PGN.", "Chess games in PGN files.", "Partite di scacchi in file PGN."}},
    {Text, "", {"GNU General Public License, versión 3 o posterior.", "GNU General Public License, version 3 or later.",
                "GNU General Public License, versione 3 o successiva."}},
    {ActionCaption, "actAejemplos", {"Partidas de ejemplo", "Sample games", "Partite di esempio"}},
    // "veltrano --help" on a terminal.
    {Text, "", {"Uso:", "Usage:", "Uso:"}},
    {Text, "", {"FICHERO", "FILE", "FILE"}},
    {Text, "", {"FILA", "ROW", "RIGA"}},
    {Text, "", {"Abre %1 y muestra la partida de la fila %2 de la lista (desde 0).",
                "Opens %1 and shows the game of list row %2 (from 0).",
                "Apre %1 e mostra la partita della riga %2 dell'elenco (da 0)."}},
    {Text, "", {"muestra esta ayuda y termina", "show this help and exit", "mostra questo aiuto ed esce"}},
    {Text, "", {"muestra la versión y termina", "show the version and exit", "mostra la versione ed esce"}},
    {Text, "", {"Manual:", "Manual:", "Manuale:"}},
    {Text, "", {"Partidas de ejemplo:", "Sample games:", "Partite di esempio:"}},
    {Text, "", {"Las órdenes sin ventana: veltrano-cli help", "Commands without a window: veltrano-cli help",
                "I comandi senza finestra: veltrano-cli help"}},
    // Finding games: the search panel, the quick search, the filtered list and its acts.
    {Text, "", {"Buscar partidas", "Find games", "Cerca partite"}},
    {Text, "", {"Blancas", "White", "Bianco"}},
    {Text, "", {"Negras", "Black", "Nero"}},
    {Text, "", {"Jugador", "Player", "Giocatore"}},
    {Text, "", {"Evento", "Event", "Evento"}},
    {Text, "", {"Lugar", "Site", "Luogo"}},
    {Text, "", {"Comentarista", "Annotator", "Commentatore"}},
    {Text, "", {"Ronda", "Round", "Turno"}},
    {Text, "", {"Fecha", "Date", "Data"}},
    {Text, "", {"Resultado", "Result", "Risultato"}},
    {Text, "", {"Elo Blancas", "White Elo", "Elo Bianco"}},
    {Text, "", {"Elo Negras", "Black Elo", "Elo Nero"}},
    {Text, "", {"Elo medio", "Average Elo", "Elo medio"}},
    {Text, "", {"Movimientos", "Moves", "Mosse"}},
    {Text, "", {"Comentarios", "Comments", "Commenti"}},
    {Text, "", {"Variantes", "Variations", "Varianti"}},
    {Text, "", {"Nombre completo", "Whole name", "Nome completo"}},
    {Text, "", {"Sin distinguir acentos", "Ignore accents", "Ignora gli accenti"}},
    {Text, "", {"con cualquier color", "with either colour", "con qualsiasi colore"}},
    {Text, "", {"con blancas", "with White", "con il Bianco"}},
    {Text, "", {"con negras", "with Black", "con il Nero"}},
    {Text, "", {"indiferente", "any", "indifferente"}},
    {Text, "", {"con", "with", "con"}},
    {Text, "", {"sin", "without", "senza"}},
    {Text, "", {"AAAA[.MM[.DD]]", "YYYY[.MM[.DD]]", "AAAA[.MM[.GG]]"}},
    {Text, "", {"Buscar", "Search", "Cerca"}},
    {Text, "", {"Restringir", "Narrow", "Restringi"}},
    {Text, "", {"Ampliar", "Widen", "Amplia"}},
    {Text, "", {"Todas las partidas", "All games", "Tutte le partite"}},
    {Text, "", {"Detener", "Stop", "Ferma"}},
    {Text, "", {"Limpiar", "Clear", "Svuota"}},
    {Text, "", {"Copiar a un fichero…", "Copy to a file…", "Copia in un file…"}},
    {Text, "", {"Eliminar…", "Delete…", "Elimina…"}},
    {Text, "", {"Copiar las partidas filtradas a un fichero…", "Copy the filtered games to a file…",
                "Copia le partite filtrate in un file…"}},
    {Text, "", {"Copiar las partidas filtradas a un fichero", "Copy the filtered games to a file",
                "Copia le partite filtrate in un file"}},
    {Text, "", {"Eliminar las partidas filtradas…", "Delete the filtered games…", "Elimina le partite filtrate…"}},
    {Text, "", {"Búsqueda rápida: jugador, evento o lugar (Ctrl+F)", "Quick search: player, event or site (Ctrl+F)",
                "Ricerca rapida: giocatore, evento o luogo (Ctrl+F)"}},
    {Text, "", {"Buscando… (Esc para detener)", "Searching… (Esc stops)", "Ricerca in corso… (Esc per fermare)"}},
    {Text, "", {"Ninguna partida coincide", "No game matches", "Nessuna partita corrisponde"}},
    {Text, "", {"Ninguna partida coincide con la búsqueda", "No game matches the search",
                "Nessuna partita corrisponde alla ricerca"}},
    {Text, "", {"%1 partidas encontradas", "%1 games found", "%1 partite trovate"}},
    {Text, "", {"búsqueda detenida", "search stopped", "ricerca interrotta"}},
    {Text, "", {"%1 de %2", "%1 of %2", "%1 di %2"}},
    {Text, "", {"%1 de %2 partidas", "%1 of %2 games", "%1 di %2 partite"}},
    {Text, "", {"ya no coincide", "no longer matches", "non corrisponde più"}},
    {Text, "", {"Espere a que termine la operación en curso", "Wait until the running operation ends",
                "Attendi che termini l'operazione in corso"}},
    {Text, "", {"No hay ningún fichero abierto", "No file is open", "Nessun file è aperto"}},
    {Text, "", {"Otro programa ha modificado el fichero desde que se leyó; ábralo de nuevo",
                "Another program changed the file since it was read; open it again",
                "Un altro programma ha modificato il file dopo la lettura; riaprilo"}},
    {Text, "", {"El índice de cabeceras del fichero no está disponible; ábralo de nuevo",
                "The file's header index is not available; open it again",
                "L'indice delle intestazioni del file non è disponibile; riaprilo"}},
    {Text, "", {"Los criterios no son válidos", "The criteria are not valid", "I criteri non sono validi"}},
    {Text, "", {"La fecha «%1» no es válida: se escribe AAAA, AAAA.MM o AAAA.MM.DD",
                "The date \"%1\" is not valid: write YYYY, YYYY.MM or YYYY.MM.DD",
                "La data «%1» non è valida: si scrive AAAA, AAAA.MM o AAAA.MM.GG"}},
    {Text, "", {"El código ECO «%1» no es válido: va de A00 a E99", "The ECO code \"%1\" is not valid: it runs from A00 to E99",
                "Il codice ECO «%1» non è valido: va da A00 a E99"}},
    {Text, "", {"«%1» no es válido: se espera un número entero de 0 a %2",
                "\"%1\" is not valid: a whole number from 0 to %2 is expected",
                "«%1» non è valido: serve un numero intero da 0 a %2"}},
    {Text, "", {"Un intervalo termina antes de empezar (fechas, ECO, Elo o movimientos)",
                "A range ends before it starts (dates, ECO, Elo or moves)",
                "Un intervallo finisce prima di iniziare (date, ECO, Elo o mosse)"}},
};

// The column text of the Text row that has this text in any column; null when none has.
const char* TextRowMatch(const QString& text, int column) {
    // An empty text returns at once, before the table is decoded. Without texts or titles are left
    // as they are. No Text row in the table has an empty text, so this changes no result; it only
    // saves the scan.
    if (text.isEmpty()) return nullptr;
    // A linear scan in table order that stops at the first Text row with a match. Each call
    // decodes every candidate from UTF-8 again, so the cost of one lookup grows with the number of
    // rows. A translation pass over a large tree pays it once per object and per pass.
    for (const TProgramText& row : Rows) {
        // Only Text rows take part. An ActionCaption, ActionHint, TabCaption, MenuTitle,
        // ListHeader, StatusHint or BoardText row is skipped even when its text matches.
        // "Deshacer" is therefore never found here. A button's "&Aceptar" is found only through
        // the separate Text row that repeats the BoardText row's texts.
        if (row.Kind != Text) continue;
        // All three columns are tried, so the text shown in any language leads to its row. For
        // example, "Close" with column 2 finds the row {"Cerrar", "Close", "Chiudi"} and returns
        // "Chiudi". The column is used as an index without a check, so callers keep it within 0 to
        // 2.
        for (const char* candidate : row.Texts)
            if (text == QString::fromUtf8(candidate)) return row.Texts[std::size_t(column)];
    }
    // Reached when no Text row holds the text exactly. The match is on the whole string, so a text
    // must be looked up before its %1 arguments are filled in. "Grupo 3, misma partida" comes back
    // null, while "Grupo %1, misma partida" finds its row. For this reason every column of a row
    // keeps the same numbered placeholders, so a caller's arg calls fit whichever column is
    // returned.
    return nullptr;
}

// Translates every object of type TObject under root, and root itself, through a pair of
// member-function pointers. get reads the current text; set writes the translation. An object
// whose text matches no Text row keeps its text. Each instantiation makes its own pass over the
// tree. An object that is several of these types at once, such as a label, which is also a widget,
// is visited once in each pass that covers it, and each pass reads a different property.
template <typename TObject, typename TGet, typename TSet>
void TranslateAll(QObject& root, int column, TGet get, TSet set) {
    // findChildren searches the whole tree by default, so children nested at any depth are
    // included. Root itself is never among its own children.
    QList<TObject*> objects = root.findChildren<TObject*>();
    // Root is put at the front when it is itself a TObject. A dialog passed as root then has its
    // own window title translated, not only its children's texts.
    if (auto* self = qobject_cast<TObject*>(&root)) objects.prepend(self);
    // For example, with column 2 a push button reading "Cancelar" gets "Annulla". With column 0 a
    // button reading "&OK" gets "&Aceptar". A button reading plain "OK" stays as it is, because no
    // Text row holds that exact text.
    for (TObject* object : objects)
        if (const char* text = TextRowMatch((object->*get)(), column)) (object->*set)(QString::fromUtf8(text));
}

}  // namespace

// Returns the whole table, with rows of every kind in table order. Rows is a namespace-scope
// constexpr array, so the span stays valid for the program's whole run and callers may keep it.
std::span<const TProgramText> ProgramTexts() { return Rows; }

// Translates one literal into the language given by name. Only Text rows are looked at. The
// literal may be in any of the three languages, since TextRowMatch tries every column.
QString ProgramText(const char* spanish, const QString& language) {
    // Decoded once and used both for the lookup and as the result when nothing matches.
    const QString text = QString::fromUtf8(spanish);
    // An unknown language name gives column -1 from LanguageColumn. std::max turns that into
    // column 0, so a Spanish text is returned and no index falls outside the row. For example,
    // ProgramText("Cerrar", "Deutsch") gives "Cerrar", and ProgramText("Cerrar", "Italiano") gives
    // "Chiudi".
    const char* translated = TextRowMatch(text, std::max(0, LanguageColumn(language)));
    // Without a matching Text row the literal comes back unchanged. ProgramText("Deshacer",
    // "English") returns "Deshacer", because that text sits only in an ActionCaption row.
    return translated ? QString::fromUtf8(translated) : text;
}

// Rewrites in place every matching text under root into the column's language. Texts are
// recognised in any language, so calling it again with another column switches the interface
// again. For example, a button shown as "Cancel" after a call with column 1 becomes "Annulla"
// after a call with column 2. Texts that match no Text row, such as game titles or filled-in
// messages, are left alone.
void TranslateProgramTexts(QObject& root, int column) {
    // A column outside 0 to 2 leaves every text as it is. Without this check, TextRowMatch would
    // index past the end of a row's three texts.
    if (column < 0 || column >= LanguageCount) return;
    // Actions are not widgets, so they need their own pass; the menus that list them show this
    // text.
    TranslateAll<QAction>(root, column, &QAction::text, &QAction::setText);
    // Covers every button derived from QAbstractButton, including push buttons, check boxes, radio
    // buttons and tool buttons. Mnemonic ampersands are part of the compared text, which is why
    // the table holds "&Aceptar" and "&OK" with the ampersand.
    TranslateAll<QAbstractButton>(root, column, &QAbstractButton::text, &QAbstractButton::setText);
    // A label is compared by its whole text. A label holding rich text, or a text with its numbers
    // already filled in, matches no row and keeps its text.
    TranslateAll<QLabel>(root, column, &QLabel::text, &QLabel::setText);
    // A group box shows its caption through title rather than text, so it gets its own getter and
    // setter pair.
    TranslateAll<QGroupBox>(root, column, &QGroupBox::title, &QGroupBox::setTitle);
    // The last pass visits every widget, including the labels and buttons already handled, but
    // compares only window titles. A widget with an empty title is turned away at the first line
    // of TextRowMatch. A top-level window passed as root is reached through the prepend in
    // TranslateAll.
    TranslateAll<QWidget>(root, column, &QWidget::windowTitle, &QWidget::setWindowTitle);
}
