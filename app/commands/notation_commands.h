#pragma once
// The commands of the menu "Notación", also on the notation's pop-up menu and the
// toolbar: comments and glyphs, the clipboard copies and pastes, the text export,
// cutting, deleting and hiding moves, and moving through the game.

#include <QObject>
#include <array>
#include <cstdint>

#include "app/widgets/window_menus.h"

class QAction;
class QMenu;
class TGameSession;
class TNotation;

class TNotationCommands : public QObject {
public:
    // Adds its actions to the notation menu, the notation's pop-up menu and the toolbar.
    TNotationCommands(const TWindowMenus& menus, TGameSession& game);

    // The notation's pop-up menu: the menu's commands; the window's FEN item comes last.
    QMenu* PopupNotacion = nullptr;

private:
    void CreateAnnotationActions(QMenu& menu);
    void CreateMoveNotes(QMenu& menu);
    void CreatePositionNotes(QMenu& menu);
    void CreateClipboardActions(QMenu& menu);
    void CreateEditingActions(QMenu& menu);
    void CreateNavigation();
    void CreatePopup();
    QAction* Add(QMenu& menu, const char* objectName, const char* caption, void (TNotationCommands::*command)());
    QAction* AddEdit(QMenu& menu, const char* objectName, const char* caption, void (TNotation::*edit)());

    void EditComment();
    void ExportText();
    void CopyNotation();
    void CopyWithoutComments();
    void CopyWithoutVariations();
    void CopyWithoutCommentsAndVariations();
    void CopySevenTags();
    void CopyReduced(bool withoutComments, bool withoutVariations);
    void PasteGame();
    void CopyFen();
    void PasteFen();
    // After an edit that may have moved the cursor or changed the main line, the board
    // shows its position again and the opening labels follow the moves.
    void ShowEditedGame();

    TNotation& notation() const;
    TWindowMenus menus_;
    TGameSession& game_;
};
