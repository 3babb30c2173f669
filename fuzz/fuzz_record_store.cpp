// libFuzzer target: any bytes as a record store's index and data file. Opening either
// fails or gives a store whose every record reads, and which takes, keeps and gives back
// new games, with CR LF and with lone CR line ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "store/records/chess_database.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/dev/shm/veltrano-fuzz-store-XXXXXX";
        return std::string(mkdtemp(name) ? name : "/tmp");
    }();
    return folder;
}

void Write(const std::string& fileName, const std::uint8_t* bytes, std::size_t size) {
    std::ofstream(fileName, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
}

// Games with CR LF and with lone CR line ends, each given back as it was taken.
const std::string NewGames[] = {"[Event \"fuzz\"]\r\n\r\n1. e4 *", "[Event \"fuzz\"]\r[Site \"cr\"]\r\r1. d4 *"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t indexSize = std::min<std::size_t>(size - 2, (data[0] << 8 | data[1]) % 4096);
    const std::string dataFile = Folder() + "/games.ccf";
    Write(dataFile + "idx", data + 2, indexSize);
    Write(dataFile, data + 2 + indexSize, size - 2 - indexSize);
    TChessDatabase store;
    store.CheckTimeLimit = 2;
    if (!store.OpenStore(dataFile)) return 0;
    std::string text;
    bool deleted = false;
    for (std::int64_t record = 0; record < store.RecordCount(); ++record) store.ReadGame(record, text, deleted);
    std::int64_t added[2] = {-1, -1};
    for (int n = 0; n < 2; ++n)
        if (!store.AppendGameText(NewGames[n], added[n])) return 0;
    if (store.RecordCount() > 2) store.DeleteGameRecord(0);
    store.Close();
    TChessDatabase again;
    if (!again.OpenStore(dataFile)) std::abort();
    for (int n = 0; n < 2; ++n)
        if (!again.ReadGame(added[n], text, deleted) || deleted || text != NewGames[n]) std::abort();
    return 0;
}
