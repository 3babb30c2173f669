// The file tools' place in the main window: the file menu's classify, sort and merge
// commands.
#include <QMenuBar>

#include "app/files/file_tools.h"
#include "app/window/main_form.h"
#include "app/widgets/menu_lookup.h"

void TMainForm::CreateFileTools() {
    FileTools = new TFileTools(*files_);
    FileTools->CreateActions(*menus_.File);
}
