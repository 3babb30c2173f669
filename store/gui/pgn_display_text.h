#pragma once
// Text from PGN files on screen: UTF-8 when it is valid UTF-8, else Latin-1 (old files).

#include <QString>
#include <string>

QString PgnDisplayText(const std::string& bytes);
