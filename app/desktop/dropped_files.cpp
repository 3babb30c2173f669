#include "app/desktop/dropped_files.h"

#include <QMimeData>
#include <QUrl>

QStringList DroppedFiles(const QMimeData* mimeData) {
    QStringList files;
    if (mimeData == nullptr || !mimeData->hasUrls()) {
        return files;
    }
    for (const QUrl& url : mimeData->urls()) {
        if (url.isLocalFile()) {
            files.append(url.toLocalFile());
        }
    }
    return files;
}
