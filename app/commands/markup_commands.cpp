/*
 * Keeps the board's marked squares and arrows and the comment of the shown move in step. The
 * board's right-click callback toggles a mark, and Store writes the result back into the comment
 * and redraws the board from it. The board therefore always shows what the comment holds. The
 * clock setting is read once at construction and then follows the checkable action, which saves it
 * on each toggle.
 */
#include "app/commands/markup_commands.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

#include "app/board_panel/board_panel.h"
#include "app/game/game_session.h"
#include "app/widgets/menu_lookup.h"
#include "app/widgets/window_menus.h"
#include "board/brett.h"
#include "notation/game/notation.h"

namespace {

// The clocks are shown when this setting has never been stored (see the default of true below).
const QString ShowClocksKey = QStringLiteral("Notacion/MostrarRelojes");

}  // namespace

// With no current node the cursor is before the first move, so the game comment holds the markup.
TMarkup ShownMarkup(const TNotation& game) {
    return CommentMarkup(game.CurrentNode != nullptr ? game.CurrentNode->Comment : game.GameComment);
}

TMarkupCommands::TMarkupCommands(const TWindowMenus& menus, TGameSession& game) : QObject(menus.Window), game_(game) {
    QMenu& menu = *menus.Notation;
    menu.addSeparator();
    ClearMarkup = AddNamedAction(menu, "actNborrarmarcas", QStringLiteral("Borrar las marcas del tablero"),
                                 QStringLiteral("Borrar las casillas marcadas y las flechas del movimiento"));
    connect(ClearMarkup, &QAction::triggered, this, &TMarkupCommands::Clear);
    ShowClocks = AddNamedAction(menu, "actNrelojes", QStringLiteral("Mostrar el tiempo del reloj"),
                                QStringLiteral("Mostrar el tiempo del reloj tras cada movimiento"));
    ShowClocks->setCheckable(true);
    ShowClocks->setChecked(QSettings().value(ShowClocksKey, true).toBool());
    // The notation takes the stored setting at once, so the view and the menu's check agree before
    // the first toggle.
    game_.Notation().ShowClocks = ShowClocks->isChecked();
    connect(ShowClocks, &QAction::toggled, this, &TMarkupCommands::SetShowClocks);
    // The board hands every marking gesture here; the board reference it passes is not needed.
    game_.BoardPanel->Tablero->OnMarkup = [this](TBrett&, TMarkColour colour, std::int32_t from, std::int32_t to) {
        Draw(colour, from, to);
    };
}

void TMarkupCommands::ShowMarkup() { game_.BoardPanel->Tablero->SetMarkup(ShownMarkup(game_.Notation())); }

void TMarkupCommands::Draw(TMarkColour colour, std::int32_t from, std::int32_t to) {
    TMarkup markup = ShownMarkup(game_.Notation());
    // A press and release on one square toggles that square's mark; two different squares toggle
    // an arrow between them.
    if (from == to) ToggleSquare(markup, colour, from);
    else ToggleArrow(markup, colour, from, to);
    Store(markup);
}

void TMarkupCommands::Clear() {
    // When nothing is marked, no new comment is written.
    if (!ShownMarkup(game_.Notation()).Empty()) Store(TMarkup{});
}

void TMarkupCommands::Store(const TMarkup& markup) {
    TNotation& game = game_.Notation();
    std::string comment;
    // The current text is read first so that WithMarkup can replace only its squares and arrows
    // and keep the rest of the comment.
    game.GetComment(comment);
    game.SetComment(WithMarkup(comment, markup));
    // The board is redrawn from the comment just stored, not from the markup in hand.
    ShowMarkup();
}

void TMarkupCommands::SetShowClocks(bool show) {
    // Relayout lays the notation out again so the times appear or vanish at once.
    QSettings().setValue(ShowClocksKey, show);
    game_.Notation().ShowClocks = show;
    game_.Notation().Relayout();
}
