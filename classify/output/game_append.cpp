#include "classify/output/game_append.h"

#include "writer/threaded_file_appender.h"

void QueueGameAppend(const std::string& fileName, std::string_view gameText, TLinkRule links) {
    if (gameText.empty()) return;
    if (gameText.front() == '\r') {
        AppendToFile(fileName, gameText, links);
        return;
    }
    std::string text;
    text.reserve(gameText.size() + 4);
    text.append("\r\n\r\n").append(gameText);
    AppendToFile(fileName, text, links);
}

namespace {

// The appender names files by their queue key; the report by the name they were given.
std::string NameInReport(const TFileToolReport& report, const std::string& queueKey) {
    for (const auto& [fileName, texts] : report.AppendsPerFile)
        if (QueueKey(fileName) == queueKey) return fileName;
    return queueKey;
}

}  // namespace

void FinishGameAppends(TFileToolReport& report) {
    for (const TDroppedAppend& lost : FinishBackgroundWrites())
        report.AddUnwritten(NameInReport(report, lost.FileName), std::int64_t(lost.Texts), lost.Reason);
}
