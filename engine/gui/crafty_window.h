#pragma once
// TfCrafty: the analysis panel that shows the engine's latest line: the depth and value
// as its title, the principal variation below in large navy letters. A dock panel of the
// main window, which keeps where it is; on its own (no main window) it floats.

#include <QDockWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "engine/engine_fault.h"

class TfCrafty : public QDockWidget {
    Q_OBJECT
public:
    explicit TfCrafty(QWidget* parent = nullptr);

    QLabel* Titulo = nullptr;
    QTabWidget* Tabs = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    // The tab caption in the interface language ("Castellano", "English", "Italiano").
    void SetLanguage(const QString& language);

public slots:
    // An engine text: cleaned up, Spanish piece letters, its first line as the title.
    void ShowEngineText(const QString& text);
    // Why the engine was given up, in the interface language, as the title.
    void ShowEngineFault(TEngineFault fault);

signals:
    // Closed by the player: the analysis stops.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString language_;
};
