/*
 * Builds the menu "Notación" from tables and small helpers, and sends each command to the game's
 * TNotation. Edits that can change the main line or the cursor end in ShowEditedGame, which makes
 * the board and the listeners follow. The constructor builds the menu, then the navigation
 * buttons, and the pop-up menu last. The pop-up copies the menu's actions as they are at that
 * moment, so anything added to the menu afterwards does not appear in it. The paste command asks
 * the game session whether to replace the game or start a new one before it changes anything.
 */
#include "app/commands/notation_commands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

#include "app/board_panel/board_panel.h"
#include "app/commands/comment_editor.h"
#include "app/desktop/desktop_hand_over.h"
#include "app/commands/exports.h"
#include "app/game/game_session.h"
#include "app/settings/program_state.h"
#include "app/widgets/menu_lookup.h"
#include "app/commands/notation_copies.h"
#include "notation/gui/notation_view.h"
#include "notation/history/moves_transfer.h"
#include "store/gui/pgn_display_text.h"

namespace {

// One row per move-note command; an empty Value marks the command that removes the note.
struct TNoteAction {
    const char* ObjectName;
    const char* Caption;
    const char* Value;  // the glyph, or the NAG code as text
};

// The last row, with an empty glyph, gets a separator above it in CreateMoveNotes.
constexpr TNoteAction moveNotes[] = {
    {"actNM1", "! Bueno", "!"},         {"actNM2", "? Pobre", "?"},
    {"actNM3", "!! Muy bueno", "!!"},   {"actNM4", "?? Muy pobre", "??"},
    {"actNM5", "!? Especulativo", "!?"}, {"actNM6", "?! Cuestionable", "?!"},
    {"actNMeliminar", "Eliminar nota", ""},
};

// Null codes: the two decisive advantages have no command behind them.
struct TPositionNote {
    const char* ObjectName;
    const char* Caption;
    int Nag;  // -1: no command
};

// NAG 0 ("Eliminar") gets a separator above it, and rows with -1 get a menu item but no handler.
constexpr TPositionNote positionNotes[] = {
    {"actNPBlancasVentajaClara", "Las blancas tienen una ventaja clara", 18},
    {"actNPBlancasPequenaVentaja", "Las blancas tienen una pequeña ventaja", 16},
    {"actNPBlancasVentajaDecisiva", "Las blancas tienen una ventaja decisiva", -1},
    {"actNPposicionigualada", "Posición igualada", 11},
    {"actNPNegrasVentajaClara", "Las negras tienen una ventaja clara", 17},
    {"actNPNegrasPequenaVentaja", "Las negras tienen una pequeña ventaja", 19},
    {"actNPNegrasVentajaDecisiva", "Las negras tienen una ventaja decisiva", -1},
    {"actNPzugswang", "Zugswang", 22},
    {"actNPMovimientoforzado", "Movimiento forzado (con los demás se pierde)", 8},
    {"actNPincierta", "Posición incierta", 13},
    {"actNPiniciativa", "Iniciativa", 36},
    {"actNPataque", "Ataque", 40},
    {"actNPcontrataque", "Contraataque", 132},
    {"actNPcompensacion", "Con compensación de material", 44},
    {"actNPeliminar", "Eliminar", 0},
};

// The PGN text is turned into display text before it reaches the clipboard.
void SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(PgnDisplayText(text)); }

}  // namespace

TNotationCommands::TNotationCommands(const TWindowMenus& menus, TGameSession& game)
    : QObject(menus.Window), menus_(menus), game_(game) {
    QMenu& menu = *menus_.Notation;
    CreateAnnotationActions(menu);
    menu.addSeparator();
    CreateClipboardActions(menu);
    menu.addSeparator();
    CreateEditingActions(menu);
    CreateNavigation();
    CreatePopup();
}

TNotation& TNotationCommands::notation() const { return game_.Notation(); }

// A null command leaves the action unconnected, so the caller can attach its own lambda.
QAction* TNotationCommands::Add(QMenu& menu, const char* objectName, const char* caption,
                                void (TNotationCommands::*command)()) {
    QAction* action = AddNamedAction(menu, objectName, QString::fromUtf8(caption));
    if (command != nullptr) connect(action, &QAction::triggered, this, command);
    return action;
}

