#pragma once
// The menu "Ayuda" (the manual, the sample games, the web pages, the contact mail, the
// About box) and the web page of the openings in the menu "Fichero". The manual and the
// sample games are those shipped beside the program (TInstallation); the manual built
// into the program stands in when they are not there. The web addresses are settings
// ("Web/PaginaInicio", "Web/Foro", "Web/Sitio", "Web/Contacto"); while one is not set its
// command opens the manual's page that says how to set it.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QTextBrowser;
class QWidget;
struct TProgramState;
struct TWindowMenus;

// The manual of the language, copied from the program into its private folder; its
// path, or empty when it could not be written.
QString WriteHelpFile(const QString& language);

class THelpCommands : public QObject {
public:
    // Adds its actions to the help menu and the file menu.
    THelpCommands(const TWindowMenus& menus, const TProgramState& state);

    // Opens a game file as the window does; "Partidas de ejemplo" opens the sample games.
    std::function<void(const QString& fileName)> OpenGameFile;

    QAction* actAcontenidos = nullptr;
    QAction* actAejemplos = nullptr;
    QAction* actApagina = nullptr;
    QAction* actAcorreo = nullptr;
    QAction* actAforo = nullptr;
    QAction* actAacerca = nullptr;
    QAction* actFeco = nullptr;

private:
    void OpenHelp();
    // The manual at the anchor (empty: its top), in a desktop program or else in the
    // program's own window.
    void OpenManual(const QString& anchor);
    void ShowManualWindow(const QString& anchor);
    void OpenWebPage(const char* key, const QString& page = {});
    void WriteToContact();
    void ShowAbout();

    QWidget& window_;
    const TProgramState& state_;
    QPointer<QTextBrowser> manual_;  // "ManualWindow": the manual when no desktop program opens it
};
