// Saving the shown game: in place, with its header, or into another file.
// Scaffolding until the header dialog lands: nothing is written yet.
#include "app/main_form.h"

bool TMainForm::SaveGame() { return false; }
void TMainForm::SaveGameAs() {}
bool TMainForm::EditHeaderAndSave() { return false; }
