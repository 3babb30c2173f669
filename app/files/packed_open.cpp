/*
 * Turns a file name into the name to open, asking which PGN file to open only when the name is a
 * zip archive without an entry part and the archive lists at least two PGN files. The answer is
 * appended after a colon as "ARCHIVE:NAME". AskArchiveEntry is a chooser built on a list dialog,
 * and PackedFaultText turns the store's refusal reason into a sentence in the interface language.
 */
#include "app/files/packed_open.h"

#include <QFile>
#include <QFileInfo>
#include <QInputDialog>

#include "app/languages/program_texts.h"
#include "store/packed/packed_format.h"
#include "store/packed/zip_archive.h"

std::optional<QString> ResolvePackedName(const QString& fileName, const TEntryChooser& choose) {
    const std::string path = QFile::encodeName(fileName).toStdString();
    // A name that is not packed, or already names its entry, is returned as it stands.
    if (!IsPackedFileName(path) || !SplitPackedName(path).entry.empty()) return fileName;
    // Only zip archives are offered a choice; any other packed format goes through unchanged.
    if (PackedFormatOfFile(path) != TPackedFormat::Zip) return fileName;
    std::vector<TZipEntry> entries;
    TPackedError error;
    // An archive that cannot be listed is refused by the opening itself, with the reason.
    if (!ListZipPgnEntries(path, entries, error) || entries.size() < 2) return fileName;
    QStringList names;
    for (const TZipEntry& entry : entries) names << QString::fromStdString(entry.name);
    const std::optional<QString> chosen = choose(fileName, names);
    // An empty answer counts as cancelled, just like no answer.
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    // For example, "games.zip" with "b.pgn" chosen gives "games.zip:b.pgn", which SplitPackedName
    // takes apart again when the opener checks the archive.
    return fileName + QLatin1Char(':') + *chosen;
}

std::optional<QString> AskArchiveEntry(QWidget* parent, const QString& language, const QString& archive,
                                       const QStringList& entries) {
    bool accepted = false;
    // The entries come in their listed order with the first one preselected; the list is not
    // editable, so only a listed name can come back.
    const QString chosen = QInputDialog::getItem(
        parent, ProgramText("Elegir un fichero del archivo", language),
        ProgramText("%1 contiene varios ficheros de partidas. ¿Cuál desea abrir?", language).arg(QFileInfo(archive).fileName()),
        entries, 0, false, &accepted);
    if (!accepted) return std::nullopt;
    return chosen;
}

QString PackedFaultText(TPackedFault fault, const QString& language) {
    const auto text = [&language](const char* spanish) { return ProgramText(spanish, language); };
    switch (fault) {
    // None has no sentence of its own and shows the same one as Unreadable.
    case TPackedFault::None:
    case TPackedFault::Unreadable: return text("No se puede leer el fichero.");
    case TPackedFault::NotPacked: return text("El fichero no está en el formato comprimido que indica su nombre.");
    case TPackedFault::Truncated: return text("El fichero está cortado: termina antes de tiempo.");
    case TPackedFault::Damaged: return text("El fichero está dañado.");
    case TPackedFault::TooLarge: return text("El fichero se descomprime en mucho más de lo que ocupa y se rechaza por seguridad.");
    case TPackedFault::UnsafeEntry:
        return text("El archivo contiene una entrada peligrosa (\"..\", una ruta absoluta o un enlace).");
    case TPackedFault::Encrypted: return text("El archivo contiene una entrada cifrada.");
    case TPackedFault::NoPgnEntry: return text("El archivo no contiene ningún fichero PGN.");
    case TPackedFault::EntryNeeded:
    case TPackedFault::NoSuchEntry: return text("El archivo no contiene ese fichero PGN.");
    case TPackedFault::NoCacheFolder: return text("No hay carpeta de caché donde descomprimirlo.");
    case TPackedFault::NoRoom: return text("El disco se llenaría: no hay espacio para descomprimirlo.");
    case TPackedFault::WriteFailed: return text("No se pudo escribir la copia descomprimida.");
    }
    // Reached only by a value outside the listed cases, with the Unreadable sentence.
    return text("No se puede leer el fichero.");
}
