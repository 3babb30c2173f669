#pragma once
// The choice among the continuations of a move: rows "A) 12.Nf3", "B) 12.c4" …; Enter,
// Space, Right or a click choose, Escape or Left cancel.

#include <QDialog>

class QListWidget;

class TContinuationDialog : public QDialog {
public:
    TContinuationDialog(QWidget& anchor, const QString& caption, const QStringList& rows);
    // The chosen row (0 = the first), -1 when cancelled.
    int Choice() const { return choice_; }
    QListWidget* List() const { return list_; }
    // Shows the dialog over anchor and returns its choice.
    static int Choose(QWidget& anchor, const QString& caption, const QStringList& rows);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose();

    QListWidget* list_ = nullptr;
    int choice_ = -1;
};
