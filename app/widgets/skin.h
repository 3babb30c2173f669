#pragma once
// The program's look: the Fusion style with a light blue palette.

class QApplication;

void ApplySkin(QApplication& application);
