#include "app/settings/ini_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>

TIniFile::TIniFile(QString fileName) : fileName_(std::move(fileName)) {
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections_.push_back({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || sections_.empty() || line.startsWith(QLatin1Char(';'))) continue;
        sections_.back().Values.emplace_back(line.left(equals).trimmed(), line.mid(equals + 1));
    }
}

TIniFile::TSection* TIniFile::Find(const QString& section) {
    auto found = std::find_if(sections_.begin(), sections_.end(),
                              [&](const TSection& s) { return s.Name.compare(section, Qt::CaseInsensitive) == 0; });
    return found == sections_.end() ? nullptr : &*found;
}

const TIniFile::TSection* TIniFile::Find(const QString& section) const {
    return const_cast<TIniFile*>(this)->Find(section);
}

QString TIniFile::ReadString(const QString& section, const QString& key) const {
    const TSection* found = Find(section);
    if (found == nullptr) return {};
    for (const auto& [name, value] : found->Values)
        if (name.compare(key, Qt::CaseInsensitive) == 0) return value;
    return {};
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    TSection* found = Find(section);
    if (found == nullptr) {
        sections_.push_back({section, {}});
        found = &sections_.back();
    }
    // One entry is one line.
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (auto& [name, old] : found->Values)
        if (name.compare(key, Qt::CaseInsensitive) == 0) {
            old = flat;
            return;
        }
    found->Values.emplace_back(key, flat);
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    TSection* found = Find(section);
    if (found == nullptr) return;
    std::erase_if(found->Values, [&](const auto& entry) { return entry.first.compare(key, Qt::CaseInsensitive) == 0; });
}

bool TIniFile::Save() const {
    QString text;
    for (const TSection& section : sections_) {
        text += QLatin1Char('[') + section.Name + QStringLiteral("]\n");
        for (const auto& [key, value] : section.Values) text += key + QLatin1Char('=') + value + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    return file.commit();
}
