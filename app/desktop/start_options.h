#pragma once
// What a start from a terminal may ask for instead of the window: the usage (--help, -h)
// or the version (--version, -v). Both are answered without a display.

#include <QString>
#include <QStringList>

struct TInstallation;

enum class TStartRequest { Window, Usage, Version };

// The first of --help, -h, --version, -v among the arguments that follow the program
// name; Window when none is there.
TStartRequest StartRequestOf(const QStringList& arguments);

// "veltrano 0.1.0"
QString VersionText();

// How to start the program, in the language (a value of TProgramState::Language), with
// where its manual and its sample games are.
QString UsageText(const QString& language, const TInstallation& installation);

// Gives the application its names: the organisation and application "Veltrano" the
// settings are kept under, its version and its desktop entry.
void NameTheApplication();

// Prints the answer to a Usage or Version request in the language the window would
// start in; the exit code.
int AnswerOnTerminal(TStartRequest request, int argc, char** argv);
