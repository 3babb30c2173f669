#include <QApplication>

#include "app/files/file_tools.h"
#include "app/window/main_form.h"
#include "app/desktop/single_instance.h"
#include "app/widgets/skin.h"
#include "app/widgets/splash.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Veltrano"));
    QApplication::setApplicationName(QStringLiteral("Veltrano"));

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
