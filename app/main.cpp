#include <QApplication>

#include "app/main_form.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Veltrano"));
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    TMainForm window;
    window.show();
    return QApplication::exec();
}
