#pragma once
// The options a UCI engine announces, one row each (Threads and Hash first): a number
// box for a spin, a tick for a check, a list for a combo, a text for a string, a push
// button for a button. A button acts at once on the engine analysing (a cleared hash
// means nothing to an engine started later), so it is enabled only while one runs and
// is never kept. Only values that differ from the engine's defaults are handed back, so
// a new version's defaults still reach the player.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "engine/gui/engine_settings.h"
#include "engine/uci_options.h"

class TEngineOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // pressButton: sends a button to the running engine; empty when none runs.
    using TPressButton = std::function<void(const std::string& name)>;
    TEngineOptionsDialog(const QString& engineName, std::vector<TUciOption> options, const TOptionValues& values,
                         const QString& language, QWidget* parent = nullptr, TPressButton pressButton = {});
    TOptionValues Chosen() const;
    // The editor of the option named name; null when there is none.
    QWidget* Editor(const QString& name) const;

private:
    QString valueOf(std::size_t index) const;
    void resetToDefaults();

    std::vector<TUciOption> options_;
    std::vector<QWidget*> editors_;
};
