/*
 * Counts the lines of a file that contain "[Event " anywhere in them. It reads with POSIX getline,
 * which grows one heap buffer as needed, and the unique_ptr's fclose deleter closes the file on
 * each return.
 */
#include "app/files/count_games.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <string_view>
#include <sys/types.h>

int CountGames(const QString& fileName, const std::function<void(const QString&)>& showError) {
    // Cleared so the number in the message is the one fopen left.
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(QFile::encodeName(fileName).constData(), "rb"),
                                                        &std::fclose);
    if (!file) {
        showError(QStringLiteral("Error %1\nCan't open the source file").arg(errno));
        return 0;
    }
    int games = 0;
    char* line = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    // getline returns -1 both at the end and on a read error, so a read error ends the count
    // silently.
    while ((length = ::getline(&line, &capacity, file.get())) >= 0)
        games += std::string_view(line, std::size_t(length)).find("[Event ") != std::string_view::npos;
    // Freed after the loop even when no line was read, since free of a null pointer does nothing.
    std::free(line);
    return games;
}
