#pragma once
// The search panel's fields and what they ask: every criterion of the header search as
// an edit, a choice or a tick, read into the criteria record with a message in the
// interface language for the first field that does not read.

#include <QString>
#include <array>

#include "store/find/find_criteria.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

struct TFindFields {
    QLineEdit *White = nullptr, *Black = nullptr, *Player = nullptr;
    QComboBox* PlayerColour = nullptr;
    QLineEdit *Event = nullptr, *Site = nullptr, *Annotator = nullptr, *Round = nullptr;
    QLineEdit *DateFrom = nullptr, *DateTo = nullptr;
    std::array<QCheckBox*, 4> Results{};  // 1-0, 0-1, ½-½, *
    QLineEdit *EcoFrom = nullptr, *EcoTo = nullptr;
    QLineEdit *WhiteEloMin = nullptr, *WhiteEloMax = nullptr, *BlackEloMin = nullptr, *BlackEloMax = nullptr;
    QLineEdit *AverageEloMin = nullptr, *AverageEloMax = nullptr;
    QLineEdit *MovesMin = nullptr, *MovesMax = nullptr;
    QComboBox *Comments = nullptr, *Variations = nullptr;
    QCheckBox *Exact = nullptr, *IgnoreAccents = nullptr;

    // Makes the fields as rows of the form, with their labels in Spanish (the language
    // switch gives them their texts).
    void Build(QFormLayout& form, QWidget& parent);
    // Fills criteria; an empty answer when every field reads, else what is wrong.
    QString Read(TFindCriteria& criteria, const QString& language) const;
    void Clear();
    // The choices' texts in the language (the combo boxes are not reached by the switch).
    void Translate(const QString& language);
};
