/*
 * Builds the help menu's actions and the openings web command on the main window, and carries each
 * of them out. The web commands read their address from QSettings under "Web/". An empty address
 * makes them write the manual shipped in the resources to disk and open it at its "web" anchor
 * instead. The manual is written out again on every help or fallback command, before the desktop
 * opens it.
 */
#include "app/help_commands.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QSettings>

#include "app/desktop_hand_over.h"
#include "app/exports.h"
#include "app/mail.h"
#include "app/main_form.h"
#include "app/menu_lookup.h"

namespace {

QString HelpFileName(const QString& language) {
    // Every language but "Italiano", English included, gets the Spanish manual.
    return language == QStringLiteral("Italiano") ? QStringLiteral("Veltrano-it.html") : QStringLiteral("Veltrano-es.html");
}

QString WebSetting(const char* key) {
    // Trimming makes an address of only spaces count as unset.
    return QSettings().value(QStringLiteral("Web/") + QString::fromLatin1(key)).toString().trimmed();
}

}  // namespace

QString WriteHelpFile(const QString& language) {
    QFile shipped(QStringLiteral(":/help/") + HelpFileName(language));
    // A manual missing from the resources yields an empty path, and the callers then open nothing.
    if (!shipped.open(QIODevice::ReadOnly)) return {};
    return WriteExportText(HelpFileName(language), shipped.readAll());
}

// Parented to the window, so it is deleted with it; the window's help and file menus must already
// exist, since both are dereferenced here.
THelpCommands::THelpCommands(TMainForm& window) : QObject(&window), window_(window) {
    QMenu& help = *window_.MenuAyuda;
    actAcontenidos = AddNamedAction(help, "actAcontenidos", QStringLiteral("Contenidos de la ayuda"));
    actAcontenidos->setShortcut(QKeySequence::HelpContents);
    actApagina = AddNamedAction(help, "actApagina", QStringLiteral("Página de inicio"));
    actAcorreo = AddNamedAction(help, "actAcorreo", QStringLiteral("Contactar"));
    actAforo = AddNamedAction(help, "actAforo", QStringLiteral("Foro"));
    actAacerca = AddNamedAction(help, "actAacerca", QStringLiteral("Acerca de"));
    actFeco = AddNamedAction(*window_.MenuFichero, "actFeco", QStringLiteral("Encyclopaedia of Chess Openings"));
    connect(actAcontenidos, &QAction::triggered, this, &THelpCommands::OpenHelp);
    connect(actApagina, &QAction::triggered, this, [this] { OpenWebPage("PaginaInicio"); });
    connect(actAforo, &QAction::triggered, this, [this] { OpenWebPage("Foro"); });
    connect(actFeco, &QAction::triggered, this, [this] { OpenWebPage("Sitio", QStringLiteral("Aes.html")); });
    connect(actAcorreo, &QAction::triggered, this, &THelpCommands::WriteToContact);
    connect(actAacerca, &QAction::triggered, this, &THelpCommands::ShowAbout);
}

void THelpCommands::OpenHelp() {
    const QString path = WriteHelpFile(window_.Language);
    if (!path.isEmpty()) OpenWithDesktop(path);
}

void THelpCommands::OpenWebPage(const char* key, const QString& page) {
    QString address = WebSetting(key);
    // Unset address: the manual's "web" section tells the user how to set it.
    if (address.isEmpty()) {
        const QString path = WriteHelpFile(window_.Language);
        if (path.isEmpty()) return;
        QUrl manual = QUrl::fromLocalFile(path);
        manual.setFragment(QStringLiteral("web"));
        TDesktopHandOver::OpenUrl(manual);
        return;
    }
    // A page is joined with exactly one slash: address "A" and "A/" both become "A/Aes.html".
    if (!page.isEmpty()) address = (address.endsWith(QLatin1Char('/')) ? address : address + QLatin1Char('/')) + page;
    // fromUserInput adds a scheme to a bare host name; an address it cannot turn into a valid URL
    // opens nothing.
    const QUrl url = QUrl::fromUserInput(address);
    if (url.isValid()) TDesktopHandOver::OpenUrl(url);
}

void THelpCommands::WriteToContact() {
    // Unlike the web commands, an unset "Web/Contacto" has no manual fallback; its empty value
    // goes to MailtoUrl as it is.
    TDesktopHandOver::OpenUrl(MailtoUrl({QStringLiteral("Veltrano"), {}, {}}, WebSetting("Contacto")));
}

void THelpCommands::ShowAbout() {
    // VELTRANO_VERSION must expand to a string literal, because QStringLiteral needs one.
    QMessageBox::about(&window_, QStringLiteral("Veltrano"),
                       QStringLiteral("<h3>Veltrano %1</h3><p>Partidas de ajedrez en ficheros PGN.</p>"
                                      "<p>GNU General Public License, versión 3 o posterior.</p>")
                           .arg(QStringLiteral(VELTRANO_VERSION)));
}