// Every edit made through this helper is followed by ShowEditedGame, so the board and the opening
// labels see the changed game.
QAction* TNotationCommands::AddEdit(QMenu& menu, const char* objectName, const char* caption,
                                    void (TNotation::*edit)()) {
    QAction* action = AddNamedAction(menu, objectName, QString::fromUtf8(caption));
    connect(action, &QAction::triggered, this, [this, edit] {
        (notation().*edit)();
        ShowEditedGame();
    });
    return action;
}

void TNotationCommands::CreateAnnotationActions(QMenu& menu) {
    QAction* comment = Add(menu, "actNcomentar", "Comentar el movimiento seleccionado", &TNotationCommands::EditComment);
    comment->setToolTip(QStringLiteral("Introducir comentarios en el movimiento actual"));
    CreateMoveNotes(*AddNamedMenu(menu, "mnuNotassobreelmovimientojugado", QStringLiteral("Notas sobre el movimiento jugado")));
    CreatePositionNotes(*AddNamedMenu(menu, "mnuNotassobrelaposicion", QStringLiteral("Notas sobre la posición")));
    QMenu* timeNotes = AddNamedMenu(menu, "mnuNotassobrelapresiondeltiempo", QStringLiteral("Notas sobre la presión del tiempo"));
    // The time-pressure submenu gets no items and stays hidden.
    timeNotes->menuAction()->setVisible(false);
    Add(menu, "actNeliminarnotas", "Eliminar todas las notas", nullptr);
}

void TNotationCommands::CreateMoveNotes(QMenu& menu) {
    for (const TNoteAction& note : moveNotes) {
        // Only the empty-glyph row gets a separator.
        if (note.Value[0] == '\0') menu.addSeparator();
        QAction* action = Add(menu, note.ObjectName, note.Caption, nullptr);
        // The lambda captures a std::string copy of the glyph. The "Eliminar nota" row passes an
        // empty string to SetMoveGlyph.
        const std::string glyph = note.Value;
        connect(action, &QAction::triggered, this, [this, glyph] { notation().SetMoveGlyph(glyph); });
    }
}

void TNotationCommands::CreatePositionNotes(QMenu& menu) {
    for (const TPositionNote& note : positionNotes) {
        if (note.Nag == 0) menu.addSeparator();
        QAction* action = Add(menu, note.ObjectName, note.Caption, nullptr);
        // The decisive-advantage rows stop here, so their items do nothing when chosen.
        if (note.Nag < 0) continue;
        // Every NAG in the table is between 0 and 132, so the cast to std::uint8_t keeps the
        // value.
        const auto nag = std::uint8_t(note.Nag);
        connect(action, &QAction::triggered, this, [this, nag] { notation().SetPositionNag(nag); });
    }
}

void TNotationCommands::CreateClipboardActions(QMenu& menu) {
    Add(menu, "actNEnviaraficheroASCII", "Enviar notación a fichero de texto ASCII", &TNotationCommands::ExportText);
    QMenu& copy = *AddNamedMenu(menu, "mnuCopiar", QStringLiteral("Copiar"));
    Add(copy, "actNcopiar", "Copiar la notación al portapapeles", &TNotationCommands::CopyNotation);
    Add(copy, "actNcopiarsincomentarios", "Copiar la notación al portapapeles sin comentarios",
        &TNotationCommands::CopyWithoutComments);
    Add(copy, "actNcopiassinvariantes", "Copiar la notación al portapapeles sin variantes",
        &TNotationCommands::CopyWithoutVariations);
    Add(copy, "actNcopiarsincomentariosvariantes", "Copiar la notación al portapapeles sin comentarios y sin variantes",
        &TNotationCommands::CopyWithoutCommentsAndVariations);
    Add(copy, "actNCopiarSieteEtiquetas", "Copiar la notación con las siete etiquetas", &TNotationCommands::CopySevenTags);
    QMenu& cut = *AddNamedMenu(menu, "mnuCortar", QStringLiteral("Cortar"));
    QAction* cutAfter = Add(cut, "actNcortar", "Cortar la notación al portapapeles", nullptr);
    connect(cutAfter, &QAction::triggered, this, [this] {
        // true cuts the moves after the selected one; false, with cutBefore below, cuts the moves
        // before it.
        notation().CutMoves(true);
        ShowEditedGame();
    });
    QAction* cutBefore = Add(cut, "actNcortaranteriores", "Cortar movimientos anteriores al seleccionado", nullptr);
    connect(cutBefore, &QAction::triggered, this, [this] {
        notation().CutMoves(false);
        ShowEditedGame();
    });
    Add(menu, "actNpegar", "Pegar notación desde el portapapeles", &TNotationCommands::PasteGame);
    QMenu& fen = *AddNamedMenu(menu, "mnuForsythEdwardsNotationFEN", QStringLiteral("Notación Forsyth-Edwards (FEN)"));
    Add(fen, "actNcopiarFEN", "Copiar al portapapeles notación en formato FEN", &TNotationCommands::CopyFen);
    Add(fen, "actNpegarFEN", "Pegar notación en formato FEN", &TNotationCommands::PasteFen);
}

