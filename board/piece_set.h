#pragma once
// Piece sets: the built-in vector sets, named by their nominal piece size, and user sets
// read from a strip bitmap (twelve p x p cells side by side, picture above, mask below).

#include <QImage>
#include <QPixmap>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "board/piece_art.h"

enum class TFigurenset {
    User, F32, WinboardF21, WinboardF25, WinboardF29, WinboardF33, WinboardF37, WinboardF40,
    WinboardF45, WinboardF49, WinboardF54, WinboardF58, WinboardF64, WinboardF72, WinboardF80,
};

// The nominal piece size of a built-in set (0 for User).
int PieceSizeOf(TFigurenset set);

// Strip cell (1..12) of a signed piece code; 0 for an empty square or a foreign code.
int PieceCell(std::int32_t code);

// Why a user strip was refused, or Ok.
enum class TStripError { Ok, NotFound, NotReadable, BadSize };

// The fixed message of a refused strip.
QString StripErrorText(TStripError error);

class TPieceSet {
public:
    // A built-in set (User selects the Classic design until a strip is loaded).
    void SetBuiltIn(TFigurenset set);
    // Reads a user strip; on failure the set stays as it was.
    TStripError LoadStrip(const QString& fileName);

    // Piece size p of the strip, or the nominal size of a built-in set.
    int PieceSize() const { return pieceSize_; }
    // The piece of strip cell 1..12 at size x size pixels, transparent around it; cached
    // for the few sizes used last. The reference holds until the next call.
    const QPixmap& Piece(int cell, int size) const;
    // A board resized freely asks for many sizes: only this many stay cached.
    static constexpr std::size_t CachedSizes = 3;
    std::size_t CachedSizeCount() const { return recentSizes_.size(); }

private:
    QImage Render(int cell, int size) const;
    void UseSize(int size) const;

    bool fromStrip_ = false;
    TPieceDesign design_ = TPieceDesign::Classic;
    int pieceSize_ = 32;
    std::array<QImage, 12> cells_;  // user strip cells with the mask applied
    mutable std::map<std::pair<int, int>, QPixmap> cache_;
    mutable std::vector<int> recentSizes_;  // the cached sizes, the latest used last
};
