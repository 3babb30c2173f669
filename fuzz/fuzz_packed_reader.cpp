// libFuzzer target: any bytes as a compressed game file of each format. Opening either
// fails with a reason, leaving no temporary file, or unpacks into a copy whose games the
// list reads.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/list/game_list.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/dev/shm/veltrano-fuzz-packed-XXXXXX";
        const std::string made = mkdtemp(name) ? name : "/tmp";
        setenv("XDG_CACHE_HOME", (made + "/cache").c_str(), 1);
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const endings[] = {".pgn.gz", ".pgn.bz2", ".pgn.zst", ".pgn.xz", ".zip"};
    // The first byte picks the format the name claims; the magic bytes pick the decoder.
    if (size == 0) return 0;
    const std::string file = Folder() + "/games" + endings[data[0] % 5];
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    TGameList list;
    list.SetReadingOnly(true);
    if (list.OpenFile(file) == TOpenResult::Opened) {
        std::string text;
        std::int32_t id = -1;
        for (std::int64_t entry = 0; entry < list.EntryCount(); ++entry) list.GetGame(entry, id, text);
    } else if (!list.PackedError()) {
        abort();  // every refusal of a compressed file says why
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder() + "/cache", error))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) abort();
    return 0;
}
