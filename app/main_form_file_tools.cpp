// The file tools' place in the main window: the file menu's classify, sort and merge
// commands.
#include <QMenuBar>

#include "app/file_tools.h"
#include "app/main_form.h"
#include "app/menu_lookup.h"

void TMainForm::CreateFileTools() {
    FileTools = new TFileTools(*this);
    FileTools->CreateActions(*MenuFichero);
}
