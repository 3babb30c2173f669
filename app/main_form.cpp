#include "app/main_form.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Veltrano"));
    resize(1000, 700);
}
