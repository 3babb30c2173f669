#include "classify/duplicates/duplicate_groups.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

// The players and date together, one bucket of possible shorter copies.
std::uint64_t BucketOf(const TGameFingerprint& print) {
    return print.players * 0x9e3779b97f4a7c15ull ^ (std::uint64_t(print.date) + 0x632be59bd9b4e019ull);
}

// A shorter copy is told by its date only when the date is whole: "1995.??.??" holds
// many games of two players.
bool WholeDate(std::uint32_t date) { return (date >> 9) != 0 && ((date >> 5) & 15) != 0 && (date & 31) != 0; }

}  // namespace

bool TDuplicateGrouping::TLineKey::operator<(const TLineKey& other) const {
    return std::tie(bucket, plies, line) < std::tie(other.bucket, other.plies, other.line);
}

void TDuplicateGrouping::Add(const TGameFingerprint& print, bool readable) {
    parent_.push_back(prints_.size());
    prints_.push_back(print);
    readable_.push_back(readable);
}

TDuplicateGrouping::TLineKey TDuplicateGrouping::KeyOf(std::size_t game) const {
    return {BucketOf(prints_[game]), prints_[game].line, prints_[game].plies};
}

std::size_t TDuplicateGrouping::Find(std::size_t game) {
    while (parent_[game] != game) {
        parent_[game] = parent_[parent_[game]];
        game = parent_[game];
    }
    return game;
}

void TDuplicateGrouping::Join(std::size_t a, std::size_t b) {
    a = Find(a);
    b = Find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
}

std::vector<std::size_t> TDuplicateGrouping::PrefixCandidates() {
    // One game of each distinct line with moves, by bucket and length.
    std::vector<std::pair<TLineKey, std::size_t>> lines;
    for (std::size_t game = 0; game < prints_.size(); ++game)
        if (readable_[game] && prints_[game].plies > 0 && WholeDate(prints_[game].date))
            lines.push_back({KeyOf(game), game});
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                lines.end());
    std::vector<std::size_t> candidates;
    shortLines_.clear();
    for (std::size_t first = 0; first < lines.size();) {
        std::size_t end = first + 1;
        while (end < lines.size() && lines[end].first.bucket == lines[first].first.bucket) ++end;
        // Only a bucket with lines of two lengths can hold a shorter copy.
        if (lines[end - 1].first.plies > lines[first].first.plies) {
            shortLines_.insert(shortLines_.end(), lines.begin() + std::ptrdiff_t(first), lines.begin() + std::ptrdiff_t(end));
            for (std::size_t at = first; at < end; ++at)
                if (lines[at].first.plies > lines[first].first.plies) candidates.push_back(lines[at].second);
        }
        first = end;
    }
    shortLineTied_.assign(shortLines_.size(), false);
    // The longest first: a shorter copy joins the longest game it starts.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [this](std::size_t a, std::size_t b) { return prints_[a].plies > prints_[b].plies; });
    return candidates;
}

void TDuplicateGrouping::CheckPrefixes(std::size_t game, std::span<const std::uint64_t> lineAtPly) {
    const std::uint64_t bucket = BucketOf(prints_[game]);
    const std::size_t plies = std::min<std::size_t>(lineAtPly.size(), prints_[game].plies);
    for (std::size_t length = 1; length < plies; ++length) {
        const TLineKey key{bucket, lineAtPly[length - 1], std::uint32_t(length)};
        const auto found = std::lower_bound(shortLines_.begin(), shortLines_.end(), std::pair(key, std::size_t(0)),
                                            [](const auto& a, const auto& b) { return a.first < b.first; });
        if (found == shortLines_.end() || !(found->first == key)) continue;
        const auto index = std::size_t(found - shortLines_.begin());
        if (shortLineTied_[index] || Find(found->second) == Find(game)) continue;
        shortLineTied_[index] = true;
        Join(found->second, game);
    }
}

void TDuplicateGrouping::JoinSameLines() {
    std::vector<std::size_t> order;
    for (std::size_t game = 0; game < prints_.size(); ++game)
        if (readable_[game]) order.push_back(game);
    const auto sameGame = [this](std::size_t a, std::size_t b) {
        return prints_[a].players == prints_[b].players && prints_[a].line == prints_[b].line &&
               prints_[a].plies == prints_[b].plies;
    };
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return std::tie(prints_[a].players, prints_[a].line, prints_[a].plies) <
               std::tie(prints_[b].players, prints_[b].line, prints_[b].plies);
    });
    for (std::size_t at = 1; at < order.size(); ++at)
        if (sameGame(order[at - 1], order[at])) Join(order[at - 1], order[at]);
}

std::vector<TDuplicateGroup> TDuplicateGrouping::Groups() {
    JoinSameLines();
    std::vector<std::vector<std::size_t>> members(prints_.size());
    for (std::size_t game = 0; game < prints_.size(); ++game) members[Find(game)].push_back(game);
    std::vector<TDuplicateGroup> groups;
    for (std::vector<std::size_t>& games : members) {
        if (games.size() < 2) continue;
        const auto kept = std::min_element(games.begin(), games.end(), [this](std::size_t a, std::size_t b) {
            return std::tie(prints_[b].plies, prints_[b].comments) < std::tie(prints_[a].plies, prints_[a].comments);
        });
        std::rotate(games.begin(), kept, kept + 1);
        const bool sameLines = std::all_of(games.begin(), games.end(),
                                           [&](std::size_t game) { return prints_[game].line == prints_[games[0]].line; });
        groups.push_back({sameLines ? TDuplicateKind::Same : TDuplicateKind::ShorterCopy, std::move(games)});
    }
    return groups;
}
