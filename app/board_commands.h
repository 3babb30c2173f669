#pragma once
// The commands of the menu "Tablero", also on the board's pop-up menu and the toolbar:
// flipping, the picture and text exports, the position setup, hiding the pieces and the
// numeric coordinates.

#include <QObject>

class QAction;
class TMainForm;

class TBoardCommands : public QObject {
public:
    explicit TBoardCommands(TMainForm& window);

    QAction* actTinvertir = nullptr;
    QAction* actTcopiar = nullptr;
    QAction* actTguardarposicioncomoficherografico = nullptr;
    QAction* actTGuardarComo = nullptr;
    QAction* actTverposiciontexto = nullptr;
    QAction* actTconfigurar = nullptr;
    QAction* actTconfigurarnolegal = nullptr;
    QAction* actTocultar = nullptr;
    QAction* actTvernotacionICCF = nullptr;

private:
    void CreateActions();
    void ConnectActions();
    void CreatePopupAndToolBar();
    void SavePictureFile();
    void SavePictureAs();
    void ShowPositionText();

    TMainForm& window_;
};
