/*
 * Offers a choice of engine path and protocol, and returns them merged into the settings it was
 * given. The path box lists the remembered engines first, then the ones FindSystemEngines finds
 * that are not listed yet; Browse writes a picked file into it. Chosen reads both boxes, moves the
 * chosen path to the front of Listed and trims that list to MaxListed.
 */
#include "engine/gui/engine_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "engine/system_engines.h"

TEngineDialog::TEngineDialog(const TEngineSettings& current, QWidget* parent) : QDialog(parent), current_(current) {
    setWindowTitle(QStringLiteral("Motor de análisis"));
    PathBox = new QComboBox(this);
    PathBox->setEditable(true);
    PathBox->setMinimumContentsLength(40);
    // The engines chosen before first, then those installed that are not among them.
    for (const QString& listed : current.Listed) PathBox->addItem(listed);
    // findText skips any found engine whose path is already in the box.
    for (const std::filesystem::path& engine : FindSystemEngines())
        if (PathBox->findText(QString::fromStdString(engine.string())) < 0)
            PathBox->addItem(QString::fromStdString(engine.string()));
    PathBox->setCurrentText(current.ExePath);

    auto* browse = new QPushButton(QStringLiteral("…"), this);
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("……")) + 16);
    connect(browse, &QPushButton::clicked, this, &TEngineDialog::Browse);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(PathBox, 1);
    pathRow->addWidget(browse);

    ProtocolBox = new QComboBox(this);
    // Each item carries its enum as int data, so Chosen can cast it back.
    for (const TEngineProtocol protocol : {TEngineProtocol::Auto, TEngineProtocol::Xboard, TEngineProtocol::Uci})
        ProtocolBox->addItem(ProtocolName(protocol), static_cast<int>(protocol));
    // If the saved protocol is not among the items, findData gives -1 and the box shows no
    // selection.
    ProtocolBox->setCurrentIndex(ProtocolBox->findData(static_cast<int>(current.Protocol)));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Motor:"), pathRow);
    form->addRow(QStringLiteral("Protocolo:"), ProtocolBox);
    form->addRow(buttons);
}

TEngineSettings TEngineDialog::Chosen() const {
    TEngineSettings chosen = current_;  // what the dialog does not show stays
    // Trimmed, so a path of blanks counts as empty and leaves Listed untouched.
    chosen.ExePath = PathBox->currentText().trimmed();
    chosen.Protocol = static_cast<TEngineProtocol>(ProtocolBox->currentData().toInt());
    // The chosen engine heads the list; the list keeps the last few.
    if (!chosen.ExePath.isEmpty()) {
        // For example, Listed [a, b, c] with b chosen becomes [b, a, c]; a ninth entry is dropped
        // from the end.
        chosen.Listed.removeAll(chosen.ExePath);
        chosen.Listed.prepend(chosen.ExePath);
        while (chosen.Listed.size() > MaxListed) chosen.Listed.removeLast();
    }
    return chosen;
}

void TEngineDialog::Browse() {
    const QString file = QFileDialog::getOpenFileName(this, windowTitle(), PathBox->currentText());
    // A cancelled file dialog returns an empty string, which keeps the path already shown.
    if (!file.isEmpty()) PathBox->setCurrentText(file);
}
