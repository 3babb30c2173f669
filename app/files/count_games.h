#pragma once
// Counting the games of a text file by its "[Event " lines.

#include <QString>
#include <functional>

// The number of lines that contain "[Event ". When the file cannot be opened, showError
// gets "Error N" and "Can't open the source file" on two lines, and the answer is 0.
int CountGames(const QString& fileName, const std::function<void(const QString&)>& showError);
