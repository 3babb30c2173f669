#include "notation/gui/insert_dialog.h"

#include <QListWidget>
#include <QPushButton>

#include "notation/gui/dialog_placement.h"
#include "store/gui/pgn_display_text.h"

TInsertDialog::TInsertDialog(QWidget& anchor, const TTraduccion& texts, const QStringList& rows)
    : QDialog(&anchor, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(PgnDisplayText(texts.NuevoMovimiento));
    setFixedSize(255, 200);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    list_ = new QListWidget(this);
    list_->setGeometry(2, 2, 121, 113);
    QFont bold = list_->font();
    bold.setBold(true);
    list_->setFont(bold);
    list_->addItems(rows);
    // Shown for reading only; a disabled list would grey its rows out of legibility.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setAttribute(Qt::WA_TransparentForMouseEvents);
    addButton(texts.NuevaVariante, 2, TInsertChoice::NewVariation)->setDefault(true);
    addButton(texts.Sobreescribir, 30, TInsertChoice::Overwrite);
    addButton(texts.Reemplazar, 58, TInsertChoice::Replace);
    addButton(texts.Cancelar, 90, TInsertChoice::Cancel);
    PlaceOverOnScreen(*this, anchor);
}

QPushButton* TInsertDialog::addButton(const std::string& caption, int top, TInsertChoice choice) {
    auto* button = new QPushButton(PgnDisplayText(caption), this);
    button->setGeometry(140, top, 100, 25);
    connect(button, &QPushButton::clicked, this, [this, choice] {
        choice_ = choice;
        choice == TInsertChoice::Cancel ? reject() : accept();
    });
    buttons_[static_cast<int>(choice)] = button;
    return button;
}

QPushButton* TInsertDialog::Button(TInsertChoice choice) const { return buttons_[static_cast<int>(choice)]; }

TInsertChoice TInsertDialog::Ask(QWidget& anchor, const TTraduccion& texts, const QStringList& rows) {
    TInsertDialog dialog(anchor, texts, rows);
    // Closing the dialog any other way than by a button is a cancel.
    return dialog.exec() == QDialog::Accepted ? dialog.Choice() : TInsertChoice::Cancel;
}
