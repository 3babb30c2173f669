#include "app/desktop/start_options.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>
#include <cstdio>

#include "app/desktop/installation.h"
#include "app/languages/language_choice.h"
#include "app/languages/program_texts.h"
#include "app/settings/stored_settings.h"

TStartRequest StartRequestOf(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) return TStartRequest::Usage;
        if (argument == QStringLiteral("--version") || argument == QStringLiteral("-v")) return TStartRequest::Version;
    }
    return TStartRequest::Window;
}

QString VersionText() { return QStringLiteral("veltrano " VELTRANO_VERSION); }

QString UsageText(const QString& language, const TInstallation& installation) {
    const auto text = [&](const char* spanish) { return ProgramText(spanish, language); };
    const QString file = text("FICHERO") + QStringLiteral(".pgn");
    const QString row = text("FILA");
    const QString label = text("Uso:");
    QString usage = label + QStringLiteral(" veltrano [%1 [%2]]\n").arg(file, row);
    usage += QString(label.size() + 1, QLatin1Char(' ')) + QStringLiteral("veltrano --help | --version\n\n");
    usage += text("Abre %1 y muestra la partida de la fila %2 de la lista (desde 0).").arg(file, row) + QLatin1Char('\n');
    usage += QStringLiteral("\n  -h, --help     ") + text("muestra esta ayuda y termina");
    usage += QStringLiteral("\n  -v, --version  ") + text("muestra la versión y termina") + QStringLiteral("\n\n");
    usage += text("Manual:") + QLatin1Char(' ') + installation.HelpFolder + QLatin1Char('/') + HelpFileName(language) + QLatin1Char('\n');
    usage += text("Partidas de ejemplo:") + QLatin1Char(' ') + installation.SampleGames + QLatin1Char('\n');
    usage += text("Las órdenes sin ventana: veltrano-cli help") + QLatin1Char('\n');
    return usage;
}

void NameTheApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrano"));
    QCoreApplication::setApplicationName(QStringLiteral("Veltrano"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELTRANO_VERSION));
    QGuiApplication::setDesktopFileName(DesktopId());
}

int AnswerOnTerminal(TStartRequest request, int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    NameTheApplication();
    QString answer = VersionText() + QLatin1Char('\n');
    if (request == TStartRequest::Usage) {
        TStoredSettings stored;
        LoadSettings(QSettings(), stored);
        answer = UsageText(ChooseLanguage(stored.Language, SystemLanguageName()), ThisInstallation());
    }
    std::fputs(answer.toLocal8Bit().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
