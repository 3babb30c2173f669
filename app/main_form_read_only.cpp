// The read-only indicator of the status bar and the notice shown when a read-only file
// opens.
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>

#include "app/main_form.h"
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
    const QString path = CurrentFileName();
    if (path.isEmpty()) {
        LabelLectura->clear();
        LabelLectura->setToolTip({});
        LabelLectura->setProperty("ImageIndex", -1);
        return;
    }
    const bool readOnly = ReadOnlyFile(path, Rejilla->List());
    const int size = LabelLectura->fontMetrics().height();
    LabelLectura->setPixmap(QIcon::fromTheme(readOnly ? QStringLiteral("changes-prevent") : QStringLiteral("changes-allow"))
                                .pixmap(size, size));
    LabelLectura->setProperty("ImageIndex", readOnly ? 0 : 1);
    LabelLectura->setToolTip(readOnly ? QStringLiteral("El fichero abierto es de solo lectura")
                                      : QStringLiteral("El fichero abierto es de lectura y escritura"));
    if (!readOnly || !announce) return;
    auto* dialog = new QMessageBox(QMessageBox::Information, QStringLiteral("Características del fichero"),
                                   QStringLiteral("Fichero de solo lectura"), QMessageBox::Ok, this);
    dialog->setObjectName(QStringLiteral("DialogSoloLectura"));
    dialog->setInformativeText(QStringLiteral("El fichero que ha abierto está marcado como de sólo lectura"));
    dialog->setDetailedText(QStringLiteral("Los cambios que introduzca en las partidas de este fichero no quedarán "
                                           "grabados. Para grabarlos deberá modificar las propiedades del fichero."));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}
