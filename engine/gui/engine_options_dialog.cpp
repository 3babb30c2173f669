/*
 * Builds a scrollable form of a UCI engine's options, with one editor per settable option and one
 * push button per button option, and reports back only the values that differ from the engine's
 * defaults. The constructor orders the options, drops the two that are set elsewhere and splits
 * the buttons from the rest. After that, options_ and editors_ stay parallel, index for index,
 * which valueOf, resetToDefaults and Chosen all rely on. Values travel as text: spins as decimal
 * numbers, checks as "true" or "false", combos and strings as shown.
 */
#include "engine/gui/engine_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/gui/gui_language.h"

namespace {

// A linear search of the saved name and value pairs: the first match wins, and a name that was
// never saved takes the engine's default.
QString valueIn(const TOptionValues& values, const std::string& name, const std::string& fallback) {
    for (const auto& [key, value] : values)
        if (key == name) return QString::fromStdString(value);
    return QString::fromStdString(fallback);
}

int clampedInt(long long value) {
    // Spin bounds beyond int are pinned to int's range so QSpinBox accepts them; for example, a
    // maximum of 2^40 becomes 2147483647.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QWidget* makeEditor(const TUciOption& option, const QString& value, QWidget* parent) {
    switch (option.Kind) {
        case TUciOptionKind::Spin: {
            auto* box = new QSpinBox(parent);
            box->setRange(clampedInt(option.Min), clampedInt(option.Max));
            // toInt gives 0 for text that is not a number, and setValue keeps the value inside the
            // range.
            box->setValue(value.toInt());
            return box;
        }
        case TUciOptionKind::Check: {
            auto* box = new QCheckBox(parent);
            // Only the exact text "true" ticks the box.
            box->setChecked(value == QStringLiteral("true"));
            return box;
        }
        case TUciOptionKind::Combo: {
            auto* box = new QComboBox(parent);
            for (const std::string& choice : option.Choices) box->addItem(QString::fromStdString(choice));
            // A value that is not among the choices leaves the first choice selected.
            box->setCurrentText(value);
            return box;
        }
        case TUciOptionKind::String: {
            auto* edit = new QLineEdit(value, parent);
            edit->setMinimumWidth(240);
            return edit;
        }
        // The constructor passes buttons to makeButton instead, so it never reaches this null
        // return.
        case TUciOptionKind::Button: break;
    }
    return nullptr;
}

// A button acts on the engine analysing now, so it is pressable only while one runs.
QPushButton* makeButton(const std::string& name, const QString& language,
                        const TEngineOptionsDialog::TPressButton& press, QWidget* parent) {
    auto* button = new QPushButton(QString::fromStdString(name), parent);
    button->setObjectName(QString::fromStdString(name));
    // Enabled exactly when a press callback is given.
    button->setEnabled(static_cast<bool>(press));
    button->setToolTip(press ? InLanguage(language, "Se envía al motor en marcha", "Sent to the running engine",
                                          "Inviato al motore in funzione")
                             : InLanguage(language, "Solo con el análisis en marcha", "Only while the analysis runs",
                                          "Solo con l'analisi in corso"));
    // The lambda holds its own copies of press and name, so it does not depend on the arguments of
    // this call.
    if (press) QObject::connect(button, &QPushButton::clicked, button, [press, name] { press(name); });
    return button;
}

}  // namespace

TEngineOptionsDialog::TEngineOptionsDialog(const QString& engineName, std::vector<TUciOption> options,
                                           const TOptionValues& values, const QString& language, QWidget* parent,
                                           TPressButton pressButton)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TEngineOptionsDialog"));
    setWindowTitle(InLanguage(language, "Opciones de %1", "Options of %1", "Opzioni di %1").arg(engineName));
    // Ordered first; stable_partition below keeps this order within both groups.
    OrderUciOptions(options);
    auto* rows = new QWidget;
    auto* form = new QFormLayout(rows);
    // The panel sets the line count and the game shown the variant: neither is the dialog's.
    std::erase_if(options, [](const TUciOption& option) { return option.Name == kUciChess960 || option.Name == "MultiPV"; });
    // Non-button options come first and buttons last, each group in its earlier order.
    const auto firstButton = std::stable_partition(options.begin(), options.end(), [](const TUciOption& option) {
        return option.Kind != TUciOptionKind::Button;
    });
    // The buttons are moved out and then erased, so options_ holds only options that get an
    // editor.
    const std::vector<TUciOption> pressables(std::make_move_iterator(firstButton), std::make_move_iterator(options.end()));
    options.erase(firstButton, options.end());
    options_ = std::move(options);
    for (const TUciOption& option : options_) {
        // The object name is the option name, which Editor searches by; the row's label is the
        // option name too.
        QWidget* editor = makeEditor(option, valueIn(values, option.Name, option.Default), rows);
        editor->setObjectName(QString::fromStdString(option.Name));
        editors_.push_back(editor);
        form->addRow(QString::fromStdString(option.Name), editor);
    }
    for (const TUciOption& option : pressables)
        form->addRow(QString(), makeButton(option.Name, language, pressButton, rows));
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    buttons->button(QDialogButtonBox::Ok)->setText(InLanguage(language, "Aceptar", "OK", "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(InLanguage(language, "Cancelar", "Cancel", "Annulla"));
    buttons->button(QDialogButtonBox::RestoreDefaults)
        ->setText(InLanguage(language, "Valores del motor", "Engine defaults", "Valori del motore"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &TEngineOptionsDialog::resetToDefaults);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    resize(480, 520);
}

QString TEngineOptionsDialog::valueOf(std::size_t index) const {
    QWidget* editor = editors_[index];
    // The widget type tells how to read the value, matching what makeEditor built for the option's
    // kind.
    if (auto* spin = qobject_cast<QSpinBox*>(editor)) return QString::number(spin->value());
    if (auto* check = qobject_cast<QCheckBox*>(editor)) return check->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) return edit->text();
    return {};
}

void TEngineOptionsDialog::resetToDefaults() {
    for (std::size_t index = 0; index < options_.size(); ++index) {
        const TUciOption& option = options_[index];
        // Each editor is rebuilt from its default and swapped into the same form row under the
        // same object name; the old widget is deleted once replaceWidget has taken it out of the
        // layout.
        QWidget* replacement = makeEditor(option, QString::fromStdString(option.Default), editors_[index]->parentWidget());
        replacement->setObjectName(editors_[index]->objectName());
        auto* form = qobject_cast<QFormLayout*>(editors_[index]->parentWidget()->layout());
        form->replaceWidget(editors_[index], replacement);
        delete editors_[index];
        editors_[index] = replacement;
    }
}

TOptionValues TEngineOptionsDialog::Chosen() const {
    TOptionValues chosen;
    for (std::size_t index = 0; index < options_.size(); ++index) {
        const std::string value = valueOf(index).toStdString();
        // Only values that differ from the default are kept: a spin left at its default "64" adds
        // nothing, while one set to 128 adds (name, "128").
        if (value != options_[index].Default) chosen.emplace_back(options_[index].Name, value);
    }
    return chosen;
}

QWidget* TEngineOptionsDialog::Editor(const QString& name) const {
    // Returns the first editor with that object name, or nullptr; buttons are not in editors_, so
    // they are never found here.
    for (QWidget* editor : editors_)
        if (editor->objectName() == name) return editor;
    return nullptr;
}
