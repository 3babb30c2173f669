#pragma once
// The texts that name a game and its file on tabs and in dialog titles.

#include <QString>

#include "store/event_data.h"

// White - Black   Site Event (Year) Result; the year part is left out when it is 0.
QString GameTitle(const TEventData& header);

// The file's name without its folder and, when it has one, without its extension.
QString FileNameWithoutExt(const QString& path);
