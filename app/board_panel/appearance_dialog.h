#pragma once
// The board's appearance: a colour theme, the last-move and check marks and the case of
// the file letters, with a preview that follows every choice. Only OK hands the choice
// over; Esc, Cancel and closing leave the board as it was.

#include <QDialog>

#include "app/board_panel/board_appearance.h"

class QCheckBox;
class QComboBox;
class TBoardPreview;

class TAppearanceDialog : public QDialog {
    Q_OBJECT
public:
    // language: the interface language of the texts.
    TAppearanceDialog(const TBoardAppearance& current, const QString& language, QWidget* parent = nullptr);

    TBoardAppearance Chosen() const;
    QComboBox& Themes() { return *themes_; }
    QCheckBox& LastMoveBox() { return *lastMove_; }
    QCheckBox& CheckBox() { return *check_; }
    QCheckBox& LowercaseBox() { return *lowercase_; }
    TBoardPreview& Preview() { return *preview_; }

private:
    QComboBox* themes_ = nullptr;
    QCheckBox* lastMove_ = nullptr;
    QCheckBox* check_ = nullptr;
    QCheckBox* lowercase_ = nullptr;
    TBoardPreview* preview_ = nullptr;
};
