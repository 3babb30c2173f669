/*
 * Builds display texts from a file path or a game header. Tab names drop the extension unless the
 * name is a packed one. The title and opening texts pass each header field through PgnDisplayText.
 */
#include "app/game/game_captions.h"

#include <QFileInfo>

#include "store/gui/pgn_display_text.h"
#include "store/packed/packed_format.h"
#include "store/tags/event_data.h"

QString FileNameWithoutExt(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name with no dot, or with only a leading one (".pgn"), is kept whole.
    if (dot <= 0) return name;
    // The name is cut at the first occurrence of the last extension, so "x.pgn.pgn" (dot 5, ".pgn"
    // first found at 1) gives "x".
    return name.left(name.indexOf(name.mid(dot)));
}

QString GamesTabName(const QString& path) {
    const QByteArray name = path.toUtf8();
    if (!IsPackedFileName(name.toStdString())) return FileNameWithoutExt(path);
    const TPackedName packed = SplitPackedName(name.toStdString());
    const QString file = QFileInfo(QString::fromStdString(packed.file)).fileName();
    return packed.entry.empty() ? file : file + QLatin1Char(':') + QString::fromStdString(packed.entry);
}

QString ExpandOpeningAbbreviations(QString text) {
    static const std::pair<const char*, const char*> abbreviations[] = {
        {"GRA", "Gambito de Rey aceptado"},
        {"GRD", "Gambito de Rey declinado"},
        {"GDD", "Gambito de Dama declinado"},
        {"GDA", "Gambito de Dama aceptado"},
    };
    // Every occurrence is replaced, in table order, even one inside a longer word.
    for (const auto& [shortForm, longForm] : abbreviations)
        text.replace(QLatin1String(shortForm), QString::fromUtf8(longForm), Qt::CaseSensitive);
    return text;
}

QString GameTitle(const TEventData& header) {
    QString title = PgnDisplayText(header.White) + QStringLiteral(" - ") + PgnDisplayText(header.Black) +
                    QStringLiteral("   ") + PgnDisplayText(header.Site) + QLatin1Char(' ') +
                    PgnDisplayText(header.Event);
    // A year of 0 means no year, so no brackets are added.
    if (header.Year != 0) title += QStringLiteral(" (") + QString::number(header.Year) + QLatin1Char(')');
    return title + QLatin1Char(' ') + PgnDisplayText(header.Result);
}
