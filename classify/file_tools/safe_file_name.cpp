#include "classify/file_tools/safe_file_name.h"

namespace {

constexpr std::size_t NameMax = 255;  // bytes of one name in a folder

bool Refused(unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7f; }

// A UTF-8 continuation byte never starts a character.
bool Continues(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string SafeFileName(std::string_view name, std::size_t extensionLength) {
    std::string safe(name);
    for (char& c : safe)
        if (Refused(static_cast<unsigned char>(c))) c = '_';
    for (char& c : safe) {
        if (c != '.') break;
        c = '_';
    }
    const std::size_t room = extensionLength < NameMax ? NameMax - extensionLength : 0;
    if (safe.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && Continues(static_cast<unsigned char>(safe[cut]))) --cut;
        safe.resize(cut);
    }
    return safe;
}
