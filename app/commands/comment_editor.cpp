#include "app/commands/comment_editor.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "notation/game/notation.h"
#include "store/gui/pgn_display_text.h"

namespace {

struct TEditorTexts {
    const char* Ok;
    const char* Cancel;
    const char* Caption;
};

TEditorTexts EditorTexts(const QString& language) {
    if (language == QStringLiteral("Castellano")) return {"&Aceptar", "&Cancelar", "Editor de texto"};
    if (language == QStringLiteral("Italiano")) return {"&OK", "&Cancella", "Editor di testo"};
    return {"&OK", "&Cancel", "Text Editor"};
}

}  // namespace

TfEditorTextoPlano::TfEditorTextoPlano(const QString& language, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfEditorTextoPlano"));
    const TEditorTexts texts = EditorTexts(language);
    setWindowTitle(QString::fromUtf8(texts.Caption));
    setFixedSize(515, 260);
    SpTab = new QTabWidget(this);
    SpTab->setObjectName(QStringLiteral("SpTab"));
    Editor = new QPlainTextEdit;
    Editor->setObjectName(QStringLiteral("Editor"));
    Editor->setFrameShape(QFrame::NoFrame);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SpTab->addTab(Editor, QString());
    OkButton = new QPushButton(QString::fromUtf8(texts.Ok));
    CancelButton = new QPushButton(QString::fromUtf8(texts.Cancel));
    OkButton->setDefault(false);
    OkButton->setAutoDefault(false);  // Enter starts a new line in the comment
    CancelButton->setAutoDefault(false);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SpTab);
    layout->addLayout(buttons);
}

void TfEditorTextoPlano::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Editor->setFocus();
}

QString CommentEditorCaption(const TNotation& notation) {
    std::string move;
    std::string prefix;
    notation.GetCurrentMoveText(move);
    notation.GetBlackMoveNumberPrefix(prefix);
    if (move.find(prefix) == std::string::npos) move = prefix + move;
    return PgnDisplayText(move);
}

bool EditCurrentComment(TNotation& notation, const QString& language, QWidget* parent) {
    TfEditorTextoPlano editor(language, parent);
    editor.SpTab->setTabText(0, CommentEditorCaption(notation));
    std::string comment;
    notation.GetComment(comment);
    editor.Editor->setPlainText(PgnDisplayText(comment));
    if (editor.exec() != QDialog::Accepted) return false;
    notation.SetComment(editor.Editor->toPlainText().toStdString());
    return true;
}
