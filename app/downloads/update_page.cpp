/*
 * Reads the update page as UTF-8 text, takes each mx tag's trimmed content into a TUpdateInfo, and
 * compares dotted version strings numerically part by part.
 */
#include "app/downloads/update_page.h"

#include <QStringList>

namespace {

// Only the first occurrence counts; a tag with attributes, or with no closing tag, gives an empty
// value, and only "&amp;" is unescaped.
QString TagValue(const QString& page, const QString& tag) {
    const QString open = '<' + tag + '>';
    const qsizetype start = page.indexOf(open);
    if (start < 0) return {};
    const qsizetype from = start + open.size();
    const qsizetype end = page.indexOf(QStringLiteral("</") + tag + '>', from);
    if (end < 0) return {};
    return page.mid(from, end - from).trimmed().replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

std::optional<QList<int>> VersionParts(const QString& version) {
    QList<int> parts;
    for (const QString& part : version.split('.')) {
        bool ok = false;
        const int number = part.toInt(&ok);
        // Refuses "1.4a", "-1", an empty part as in "1..2", and a part padded with spaces.
        if (!ok || number < 0 || part.trimmed() != part) return std::nullopt;
        parts << number;
    }
    return parts;
}

}  // namespace

TUpdateInfo ParseUpdatePage(const QByteArray& page) {
    const QString text = QString::fromUtf8(page);
    return {TagValue(text, QStringLiteral("mxAuthor")),       TagValue(text, QStringLiteral("mxEmail")),
            TagValue(text, QStringLiteral("mxClientSideName")), TagValue(text, QStringLiteral("mxDownload")),
            TagValue(text, QStringLiteral("mxProduct")),      TagValue(text, QStringLiteral("mxRedirection")),
            TagValue(text, QStringLiteral("mxRunParameters")), TagValue(text, QStringLiteral("mxVersion"))};
}

std::optional<int> CompareVersions(const QString& a, const QString& b) {
    const auto left = VersionParts(a), right = VersionParts(b);
    if (!left || !right) return std::nullopt;
    for (qsizetype i = 0; i < std::max(left->size(), right->size()); ++i) {
        const int x = left->value(i), y = right->value(i);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}
