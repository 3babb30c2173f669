/*
 * Formats a game header as a one-line title and cuts a path down to a bare file name.
 */
#include "app/game_captions.h"

#include <QFileInfo>

#include "store/gui/pgn_display_text.h"

QString GameTitle(const TEventData& h) {
    QString title = PgnDisplayText(h.White) + " - " + PgnDisplayText(h.Black) + "   " + PgnDisplayText(h.Site) + " " +
                    PgnDisplayText(h.Event);
    if (h.Year != 0) title += " (" + QString::number(h.Year) + ")";
    return title + " " + PgnDisplayText(h.Result);
}

QString FileNameWithoutExt(const QString& path) {
    // Only '/' separates folders. For ".../game.v2.pgn" the suffix is "pgn", and the cut at ".pgn"
    // leaves "game.v2".
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty()) return name;
    return name.left(name.indexOf(QLatin1Char('.') + suffix));
}
