#include <QApplication>

#include "app/desktop/installation.h"
#include "app/desktop/single_instance.h"
#include "app/desktop/start_options.h"
#include "app/files/file_tools.h"
#include "app/widgets/skin.h"
#include "app/widgets/splash.h"
#include "app/window/main_form.h"

int main(int argc, char** argv) {
    // --help and --version are answered before any display is needed.
    QStringList given;
    for (int i = 1; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
    if (const TStartRequest request = StartRequestOf(given); request != TStartRequest::Window)
        return AnswerOnTerminal(request, argc, argv);

    QApplication application(argc, argv);
    NameTheApplication();
    QApplication::setWindowIcon(ProgramIcon());

    const QStringList arguments = QApplication::arguments().mid(1);
    TSingleInstance instance;
    if (!instance.Claim(arguments)) {
        return 0;  // the running instance took the arguments
    }

    ApplySkin(application);
    ShowSplash();
    TMainForm window(arguments);
    QObject::connect(&instance, &TSingleInstance::ArgumentsReceived, &window,
                     &TMainForm::ReceiveArguments);
    window.show();
    const int result = QApplication::exec();
    // What the file tools queued is written before the program ends.
    FinishBackgroundWritesWithReport(window.State().Language);
    return result;
}
