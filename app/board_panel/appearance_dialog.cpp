/*
 * Builds the appearance dialog from the current appearance, with translated texts. The theme box
 * shows translated theme names but keeps each theme's own name as item data, and Chosen reads
 * every widget back into a TBoardAppearance. Each change redraws the preview from Chosen; the
 * dialog applies nothing itself, leaving the accepted choice to its caller.
 */
#include "app/board_panel/appearance_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/board_panel/board_preview.h"
#include "app/languages/program_texts.h"
#include "board/board_colours.h"

TAppearanceDialog::TAppearanceDialog(const TBoardAppearance& current, const QString& language, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DialogoApariencia"));
    // Each text is looked up by its Spanish wording in the given language.
    const auto text = [&language](const char* spanish) { return ProgramText(spanish, language); };
    setWindowTitle(text("Apariencia del tablero"));
    themes_ = new QComboBox(this);
    themes_->setObjectName(QStringLiteral("Tema"));
    // The item data is the untranslated name, so the chosen theme is stored the same in every
    // language.
    for (const TBoardTheme& theme : BoardThemes()) themes_->addItem(text(theme.Name), QString::fromUtf8(theme.Name));
    // findData gives -1 for a theme not in the list, so the first theme is selected instead.
    themes_->setCurrentIndex(std::max(0, themes_->findData(current.Theme)));
    lastMove_ = new QCheckBox(text("Marcar la última jugada"), this);
    lastMove_->setChecked(current.MarkLastMove);
    check_ = new QCheckBox(text("Marcar el rey en jaque"), this);
    check_->setChecked(current.MarkCheck);
    lowercase_ = new QCheckBox(text("Letras de columna en minúscula (a–h)"), this);
    lowercase_->setChecked(current.LowercaseFiles);
    preview_ = new TBoardPreview(this);
    preview_->Show(current);

    auto* choices = new QFormLayout;
    choices->addRow(text("Colores:"), themes_);
    choices->addRow(lastMove_);
    choices->addRow(check_);
    choices->addRow(lowercase_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(text("&Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(text("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* columns = new QHBoxLayout;
    columns->addWidget(preview_);
    columns->addLayout(choices);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The preview shows the widgets' state, not the board's, so it follows choices not yet
    // accepted.
    const auto showChoice = [this] { preview_->Show(Chosen()); };
    connect(themes_, &QComboBox::currentIndexChanged, this, showChoice);
    for (QCheckBox* box : {lastMove_, check_, lowercase_}) connect(box, &QCheckBox::toggled, this, showChoice);
}

TBoardAppearance TAppearanceDialog::Chosen() const {
    // The values follow the order of TBoardAppearance's fields: theme, last-move mark, check mark,
    // lowercase letters.
    return {themes_->currentData().toString(), lastMove_->isChecked(), check_->isChecked(), lowercase_->isChecked()};
}
