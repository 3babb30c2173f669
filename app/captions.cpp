#include "app/captions.h"

#include <array>

namespace {

struct TCaptionRow {
    TCaptionSlot slot;
    std::array<const char*, 3> texts;
};

constexpr TCaptionRow captionRows[] = {
    {TCaptionSlot::OpenFileTitle, {"Abrir fichero", "Open file", "Apri il file"}},
    {TCaptionSlot::OpenFileMissing,
     {"El fichero que intenta abrir no existe", "The file that tries to open does not exist",
      "Il file che si tenta di aprire non esiste"}},
    {TCaptionSlot::OpenFileMissingHint,
     {"Compruebe que no ha eliminado el fichero o que la ruta existe",
      "Make sure that it has not eliminated the file or that the path there",
      "Controlla di non aver eliminato il file o che il percorso esista"}},
    {TCaptionSlot::OpenFileNotGames,
     {"El fichero que intenta abrir no es un fichero de partidas",
      "The file that tries to open is not a file of chess games",
      "Il file che si tenta di aprire non è un file di partite"}},
    {TCaptionSlot::OpenFileNotGamesHint,
     {"Compruebe que se trata de un fichero Portable Game Notation",
      "Make sure that this is a file Portable Game Notation",
      "Verifica che si tratta di un file Portable Game Notation"}},
    {TCaptionSlot::AnalysisCommand, {"Motor de análisis Crafty", "Crafty Chess Engine", "Motore di analisi Crafty"}},
    {TCaptionSlot::OpeningsFolderName, {"Apertura", "Opening", "Apertura"}},
    {TCaptionSlot::EventsFolderName, {"Eventos", "Events", "Eventi"}},
    {TCaptionSlot::PlayersFolderName, {"Jugadores", "Players", "Giocatori"}},
    {TCaptionSlot::FavouritesFolderName, {"Favoritos", "Favorites", "Favoriti"}},
    {TCaptionSlot::UpdateNoneTitle, {"Actualizar Veltrano", "Check for updates", "Aggiorna Veltrano"}},
    {TCaptionSlot::UpdateNoneInstruction,
     {" Está utilizando la última versión de Veltrano", "Is using the latest version of Veltrano",
      "Stai utilizzando l'ultima versione di Veltrano"}},
    {TCaptionSlot::UpdateNoneContent,
     {"Compruebe periódicamente si existen actualizaciones", "Check regularly for updates",
      "Controlla periodicamente se esistono aggiornamenti"}},
    {TCaptionSlot::DlgCancel, {"Cancelar", "Cancel", "Cancella"}},
    {TCaptionSlot::DlgCaption, {"Descargando", "Downloading", "Downloading"}},
    {TCaptionSlot::DlgClose, {"Cerrar", "Close", "Chiudi"}},
    {TCaptionSlot::DlgCompleted, {"completado", "completed", "completed"}},
    {TCaptionSlot::DlgCopying, {"Copiando", "Copying", "Copying"}},
    {TCaptionSlot::DlgElapsedTimeLabel, {"Tiempo transcurrido:", "Elapsed time :", "Elapsed time :"}},
    {TCaptionSlot::DlgFileLabel, {"Fichero:", "File :", "File :"}},
    {TCaptionSlot::DlgFileOfLabel, {"de", "of", "of"}},
    {TCaptionSlot::DlgFromServerLabel, {"de", "from", "from"}},
    {TCaptionSlot::DlgOpenFile, {"Abrir fichero", "Open file", "Open file"}},
    {TCaptionSlot::DlgOpenFolder, {"Abrir carpeta", "Open folder", "Open folder"}},
    {TCaptionSlot::DlgProgressLabel, {"Progreso:", "Progress :", "Progress :"}},
    {TCaptionSlot::DlgRateLabel, {"Transferencia:", "Transfer rate :", "Transfer rate :"}},
    {TCaptionSlot::DlgTimeLabel, {"Tiempo restante:", "Estimated time left :", "Estimated time left :"}},
    {TCaptionSlot::DlgToServerLabel, {"a", "to", "to"}},
    {TCaptionSlot::DlgUpload, {"Subiendo", "Uploading", "Uploading"}},
};

}  // namespace

int LanguageColumn(const QString& language) {
    static const QString names[] = {QStringLiteral("Castellano"), QStringLiteral("English"),
                                    QStringLiteral("Italiano")};
    for (int column = 0; column < 3; ++column) {
        if (language == names[column]) {
            return column;
        }
    }
    return -1;
}

QString Caption(TCaptionSlot slot, const QString& language) {
    const int column = LanguageColumn(language);
    if (column < 0) {
        return {};
    }
    for (const TCaptionRow& row : captionRows) {
        if (row.slot == slot) {
            return QString::fromUtf8(row.texts[column]);
        }
    }
    return {};
}
