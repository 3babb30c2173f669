#include "app/settings/window_placement.h"

#include <QScreen>

namespace {

const QString groupName = QStringLiteral("Ventana principal");
constexpr QSize designedSize(900, 571);

enum TStoredState { stNormal = 0, stMinimized = 1, stMaximized = 2 };

QString Key(const char* name) {
    return groupName + QLatin1Char('/') + QLatin1String(name);
}

int ReadIntegerDefault(const QSettings& settings, const char* name, int fallback) {
    bool valid = false;
    const int value = settings.value(Key(name)).toInt(&valid);
    return valid ? value : fallback;
}

void ApplyDesignedPlacement(QWidget& window) {
    window.resize(designedSize);
    if (const QScreen* screen = window.screen()) {
        QRect frame(QPoint(), designedSize);
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.setWindowState(Qt::WindowMaximized);
}

Qt::WindowStates WindowStateOf(int stored) {
    switch (stored) {
    case stMinimized:
        return Qt::WindowMinimized;
    case stMaximized:
        return Qt::WindowMaximized;
    default:
        return Qt::WindowNoState;
    }
}

}  // namespace

void RestoreWindowPlacement(const QSettings& settings, QWidget& window) {
    if (!settings.childGroups().contains(groupName)) {
        ApplyDesignedPlacement(window);
        return;
    }
    const QRect current = window.geometry();
    const int width = ReadIntegerDefault(settings, "Width", current.width());
    const int height = ReadIntegerDefault(settings, "Height", current.height());
    const int left = ReadIntegerDefault(settings, "Left", current.x());
    const int top = ReadIntegerDefault(settings, "Top", current.y());
    window.setGeometry(left, top, width, height);
    window.setWindowState(WindowStateOf(ReadIntegerDefault(settings, "State", stNormal)));
}

void SaveWindowPlacement(QSettings& settings, const QWidget& window) {
    // The restored bounds, so that a maximized window comes back to them when restored.
    QRect bounds = window.normalGeometry();
    if (!bounds.isValid()) {
        bounds = window.geometry();
    }
    int state = stNormal;
    if (window.isMinimized()) {
        state = stMinimized;
    } else if (window.isMaximized()) {
        state = stMaximized;
    }
    settings.setValue(Key("Width"), bounds.width());
    settings.setValue(Key("Height"), bounds.height());
    settings.setValue(Key("Left"), bounds.x());
    settings.setValue(Key("Top"), bounds.y());
    settings.setValue(Key("State"), state);
}