void TNotationCommands::CreateEditingActions(QMenu& menu) {
    QMenu& remove = *AddNamedMenu(menu, "mnuEliminar", QStringLiteral("Eliminar"));
    AddEdit(remove, "actNeliminarcomentarios", "Eliminar comentarios", &TNotation::DeleteAllComments);
    AddEdit(remove, "actNeliminarvariantes", "Eliminar variantes", &TNotation::DeleteAllVariations);
    AddEdit(remove, "actNeliminarmovimientos", "Eliminar movimientos", &TNotation::DeleteAllMoves);
    QMenu& variations = *AddNamedMenu(menu, "mnuVariante", QStringLiteral("Variante"));
    QAction* deleteVariation = Add(variations, "actNeliminarvarianteseleccionada", "Eliminar la variante seleccionada", nullptr);
    connect(deleteVariation, &QAction::triggered, this, [this] {
        notation().DeleteVariation();
        ShowEditedGame();
    });
    QAction* promote = Add(variations, "actNpromocionar", "Promocionar la variante seleccionada", nullptr);
    connect(promote, &QAction::triggered, this, [this] {
        notation().PromoteVariation();
        ShowEditedGame();
    });
    menu.addSeparator();
    // Hiding the moves after the current one has no operation behind it: it stays disabled.
    QAction* hideFollowing = Add(menu, "actNocultar", "Ocultar los movimientos siguientes al seleccionado", nullptr);
    hideFollowing->setCheckable(true);
    hideFollowing->setEnabled(false);
    QAction* hideAll = Add(menu, "actNocultartodoslosmovimientos", "Ocultar todos los movimientos", nullptr);
    hideAll->setCheckable(true);
    // Hiding or showing all moves changes only what the notation draws, so no ShowEditedGame
    // follows.
    connect(hideAll, &QAction::toggled, this, [this](bool hide) {
        if (hide) {
            notation().HideAllMoves();
        } else {
            notation().ShowAllMoves();
        }
    });
}

void TNotationCommands::CreateNavigation() {
    struct TStep {
        const char* ObjectName;
        const char* Hint;
        QStyle::StandardPixmap Icon;
        // The step's bool result is not used by the button.
        bool (TNotation::*Step)();
    };
    static constexpr TStep steps[] = {
        {"actNPrimerMovimiento", "Ir al primer movimiento", QStyle::SP_MediaSkipBackward, &TNotation::FirstMove},
        {"actNMovimientoAnterior", "Ir al movimiento anterior", QStyle::SP_MediaSeekBackward, &TNotation::PreviousMove},
        {"actNsiguientemovimiento", "Ir al siguiente movimiento", QStyle::SP_MediaSeekForward, &TNotation::NextMove},
        {"actNultimomovimiento", "Ir al último movimiento", QStyle::SP_MediaSkipForward, &TNotation::LastMove},
    };
    menus_.ToolBar->addSeparator();
    for (const TStep& step : steps) {
        const QString hint = QString::fromUtf8(step.Hint);
        // The icons come from the window's style, so they follow the platform's theme.
        QAction* action = menus_.ToolBar->addAction(menus_.Window->style()->standardIcon(step.Icon), hint);
        action->setObjectName(QString::fromLatin1(step.ObjectName));
        action->setToolTip(hint);
        const auto move = step.Step;
        // The lambda captures the member pointer by value, so each button calls its own step.
        connect(action, &QAction::triggered, this, [this, move] { (notation().*move)(); });
    }
}

