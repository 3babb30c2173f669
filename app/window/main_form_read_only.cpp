// The read-only indicator of the status bar and the notice shown when a read-only file
// opens.
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>

#include "app/files/file_session.h"
#include "app/languages/captions.h"
#include "app/languages/program_texts.h"
#include "app/window/main_form.h"
#include "app/widgets/message_box_title.h"
#include "store/gui/rejilla.h"

namespace {

// A file without any write permission counts as read-only even for a user who could
// write it anyway, as the attribute of the file does elsewhere.
bool ReadOnlyFile(const QString& path, const TGameList& list) {
    const QFile::Permissions writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return (QFile::permissions(path) & writable) == 0 || (!list.IsRecordStore() && list.Index().ReadOnly());
}

}  // namespace

void TMainForm::ShowReadOnlyState(bool announce) {
    const QString path = files_->CurrentFileName();
    if (path.isEmpty()) {
        LabelLectura->clear();
        LabelLectura->setToolTip({});
        LabelLectura->setProperty("ImageIndex", -1);
        return;
    }
    const bool readOnly = ReadOnlyFile(path, Rejilla->List());
    const QString language = LanguageColumn(state_.Language) < 0 ? QStringLiteral("Castellano") : state_.Language;
    const auto text = [&language](TCaptionSlot slot) { return Caption(slot, language); };
    const int size = LabelLectura->fontMetrics().height();
    LabelLectura->setPixmap(QIcon::fromTheme(readOnly ? QStringLiteral("changes-prevent") : QStringLiteral("changes-allow"))
                                .pixmap(size, size));
    LabelLectura->setProperty("ImageIndex", readOnly ? 0 : 1);
    const bool packed = Rejilla->List().IsPacked();
    LabelLectura->setToolTip(packed ? ProgramText("Fichero comprimido: solo se lee. «Guardar» lleva la partida a un fichero .pgn.", language)
                                    : text(readOnly ? TCaptionSlot::ReadOnlyFile : TCaptionSlot::WritableFile));
    // A compressed file is read-only by nature, not by a permission to change.
    if (!readOnly || !announce || packed) return;
    auto* dialog = new QMessageBox(QMessageBox::Information, text(TCaptionSlot::ReadOnlyTitle),
                                   text(TCaptionSlot::ReadOnlyInstruction), QMessageBox::Ok, this);
    dialog->setObjectName(QStringLiteral("DialogSoloLectura"));
    dialog->setInformativeText(text(TCaptionSlot::ReadOnlyContent));
    dialog->setDetailedText(text(TCaptionSlot::ReadOnlyExpanded));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    KeepTitleWhole(*dialog);
    dialog->open();
}
