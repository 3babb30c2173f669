#pragma once
// The engine choice: a path (typed, browsed for, one of the engines chosen before or one
// found on the system) and the protocol (found out automatically, xboard or UCI). One
// engine analyses at a time; the ones chosen before stay listed.

#include <QDialog>

#include "engine/gui/engine_settings.h"

class QComboBox;

class TEngineDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxListed = 8;

    TEngineDialog(const TEngineSettings& current, QWidget* parent = nullptr);
    TEngineSettings Chosen() const;

    QComboBox* PathBox = nullptr;
    QComboBox* ProtocolBox = nullptr;

private:
    void Browse();

    TEngineSettings current_;
};
