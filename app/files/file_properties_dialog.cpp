/*
 * Builds the read-only properties dialog of a file in the interface language. The title comes from
 * the properties command's caption, and each row caption, as well as the yes/no answer, is looked
 * up through ProgramText with its Spanish text as the key. Values are formatted with the default
 * QLocale, and labels are selectable so they can be copied.
 */
#include "app/files/file_properties_dialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "app/languages/captions.h"
#include "app/languages/program_texts.h"

TFilePropertiesDialog::TFilePropertiesDialog(const QString& path, qint64 gameTotal, const QString& language,
                                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DialogPropiedades"));
    setWindowTitle(Caption(TCaptionSlot::PropertiesCommand, language));
    // Looks up the Spanish text as a key in the chosen language.
    const auto text = [&language](const char* spanish) { return ProgramText(spanish, language); };
    const QFileInfo info(path);
    const QLocale locale;
    auto* form = new QFormLayout;
    // Takes the Spanish caption, so every row is translated in the same way.
    const auto addRow = [this, form, &text](const char* caption, const QString& value) {
        auto* label = new QLabel(value, this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(text(caption), label);
    };
    addRow("Fichero:", info.fileName());
    addRow("Carpeta:", info.absolutePath());
    // A 1536-byte file reads as 1.50 KiB (1,536 bytes) with the default IEC format, separators
    // following the locale.
    addRow("Tamaño:", locale.formattedDataSize(info.size()) + QStringLiteral(" (") + locale.toString(info.size()) +
                          QStringLiteral(" bytes)"));
    addRow("Modificado:", locale.toString(info.lastModified(), QLocale::LongFormat));
    addRow("Partidas:", locale.toString(gameTotal));
    // The inverse of isWritable, so a file that no longer exists also reads as read-only.
    addRow("Solo lectura:", info.isWritable() ? text("No") : text("Sí"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}
