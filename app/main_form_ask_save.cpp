// The save prompt before an unsaved game would be replaced.
// Scaffolding until the files-and-games work lands: it lets every caller go on.
#include "app/main_form.h"

bool TMainForm::AskSaveGame() { return true; }
