/*
 * Gives the refusal text for writing a file while a leftover waits beside it, naming the first
 * leftover found and the recovery command.
 */
#include "store/safety/leftover_refusal.h"

#include "store/safety/backup_recovery.h"

std::string LeftOverRefusal(const std::string& fileName) {
    const auto leftovers = FindLeftOverBackups(fileName);
    // No leftover means no refusal, and the caller may write.
    if (leftovers.empty()) return {};
    return "an interrupted change left " + leftovers.front().fileName + " beside the file; veltrano-cli recover " +
           fileName + " puts its games back";
}
