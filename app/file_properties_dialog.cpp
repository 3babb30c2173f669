/*
 * Builds a read-only dialog describing one file. It shows a form of selectable labels with its
 * name, absolute folder, size both human-readable and in exact bytes, last change in the locale's
 * long format, a game count supplied by the caller, and whether it is read-only. An OK button
 * closes it. The captions are fixed Spanish text, and the values are formatted with the default
 * QLocale.
 */
#include "app/file_properties_dialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

TFilePropertiesDialog::TFilePropertiesDialog(const QString& path, qint64 gameTotal, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DialogPropiedades"));
    setWindowTitle(QStringLiteral("Propiedades"));
    const QFileInfo info(path);
    const QLocale locale;
    auto* form = new QFormLayout;
    const auto addRow = [this, form](const QString& caption, const QString& value) {
        auto* label = new QLabel(value, this);
        // Selectable so the user can copy a path or number out of the dialog.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, label);
    };
    addRow(QStringLiteral("Fichero:"), info.fileName());
    addRow(QStringLiteral("Carpeta:"), info.absolutePath());
    // With the default IEC format a 1536-byte file reads as 1.50 KiB (1,536 bytes), separators
    // following the locale.
    addRow(QStringLiteral("Tamaño:"), locale.formattedDataSize(info.size()) + QStringLiteral(" (") +
                                          locale.toString(info.size()) + QStringLiteral(" bytes)"));
    addRow(QStringLiteral("Modificado:"), locale.toString(info.lastModified(), QLocale::LongFormat));
    addRow(QStringLiteral("Partidas:"), locale.toString(gameTotal));
    // The inverse of isWritable, so a file that no longer exists also shows as read-only.
    addRow(QStringLiteral("Solo lectura:"), info.isWritable() ? QStringLiteral("No") : QStringLiteral("Sí"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // Only OK is offered; accepting it closes the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}
