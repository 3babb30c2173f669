#pragma once
// The local files named by a drop (text/uri-list), in the order given.

#include <QStringList>

class QMimeData;

QStringList DroppedFiles(const QMimeData* mimeData);
