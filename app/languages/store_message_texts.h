#pragma once
// The game list's messages beside a result (store/safety/store_message.h), in the interface
// language.

#include <QString>

#include "store/safety/store_message.h"

QString StoreMessageText(const TStoreMessage& message, const QString& language);