void TNotationCommands::CreatePopup() {
    PopupNotacion = new QMenu(menus_.Window);
    PopupNotacion->setObjectName(QStringLiteral("PopupNotacion"));
    // These are the same QAction objects as the menu's, including submenus and separators, so
    // their enabled and checked states are shared. Actions added to the menu later are not copied.
    PopupNotacion->addActions(menus_.Notation->actions());
    game_.Notacion->setContextMenuPolicy(Qt::CustomContextMenu);
    // The notation widget asks for the menu at a local point, which mapToGlobal turns into screen
    // coordinates for popup.
    connect(game_.Notacion, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupNotacion->popup(game_.Notacion->mapToGlobal(at)); });
    // When the menu holds no action of this name, the toolbar gets no comment button. Otherwise
    // the button comes after the four navigation buttons.
    if (QAction* comment = menus_.Notation->findChild<QAction*>(QStringLiteral("actNcomentar"))) {
        comment->setIcon(menus_.Window->style()->standardIcon(QStyle::SP_FileDialogContentsView));
        menus_.ToolBar->addAction(comment);
    }
}

// The comment editor is opened in the program's language, with the window as its parent.
void TNotationCommands::EditComment() { EditCurrentComment(notation(), game_.State.Language, menus_.Window); }

void TNotationCommands::ExportText() {
    // The PGN text is written to a file and opened in the desktop's program; an empty path means
    // it was not written, and nothing opens.
    const QString path = WriteExportText(QStringLiteral("NotacionTexto.txt"), QByteArray::fromStdString(notation().GetPGN()));
    if (!path.isEmpty()) OpenWithDesktop(path);
}

void TNotationCommands::CopyNotation() { game_.Notacion->CopyPGNToClipboard(); }
void TNotationCommands::CopyWithoutComments() { CopyReduced(true, false); }
void TNotationCommands::CopyWithoutVariations() { CopyReduced(false, true); }
void TNotationCommands::CopyWithoutCommentsAndVariations() { CopyReduced(true, true); }

void TNotationCommands::CopyReduced(bool withoutComments, bool withoutVariations) {
    // ReducedCopy works on its own parsed copy of the PGN, so the shown game keeps its comments
    // and variations.
    SetClipboardText(ReducedCopy(notation().GetPGN(), withoutComments, withoutVariations));
}

void TNotationCommands::CopySevenTags() { SetClipboardText(SevenTagCopy(notation().GetPGN())); }

// A pasted game as a new one is not in the file: it gets no GameID, so saving it adds it
// to the file instead of overwriting the game shown before. Pasted into this game, its
// moves replace this game's, which keeps its tags and its place in the file.
void TNotationCommands::PasteGame() {
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    // Whitespace alone is not treated as a game.
    if (text.trimmed().isEmpty()) return;
    switch (game_.MakeWayForNewStart(true)) {
    case TNewStart::Cancelled:
        return;
    case TNewStart::NewGame:
        // The user is asked to save the current game before the paste; a refusal or a failed paste
        // leaves the game as it was.
        if (!game_.AskSave() || !game_.Notacion->PasteFromClipboard()) return;
        game_.CurrentGameId = -1;
        notation().SetModified(true);
        // Listeners are told the game now comes from outside the file.
        emit game_.ReplacedByOutsideGame();
        return;
    case TNewStart::ThisGame: {
        TNotation pasted;
        // The clipboard text is parsed into a separate notation so only its moves are taken.
        pasted.LoadGame(std::string_view(text.constData(), std::size_t(text.size())));
        TNotation& game = notation();
        game.LoadGame(GameWithMovesOf(game.GetPGN(), pasted.GetPGN()));
        game.SetModified(true);
        // After the replace, the cursor goes to the last pasted move before the board is
        // refreshed.
        game.LastMove();
        ShowEditedGame();
        return;
    }
    }
}

void TNotationCommands::CopyFen() { game_.BoardPanel->Tablero->CopyFEN(); }

// The board asks the window (MakeWayForNewStart) once the clipboard holds a position.
void TNotationCommands::PasteFen() { game_.BoardPanel->Tablero->PasteFEN(); }

void TNotationCommands::ShowEditedGame() {
    // Fires the move change so the board shows the cursor's position, then emits MainLineEdited
    // for listeners of the main line.
    notation().FireMoveChange(false);
    emit game_.MainLineEdited();
}
