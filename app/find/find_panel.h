#pragma once
// The search panel: the criteria, the buttons that search (replacing the list's filter,
// narrowing or widening it), show every game again, stop a running search or clear the
// fields, the acts on the filtered games, and a line that says what the last search did.
// Return in a field searches. It asks its session and says what it answered.

#include <QWidget>

#include "app/find/find_fields.h"
#include "store/list/game_filter.h"

class QLabel;
class QPushButton;
class TFindSession;

class TFindPanel : public QWidget {
    Q_OBJECT
public:
    TFindPanel(TFindSession& session, const QString& language, QWidget* parent = nullptr);

    void SetLanguage(const QString& language);
    // Shown under the buttons: why a search did not start, or what it found.
    void SetStatus(const QString& text);
    QString Status() const;
    TFindFields& Fields() { return fields_; }

    // Runs a search from the fields: an empty answer when it started, else why not (also
    // shown under the buttons).
    QString Search(TFilterCombine how);

signals:
    // The acts on the filtered games, for the window.
    void CopyRequested();
    void DeleteRequested();

private:
    void ShowRunning(bool running);
    void ShowFinished(qint64 found, bool partial);
    QPushButton* Button(const char* name, const char* spanish);

    TFindSession& session_;
    QString language_;
    TFindFields fields_;
    QLabel* status_;
    QPushButton *search_ = nullptr, *narrow_ = nullptr, *widen_ = nullptr, *reset_ = nullptr, *stop_ = nullptr,
                *clear_ = nullptr, *copy_ = nullptr, *delete_ = nullptr;
};
