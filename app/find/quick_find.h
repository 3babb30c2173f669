#pragma once
// The quick search box above the game list: the text typed is searched in players, event
// and site once typing pauses; Esc in the box clears it and shows every game again.

#include <QLineEdit>
#include <QTimer>

class TQuickFind : public QLineEdit {
    Q_OBJECT
public:
    explicit TQuickFind(QWidget* parent = nullptr);
    void SetLanguage(const QString& language);

signals:
    // The text once typing has paused (or Return was pressed); empty: every game.
    void TextSettled(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTimer pause_;
};
