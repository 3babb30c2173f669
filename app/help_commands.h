#pragma once
// The menu "Ayuda" (the manual, the web pages, the contact mail, the About box) and the
// web page of the openings in the menu "Fichero". The web addresses are settings
// ("Web/PaginaInicio", "Web/Foro", "Web/Sitio", "Web/Contacto"); while one is not set its
// command opens the manual's page that says how to set it.

#include <QObject>
#include <QString>

class QAction;
class TMainForm;

// The manual of the language ("Veltrano-it.html" under "Italiano", else
// "Veltrano-es.html"), copied from the program into its private folder; its path, or
// empty when it could not be written.
QString WriteHelpFile(const QString& language);

class THelpCommands : public QObject {
public:
    explicit THelpCommands(TMainForm& window);

    QAction* actAcontenidos = nullptr;
    QAction* actApagina = nullptr;
    QAction* actAcorreo = nullptr;
    QAction* actAforo = nullptr;
    QAction* actAacerca = nullptr;
    QAction* actFeco = nullptr;

private:
    void OpenHelp();
    void OpenWebPage(const char* key, const QString& page = {});
    void WriteToContact();
    void ShowAbout();

    TMainForm& window_;
};
