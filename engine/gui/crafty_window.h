#pragma once
// TfCrafty: the small always-on-top tool window that shows the engine's latest line: the
// depth and value as its title, the principal variation below in large navy letters.
// Its placement is kept in the settings group "Ventana Crafty".

#include <QLabel>
#include <QPlainTextEdit>
#include <QRect>
#include <QTabWidget>
#include <QWidget>

#include "engine/engine_fault.h"

class TfCrafty : public QWidget {
    Q_OBJECT
public:
    explicit TfCrafty(QWidget* parent = nullptr);
    ~TfCrafty() override;  // stores the placement, once the window has been shown

    QLabel* Titulo = nullptr;
    QTabWidget* Tabs = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    // The tab caption in the interface language ("Castellano", "English", "Italiano").
    void SetLanguage(const QString& language);
    // Restores the stored placement; false when none is stored yet.
    bool RestorePlacement();
    void SavePlacement() const;
    // First use: 5 pixels right of the board panel, as wide as the notation tab less 20,
    // the bottom edge 28 pixels above the bottom of the work area.
    void PlaceFirstTime(int boardPanelLeft, int notationTabWidth);
    static bool HasStoredPlacement();

public slots:
    // An engine text: cleaned up, Spanish piece letters, its first line as the title.
    void ShowEngineText(const QString& text);
    // Why the engine was given up, in the interface language, as the title.
    void ShowEngineFault(TEngineFault fault);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString language_;
    bool everShown_ = false;  // a window never shown leaves the first placement to come
};
