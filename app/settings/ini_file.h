#pragma once
// A plain ini file: "[Section]" lines and "key=value" lines, values in UTF-8, written
// back as they were read apart from the changes (section names keep their blanks).

#include <QString>
#include <utility>
#include <vector>

class TIniFile {
public:
    // Reads the file; a missing or unreadable file reads as empty.
    explicit TIniFile(QString fileName);

    QString ReadString(const QString& section, const QString& key) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void DeleteKey(const QString& section, const QString& key);
    // Writes the whole file (atomically); false when it cannot be written.
    bool Save() const;

private:
    struct TSection {
        QString Name;
        std::vector<std::pair<QString, QString>> Values;
    };
    TSection* Find(const QString& section);
    const TSection* Find(const QString& section) const;

    QString fileName_;
    std::vector<TSection> sections_;
};
