#pragma once
// What the window tests share: a QApplication on the offscreen platform, with home,
// settings, documents and runtime folders private to the test process.

#include <QString>
#include <functional>

// Runs the event loop until the condition holds or the time is up; the final state.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 30000);

class QTemporaryDir;

// A file of that many games in folder, whose White is G0, G1, ...; the second has no year.
QString WriteShortGames(const QTemporaryDir& folder, const QString& name, int games);

// A fixture file under tests/fixtures.
QString FixturePath(const char* name);

// The private home folder of this test process.
QString TestHome();

// Empties the settings so that each test starts as a first run.
void ClearSettings();
