#pragma once
// TfEditorTextoPlano: the fixed-size dialog in which the comment of a move is edited,
// one tab captioned with the move and a plain text editor filling it.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TNotation;

class TfEditorTextoPlano : public QDialog {
public:
    // The texts follow the language at creation ("Castellano", "Italiano", else English).
    explicit TfEditorTextoPlano(const QString& language, QWidget* parent = nullptr);

    QTabWidget* SpTab = nullptr;
    QPlainTextEdit* Editor = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// The tab caption for the current move: its text in the notation, with the move number
// prefix ("12...") put in front when the text does not hold it.
QString CommentEditorCaption(const TNotation& notation);

// Edits the current move's comment (the game comment at the start); true on OK.
bool EditCurrentComment(TNotation& notation, const QString& language, QWidget* parent);
