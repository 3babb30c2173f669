#include "app/settings/window_placement.h"

#include <QScreen>
#include <algorithm>

namespace {

const QString groupName = QStringLiteral("Ventana principal");
// A first window takes most of its screen, whatever that screen's size.
constexpr double FirstShare = 0.9;

enum TStoredState { stNormal = 0, stMinimized = 1, stMaximized = 2 };

QString Key(const char* name) {
    return groupName + QLatin1Char('/') + QLatin1String(name);
}

int ReadIntegerDefault(const QSettings& settings, const char* name, int fallback) {
    bool valid = false;
    const int value = settings.value(Key(name)).toInt(&valid);
    return valid ? value : fallback;
}

void ApplyFirstPlacement(QWidget& window) {
    if (const QScreen* screen = window.screen()) {
        const QRect work = screen->availableGeometry();
        QRect frame(QPoint(), QSize(int(work.width() * FirstShare), int(work.height() * FirstShare)));
        frame.moveCenter(work.center());
        window.setGeometry(frame);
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
        ApplyFirstPlacement(window);
        return;
    }
    const QRect current = window.geometry();
    const int width = ReadIntegerDefault(settings, "Width", current.width());
    const int height = ReadIntegerDefault(settings, "Height", current.height());
    const int left = ReadIntegerDefault(settings, "Left", current.x());
    const int top = ReadIntegerDefault(settings, "Top", current.y());
    const QRect stored(left, top, width, height);
    const QScreen* screen = window.screen();
    const QRect fitted = screen ? FitIntoWorkArea(stored, screen->availableGeometry()) : stored;
    window.setGeometry(fitted);
    // Bounds from a larger screen leave no room for the frame: the window fills the screen.
    const int state = fitted == stored ? ReadIntegerDefault(settings, "State", stNormal) : stMaximized;
    window.setWindowState(WindowStateOf(state));
}

QRect FitIntoWorkArea(QRect bounds, const QRect& work) {
    bounds.setWidth(std::min(bounds.width(), work.width()));
    bounds.setHeight(std::min(bounds.height(), work.height()));
    bounds.moveLeft(std::clamp(bounds.left(), work.left(), work.right() + 1 - bounds.width()));
    bounds.moveTop(std::clamp(bounds.top(), work.top(), work.bottom() + 1 - bounds.height()));
    return bounds;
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
