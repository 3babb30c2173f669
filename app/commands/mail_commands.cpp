/*
 * Puts the two mail commands in the menus and turns their input into a message for SendMail. The
 * file command mails the file chosen in the list. The game command mails the game as PGN text,
 * under a title built from its tags, with a PNG picture of the board attached when it could be
 * written.
 */
#include "app/commands/mail_commands.h"

#include <QAction>
#include <QFile>

#include "app/board_panel/board_panel.h"
#include "app/board_panel/board_picture.h"
#include "app/commands/comment_editor.h"
#include "app/commands/exports.h"
#include "app/files/game_file_opener.h"
#include "app/commands/mail.h"
#include "app/files/file_session.h"
#include "app/game/game_session.h"
#include "app/widgets/window_menus.h"
#include "app/widgets/menu_lookup.h"
#include "notation/gui/notation_view.h"
#include "store/gui/pgn_display_text.h"
#include "store/gui/rejilla.h"

// Fields are joined even when empty. For example White "A", Black "B", Site "Madrid", Event
// "Open", Year 1999 and Result "1-0" give "A - B   Madrid Open (1999) 1-0".
QString GameTitle(const TNotation& notation) {
    const TEventData& h = notation.Header;
    std::string title = h.White + " - " + h.Black + "   " + h.Site + " " + h.Event;
    if (h.Year != 0) title += " (" + std::to_string(h.Year) + ")";
    title += " " + h.Result;
    return PgnDisplayText(title);
}

// The window is the QObject parent, so the commands live as long as it does.
TMailCommands::TMailCommands(const TWindowMenus& menus, TFileSession& files, TGameSession& game)
    : QObject(menus.Window), files_(files), game_(game) {
    actFenviar = AddNamedAction(*menus.File, "actFenviar", QStringLiteral("Enviar"));
    actPenviarCorreo = AddNamedAction(*menus.Game, "actPenviarCorreo", QStringLiteral("Enviar por correo"));
    connect(actFenviar, &QAction::triggered, this, &TMailCommands::SendFile);
    connect(actPenviarCorreo, &QAction::triggered, this, &TMailCommands::SendGame);
}

void TMailCommands::SendFile() {
    // The list gives the name as bytes, and QFile::decodeName turns them into a QString. An empty
    // name means no file is chosen, and nothing is sent.
    const QString file = QFile::decodeName(QByteArray::fromStdString(files_.Rejilla.List().CurrentFileName()));
    if (file.isEmpty()) return;
    // The file's path is both the subject and the one attachment, and the body is empty.
    SendMail({file, {}, {file}});
}

void TMailCommands::SendGame() {
    TNotation& notation = game_.Notation();
    // The picture is named after the move ("12...Cf3"); marks such as "#" that mean
    // something in paths and URLs become "_".
    QString name = CommentEditorCaption(notation);
    // For example "12...Cf3#" becomes "12...Cf3_", while dots, "+", "=" and "-" stay.
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != u'.' && c != u'+' && c != u'=' && c != u'-') c = u'_';
    // A caption with no characters left still needs a file name for the picture.
    if (name.isEmpty()) name = QStringLiteral("Tablero");
    TMailMessage message{GameTitle(notation), PgnDisplayText(notation.GetPGN()), {}};
    const QString picture = WriteExportPicture(name + QStringLiteral(".png"), PositionPicture(*game_.BoardPanel->Tablero));
    // When the picture could not be written, the path is empty and the game is sent without an
    // attachment.
    if (!picture.isEmpty()) message.Attachments << picture;
    SendMail(message);
}
