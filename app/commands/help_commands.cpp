#include "app/commands/help_commands.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTextBrowser>

#include "app/languages/captions.h"
#include "app/desktop/desktop_hand_over.h"
#include "app/desktop/installation.h"
#include "app/commands/exports.h"
#include "app/commands/mail.h"
#include "app/settings/program_state.h"
#include "app/widgets/window_menus.h"
#include "app/widgets/menu_lookup.h"
#include "app/languages/program_texts.h"

namespace {

QString WebSetting(const char* key) {
    return QSettings().value(QStringLiteral("Web/") + QString::fromLatin1(key)).toString().trimmed();
}

// The manual shipped beside the program (installed, or in the sources of a build tree);
// without it, the copy built into the program, written into the private folder.
QString ManualPath(const QString& language) {
    const QString shipped = ThisInstallation().HelpFolder + QLatin1Char('/') + HelpFileName(language);
    return QFileInfo(shipped).isFile() ? shipped : WriteHelpFile(language);
}

}  // namespace

QString WriteHelpFile(const QString& language) {
    QFile shipped(QStringLiteral(":/help/") + HelpFileName(language));
    if (!shipped.open(QIODevice::ReadOnly)) return {};
    return WriteExportText(HelpFileName(language), shipped.readAll());
}

THelpCommands::THelpCommands(const TWindowMenus& menus, const TProgramState& state)
    : QObject(menus.Window), window_(*menus.Window), state_(state) {
    QMenu& help = *menus.Help;
    actAcontenidos = AddNamedAction(help, "actAcontenidos", QStringLiteral("Contenidos de la ayuda"));
    actAcontenidos->setShortcut(QKeySequence::HelpContents);
    actAejemplos = AddNamedAction(help, "actAejemplos", QStringLiteral("Partidas de ejemplo"));
    actApagina = AddNamedAction(help, "actApagina", QStringLiteral("Página de inicio"));
    actAcorreo = AddNamedAction(help, "actAcorreo", QStringLiteral("Contactar"));
    actAforo = AddNamedAction(help, "actAforo", QStringLiteral("Foro"));
    actAacerca = AddNamedAction(help, "actAacerca", QStringLiteral("Acerca de"));
    actFeco = AddNamedAction(*menus.File, "actFeco", QStringLiteral("Enciclopedia de aperturas de ajedrez"));
    connect(actAcontenidos, &QAction::triggered, this, &THelpCommands::OpenHelp);
    connect(actAejemplos, &QAction::triggered, this, [this] {
        if (OpenGameFile) OpenGameFile(ThisInstallation().SampleGames);
    });
    connect(actApagina, &QAction::triggered, this, [this] { OpenWebPage("PaginaInicio"); });
    connect(actAforo, &QAction::triggered, this, [this] { OpenWebPage("Foro"); });
    connect(actFeco, &QAction::triggered, this, [this] { OpenWebPage("Sitio", QStringLiteral("Aes.html")); });
    connect(actAcorreo, &QAction::triggered, this, &THelpCommands::WriteToContact);
    connect(actAacerca, &QAction::triggered, this, &THelpCommands::ShowAbout);
}

void THelpCommands::OpenHelp() { OpenManual({}); }

void THelpCommands::OpenManual(const QString& anchor) {
    const QString path = ManualPath(state_.Language);
    if (!path.isEmpty()) {
        QUrl manual = QUrl::fromLocalFile(path);
        if (!anchor.isEmpty()) manual.setFragment(anchor);
        if (TDesktopHandOver::OpenUrl(manual)) return;
    }
    ShowManualWindow(anchor);
}

// Without a browser (or without a writable private folder) the manual is still readable.
void THelpCommands::ShowManualWindow(const QString& anchor) {
    if (manual_ == nullptr) {
        manual_ = new QTextBrowser(&window_);
        manual_->setWindowFlag(Qt::Window);
        // Made again on the next opening, in the language then in force.
        manual_->setAttribute(Qt::WA_DeleteOnClose);
        manual_->setObjectName(QStringLiteral("ManualWindow"));
        manual_->setOpenExternalLinks(true);
        manual_->resize(720, 560);
    }
    manual_->setWindowTitle(Caption(TCaptionSlot::HelpContents, state_.Language));
    QUrl source(QStringLiteral("qrc:/help/") + HelpFileName(state_.Language));
    if (!anchor.isEmpty()) source.setFragment(anchor);
    manual_->setSource(source);
    manual_->show();
    manual_->raise();
    manual_->activateWindow();
}

void THelpCommands::OpenWebPage(const char* key, const QString& page) {
    QString address = WebSetting(key);
    if (address.isEmpty()) {
        OpenManual(QStringLiteral("web"));
        return;
    }
    if (!page.isEmpty()) address = (address.endsWith(QLatin1Char('/')) ? address : address + QLatin1Char('/')) + page;
    const QUrl url = QUrl::fromUserInput(address);
    if (url.isValid()) TDesktopHandOver::OpenUrl(url);
}

void THelpCommands::WriteToContact() {
    TDesktopHandOver::OpenUrl(MailtoUrl({QStringLiteral("Veltrano"), {}, {}}, WebSetting("Contacto")));
}

void THelpCommands::ShowAbout() {
    const QString& language = state_.Language;
    QMessageBox::about(&window_, QStringLiteral("Veltrano"),
                       QStringLiteral("<h3>Veltrano %1</h3><p>%2</p><p>%3</p>")
                           .arg(QStringLiteral(VELTRANO_VERSION), ProgramText("Partidas de ajedrez en ficheros PGN.", language),
                                ProgramText("GNU General Public License, versión 3 o posterior.", language)));
}
