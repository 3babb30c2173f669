#pragma once
// The engine choice: a path (typed, browsed for, or one of the engines found on the
// system) and the protocol (found out automatically, xboard or UCI).

#include <QDialog>

#include "engine/gui/engine_settings.h"

class QComboBox;

class TEngineDialog : public QDialog {
    Q_OBJECT
public:
    TEngineDialog(const TEngineSettings& current, QWidget* parent = nullptr);
    TEngineSettings Chosen() const;

    QComboBox* PathBox = nullptr;
    QComboBox* ProtocolBox = nullptr;

private:
    void Browse();

    TEngineSettings current_;
};
