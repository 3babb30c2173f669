#include "board/piece_set.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>

namespace {

constexpr std::array<int, 15> nominalSizes = {0, 32, 21, 25, 29, 33, 37, 40, 45, 49, 54, 58, 64, 72, 80};

// The picture where the mask is dark, transparent where the square shows through.
QImage MaskedCell(const QImage& strip, int cell, int p) {
    QImage picture = strip.copy((cell - 1) * p, 0, p, p).convertToFormat(QImage::Format_ARGB32);
    const QImage mask = strip.copy((cell - 1) * p, p, p, p).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < p; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* maskLine = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < p; ++x)
            if (qGray(maskLine[x]) >= 128) line[x] = qRgba(0, 0, 0, 0);
    }
    return picture;
}

}  // namespace

int PieceSizeOf(TFigurenset set) { return nominalSizes[std::size_t(set)]; }

int PieceCell(std::int32_t code) {
    if (code == 0 || std::abs(code) > 6) return 0;
    return code > 0 ? code : 6 - code;
}

QString StripErrorText(TStripError error) {
    switch (error) {
    case TStripError::NotFound: return QStringLiteral("Datei wurde nicht gefunden.");
    case TStripError::NotReadable: return QStringLiteral("Bitmap konnte nicht geladen werden.");
    case TStripError::BadSize: return QStringLiteral("Ungültige Maße der Bitmap.");
    case TStripError::Ok: break;
    }
    return {};
}

void TPieceSet::SetBuiltIn(TFigurenset set) {
    fromStrip_ = false;
    design_ = set == TFigurenset::F32 ? TPieceDesign::Round : TPieceDesign::Classic;
    pieceSize_ = set == TFigurenset::User ? 32 : PieceSizeOf(set);
    cache_.clear();
    recentSizes_.clear();
}

TStripError TPieceSet::LoadStrip(const QString& fileName) {
    if (!QFileInfo::exists(fileName)) return TStripError::NotFound;
    const QImage strip(fileName);
    if (strip.isNull()) return TStripError::NotReadable;
    const int p = strip.height() / 2;
    if (p < 10 || p > 100 || strip.width() < 12 * p) return TStripError::BadSize;
    for (int cell = 1; cell <= 12; ++cell) cells_[std::size_t(cell - 1)] = MaskedCell(strip, cell, p);
    fromStrip_ = true;
    pieceSize_ = p;
    cache_.clear();
    recentSizes_.clear();
    return TStripError::Ok;
}

const QPixmap& TPieceSet::Piece(int cell, int size) const {
    if (recentSizes_.empty() || recentSizes_.back() != size) UseSize(size);
    auto [slot, added] = cache_.try_emplace({cell, size});
    if (added) slot->second = QPixmap::fromImage(Render(cell, size));
    return slot->second;
}

void TPieceSet::UseSize(int size) const {
    std::erase(recentSizes_, size);
    recentSizes_.push_back(size);
    if (recentSizes_.size() <= CachedSizes) return;
    const int oldest = recentSizes_.front();
    recentSizes_.erase(recentSizes_.begin());
    std::erase_if(cache_, [oldest](const auto& entry) { return entry.first.second == oldest; });
}

QImage TPieceSet::Render(int cell, int size) const {
    if (fromStrip_)
        return cells_[std::size_t(cell - 1)].scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(PieceSvg(design_, cell, size));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}
