#pragma once
// What to do with a move played where the line already goes on: start a new variation,
// overwrite the rest of the line, replace the next move, or cancel. The rows of the
// continuation stand beside the four buttons; closing the dialog cancels.

#include <QDialog>

#include "notation/game/notation.h"

class QListWidget;
class QPushButton;

class TInsertDialog : public QDialog {
public:
    TInsertDialog(QWidget& anchor, const TTraduccion& texts, const QStringList& rows);
    TInsertChoice Choice() const { return choice_; }
    QPushButton* Button(TInsertChoice choice) const;
    QListWidget* List() const { return list_; }
    // Shows the dialog over anchor and returns the answer.
    static TInsertChoice Ask(QWidget& anchor, const TTraduccion& texts, const QStringList& rows);

private:
    QPushButton* addButton(const std::string& caption, int top, TInsertChoice choice);

    QListWidget* list_ = nullptr;
    QPushButton* buttons_[4] = {};
    TInsertChoice choice_ = TInsertChoice::Cancel;
};
