#pragma once
// The commands of the menu "Tablero", also on the board's pop-up menu and the toolbar:
// flipping, the picture and text exports, the position setup, hiding the pieces, the
// numeric coordinates and the board's appearance (taken from the settings at start).

#include <QObject>

#include "app/board_panel/board_appearance.h"

class QAction;
class QMenu;
class QToolBar;
class QWidget;
class TGameSession;
struct TWindowMenus;

class TBoardCommands : public QObject {
public:
    // Adds its actions to the board menu, the board's pop-up menu and the toolbar.
    TBoardCommands(const TWindowMenus& menus, TGameSession& game);

    QAction* actTinvertir = nullptr;
    QAction* actTcopiar = nullptr;
    QAction* actTguardarposicioncomoficherografico = nullptr;
    QAction* actTGuardarComo = nullptr;
    QAction* actTverposiciontexto = nullptr;
    QAction* actTconfigurar = nullptr;
    QAction* actTconfigurarnolegal = nullptr;
    QAction* actTocultar = nullptr;
    QAction* actTvernotacionICCF = nullptr;
    QAction* actTapariencia = nullptr;
    const TBoardAppearance& Appearance() const { return appearance_; }

private:
    void CreateActions(QMenu& menu);
    void ConnectActions();
    void CreatePopupAndToolBar(QToolBar& toolBar);
    void SavePictureFile();
    void SavePictureAs();
    void ShowPositionText();
    // The appearance dialog; on OK its choice is shown and kept in the settings.
    void ChooseAppearance();

    QWidget& window_;
    TGameSession& game_;
    TBoardAppearance appearance_;
};
