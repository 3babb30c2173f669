#pragma once
// The properties of the open game file: name, folder, size, last change, number of games
// and whether it can be written.

#include <QDialog>

class TFilePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // language: the interface language of the captions.
    TFilePropertiesDialog(const QString& path, qint64 gameTotal, const QString& language, QWidget* parent = nullptr);
};
