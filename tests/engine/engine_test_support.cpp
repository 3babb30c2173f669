/*
 * Gives the engine dialogue tests a per-process scratch folder for shell-script engines, a
 * collector for the texts an engine shows, a starter that wires that collector into an analysis
 * thread, and checks on shown text and on processes. TShownTexts is filled from the engine's side
 * through the ShowText callback and read by the test thread, both under one mutex and condition
 * variable. MovesAreLegal replays each move of an analysis line on a copy of the position, taking
 * coordinates directly and SAN by trying every from-to pair. The file and process waits poll every
 * 20 ms until their deadline.
 */
#include "engine_test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <sstream>

#include "engine/coordinate_line.h"
#include "rules/squares.h"

namespace engine_test {

// The pid in the name keeps test processes running at once apart, e.g. name "flood-lines" with pid
// 4242 gives <temp>/veltrano-flood-lines-4242.
TScratch::TScratch(const std::string& name)
    : folder_(std::filesystem::temp_directory_path() / ("veltrano-" + name + "-" + std::to_string(getpid()))) {
    // Clearing first drops anything left from an earlier run with the same pid, so Read sees only
    // this run's files.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
}

TScratch::~TScratch() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would terminate the program.
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

std::filesystem::path TScratch::Script(const std::string& name, const std::string& body) const {
    // The body can reach the scratch folder as "$DIR" because the script sets DIR before the body
    // runs.
    std::string text = "#!/bin/sh\nDIR='" + folder_.string() + "'\n" + body;
    const std::filesystem::path path = folder_ / name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // whole before it is made executable and run.
    std::ofstream(path) << text;
    // owner_all replaces the permissions with read, write and execute for the owner only.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

std::string TScratch::Read(const std::string& name) const {
    // Binary mode keeps the bytes as written; a file that does not exist yet reads as an empty
    // string, which the polling helpers treat as not yet written.
    std::ifstream file(folder_ / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void TShownTexts::Add(const std::string& text) {
    {
        std::lock_guard lock(mutex_);
        texts_.push_back(text);
    }
    // Notifying after the lock is released lets a woken waiter take the mutex at once.
    changed_.notify_all();
}

// seen lives across wake-ups, so each text is tested once; the result is false only when the
// timeout passes with no match.
bool TShownTexts::WaitFor(const std::function<bool(const std::string&)>& test, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    std::size_t seen = 0;
    // wait_for with a predicate checks before sleeping, so texts already collected before the call
    // count too.
    return changed_.wait_for(lock, timeout, [&] {
        for (; seen < texts_.size(); ++seen)
            if (test(texts_[seen])) return true;
        return false;
    });
}

std::vector<std::string> TShownTexts::Texts() {
    // Returns a copy taken under the lock, so the caller can iterate while the engine thread keeps
    // adding.
    std::lock_guard lock(mutex_);
    return texts_;
}

void TShownTexts::Clear() {
    std::lock_guard lock(mutex_);
    texts_.clear();
}

TEnginePosition PositionOf(const std::string& fen) {
    TEnginePosition position;
    EnginePositionFromFen(fen, position);
    return position;
}

std::unique_ptr<TAnalyseThreadWB> StartOn(const std::filesystem::path& exe, const std::string& fen,
                                          TShownTexts& shown, TEngineProtocol protocol,
                                          const std::filesystem::path& tempFolder,
                                          std::function<void(TEngineFault)> showFault, TScoreView view) {
    TEngineStart start;
    start.ScoreView = view;
    start.ShowFault = std::move(showFault);
    start.ExePath = exe;
    start.Protocol = protocol;
    start.TempFolder = tempFolder;
    start.Position = PositionOf(fen);
    // The lambda holds shown by reference, so shown must outlive the engine thread's last call of
    // ShowText.
    start.ShowText = [&shown](const std::string& text) { shown.Add(text); };
    return TAnalyseThreadWB::StartEngine(start);
}

namespace {

// The SAN (without check marks) or the coordinates of a legal move; plays it.
bool playToken(std::string token, TSchachbrett& board, TZug& zug) {
    // gnuchess now and then writes a line's first move as "(Nc6)".
    if (token.size() > 2 && token.front() == '(' && token.back() == ')') token = token.substr(1, token.size() - 2);
    // Suffixes are stripped because the SAN compared below has its + and # removed and never
    // carries ! or ?.
    while (!token.empty() && (token.back() == '+' || token.back() == '#' || token.back() == '!' || token.back() == '?'))
        token.pop_back();
    // Coordinate tokens such as "e2e4" or "e7e8q" are played directly.
    if (const std::optional<TCoordinateMove> move = ReadCoordinateMove(token))
        return PlayCoordinateMove(board, zug, *move).has_value();
    // Otherwise the token is SAN: every square holding a piece of the side to move (board value
    // times SideToMove positive) is tried against every target, each played on a copy.
    for (std::uint8_t from = 0; from < 64; ++from) {
        if (board[Index64ToSquare(from)] * zug.SideToMove <= 0) continue;
        for (std::uint8_t to = 0; to < 64; ++to) {
            // A pawn landing on index 0-7 or 56-63 must promote, so it is tried with the four
            // promotion letters and every other move only with the empty suffix.
            const bool promotes = std::abs(board[Index64ToSquare(from)]) == Pawn && (to < 8 || to >= 56);
            for (const char* promotion : {"", "q", "r", "b", "n"}) {
                if (promotes == (*promotion == '\0')) continue;
                const std::string coordinates = SquareName(Index64ToSquare(from)) + SquareName(Index64ToSquare(to)) + promotion;
                TSchachbrett nextBoard = board;
                TZug nextZug = zug;
                // An illegal candidate gives no SAN and is skipped.
                std::optional<std::string> san = PlayCoordinateMove(nextBoard, nextZug, *ReadCoordinateMove(coordinates));
                if (!san) continue;
                while (!san->empty() && (san->back() == '+' || san->back() == '#')) san->pop_back();
                // Castling written with zeros, as some engines print it, also matches.
                if (*san == token || (*san == "O-O" && token == "0-0") || (*san == "O-O-O" && token == "0-0-0")) {
                    // The board changes only on a match, so a token that fails leaves it as it
                    // was.
                    board = nextBoard;
                    zug = nextZug;
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

bool IsScoredLine(const std::string& text) {
    // Accepts "Depth: 12  Value: +0.35\r\n..." or an unsigned value, the minus sign being U+2212
    // in UTF-8, or a mate "#5"/"#−5"; [^]* takes the rest, newlines included, and an empty value
    // fails.
    static const std::regex scored(R"(Depth: \d+  Value: ((\+|\xE2\x88\x92)?\d+\.\d\d|#(\xE2\x88\x92)?\d+)\r\n[^]*)");
    return std::regex_match(text, scored);
}

bool MovesAreLegal(const std::string& text, const TEnginePosition& position) {
    // The head line is required; the moves are everything after its CRLF.
    const std::size_t lineEnd = text.find("\r\n");
    if (text.rfind("Depth: ", 0) != 0 || lineEnd == std::string::npos) return false;
    std::istringstream words(text.substr(lineEnd + 2));
    TSchachbrett board = position.Board;
    TZug zug = position.Zug;
    int played = 0;
    for (std::string word; words >> word;) {
        // Skips "..." and move numbers such as "20."; a word like "Qd1." does not start with a
        // digit, so it is played.
        if (word == "..." || (!word.empty() && word.back() == '.' && std::isdigit(static_cast<unsigned char>(word[0]))))
            continue;
        if (!playToken(word, board, zug)) return false;
        ++played;
    }
    // A head with no moves at all does not count as legal.
    return played > 0;
}

bool WaitForFile(const TScratch& scratch, const std::string& name, const std::string& expected,
                 std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The whole contents are compared, so a file caught half written keeps the wait going.
    while (scratch.Read(name) != expected) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool ProcessGone(pid_t pid) {
    // Non-positive pids are refused because kill with 0 or -1 addresses process groups.
    if (pid <= 0) return false;
    // Any failure of the signal-0 probe, such as no such process, counts as gone.
    if (kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state letter follows the last ") ", since the command name in parentheses may itself
    // contain ") "; for "1234 (sleep) Z 1 ..." it reads 'Z'.
    const std::size_t nameEnd = line.rfind(") ");
    return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'Z';
}

bool WaitUntilGone(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ProcessGone(pid)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace engine_test
