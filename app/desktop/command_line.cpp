#include "app/desktop/command_line.h"

#include <QFileInfo>

TCommandLine ParseCommandLine(const QStringList& arguments) {
    TCommandLine commandLine;
    if (arguments.isEmpty()) {
        return commandLine;
    }
    commandLine.FileName = arguments.at(0);
    if (arguments.size() >= 2) {
        commandLine.RowGiven = true;
        bool valid = false;
        const int row = arguments.at(1).trimmed().toInt(&valid, 10);
        if (valid) {
            commandLine.Row = row;
        }
    }
    return commandLine;
}

QStringList ArgumentsForHandOver(const QStringList& arguments) {
    QStringList handed = arguments;
    if (!handed.isEmpty() && !handed.first().isEmpty()) {
        handed.first() = QFileInfo(handed.first()).absoluteFilePath();
    }
    return handed;
}
