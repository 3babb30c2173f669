#pragma once
// Mail from the window: "Enviar" in the menu "Fichero" sends the open file, "Enviar por
// correo" in the menu "Partida" sends the game with a picture of the board's position.

#include <QObject>

class QAction;
class TMainForm;
class TNotation;

class TMailCommands : public QObject {
public:
    explicit TMailCommands(TMainForm& window);

    QAction* actFenviar = nullptr;
    QAction* actPenviarCorreo = nullptr;

private:
    void SendFile();
    void SendGame();

    TMainForm& window_;
};

// "White - Black   Site Event (Year) Result"; the year part only when the year is known.
QString GameTitle(const TNotation& notation);
