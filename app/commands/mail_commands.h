#pragma once
// Mail from the window: "Enviar" in the menu "Fichero" sends the open file, "Enviar por
// correo" in the menu "Partida" sends the game with a picture of the board's position.

#include <QObject>

class QAction;
class TFileSession;
class TGameSession;
struct TWindowMenus;
class TNotation;

class TMailCommands : public QObject {
public:
    // Adds "Enviar" to the file menu and "Enviar por correo" to the game menu.
    TMailCommands(const TWindowMenus& menus, TFileSession& files, TGameSession& game);

    QAction* actFenviar = nullptr;
    QAction* actPenviarCorreo = nullptr;

private:
    void SendFile();
    void SendGame();

    TFileSession& files_;
    TGameSession& game_;
};

// "White - Black   Site Event (Year) Result"; the year part only when the year is known.
QString GameTitle(const TNotation& notation);
