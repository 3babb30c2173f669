#include "app/languages/store_message_texts.h"

#include <QFile>

#include "app/languages/program_texts.h"

namespace {

QString NativeName(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

const char* DoneText(TDoneChange done) {
    switch (done) {
    case TDoneChange::GameAppended: return "La partida se ha añadido";
    case TDoneChange::FileAsItWas: return "El fichero ha quedado como estaba";
    case TDoneChange::ChangeDone: break;
    }
    return "El cambio está hecho";
}

QString LeftOverText(const TStoreMessage& message, const QString& language) {
    const QString done = ProgramText(DoneText(message.done), language);
    const QString name = NativeName(message.fileName);
    const QString reason = QString::fromStdString(message.reason);
    if (message.marked)
        return ProgramText("%1, pero no se pudo eliminar %2 (%3); está marcado como hecho, así que veltrano-cli "
                           "recover solo lo elimina.",
                           language)
            .arg(done, name, reason);
    return ProgramText("%1, pero no se pudo eliminar %2 (%3) ni marcar como hecho (%4): elimínelo a mano, porque "
                       "veltrano-cli recover desharía el cambio.",
                       language)
        .arg(done, name, reason, QString::fromStdString(message.markError));
}

}  // namespace

QString StoreMessageText(const TStoreMessage& message, const QString& language) {
    switch (message.kind) {
    case TStoreMessageKind::IndexRebuilt:
        return ProgramText("Error en la base de datos. El fichero índice se va a crear de nuevo; puede tardar un rato.",
                           language);
    case TStoreMessageKind::StoreUnreadable:
        return ProgramText("Error grave al leer el fichero %1", language).arg(NativeName(message.fileName));
    case TStoreMessageKind::LeftOverKept: break;
    }
    return LeftOverText(message, language);
}
