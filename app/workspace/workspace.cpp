#include "app/workspace/workspace.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolTip>
#include <QHelpEvent>

#include "app/workspace/panel_sizes.h"

namespace {

const QString StateKey = QStringLiteral("Ventana principal/Disposicion");
const QString ScreenKey = QStringLiteral("Ventana principal/DisposicionPantalla");
// Raised when the panels change, so that an arrangement of other panels is not restored.
constexpr int LayoutVersion = 2;

const char* const FullTitle = "FullTitle";

// The whole title over a panel's title bar; tool tips from its content pass by.
class TTitleTip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* panel = static_cast<QDockWidget*>(watched);
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        const QString title = PanelTitle(*panel);
        if (title.isEmpty() || (panel->widget() && at.y() >= panel->widget()->y())) return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), title, panel);
        return true;
    }
};

}  // namespace

QDockWidget* MakePanel(QMainWindow& window, const char* objectName, QWidget* content) {
    auto* panel = new QDockWidget(&window);
    panel->setObjectName(QString::fromLatin1(objectName));
    panel->setWidget(content);
    panel->installEventFilter(new TTitleTip(panel));
    return panel;
}

void SetPanelTitle(QDockWidget& panel, const QString& title, int most) {
    panel.setProperty(FullTitle, title);
    panel.setWindowTitle(panel.fontMetrics().elidedText(title, Qt::ElideRight, most));
}

bool PanelInFront(const QDockWidget& panel) { return panel.isVisible() && !panel.visibleRegion().isEmpty(); }

QString PanelTitle(const QDockWidget& panel) {
    const QVariant title = panel.property(FullTitle);
    return title.isValid() ? title.toString() : panel.windowTitle();
}

TWorkspace::TWorkspace(QMainWindow& window, TPanels panels) : QObject(&window), window_(window), panels_(panels) {
    window_.setDockNestingEnabled(true);
    // Tabs above the panels they switch, as the window's tabs always were.
    window_.setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);
    // The list below the board reaches under the notation too.
    window_.setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    window_.setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
    window_.addDockWidget(Qt::BottomDockWidgetArea, panels_.List);
    window_.addDockWidget(Qt::RightDockWidgetArea, panels_.Notation);
    window_.splitDockWidget(panels_.Notation, panels_.Analysis, Qt::Vertical);
    TabTreeBehindAnalysis();
    window_.installEventFilter(this);
    qApp->installEventFilter(this);
}

QSize TWorkspace::Room() const {
    int top = 0;
    if (const QWidget* menu = window_.menuWidget(); menu && menu->isVisible()) top = menu->geometry().bottom() + 1;
    for (const QToolBar* bar : window_.findChildren<QToolBar*>())
        if (bar->isVisible() && window_.toolBarArea(bar) == Qt::TopToolBarArea) top = std::max(top, bar->geometry().bottom() + 1);
    int bottom = window_.height();
    if (const QStatusBar* status = window_.findChild<QStatusBar*>(); status && status->isVisible()) bottom = status->y();
    return {window_.width(), std::max(0, bottom - top)};
}

void TWorkspace::ShowAll() {
    for (QDockWidget* panel : {panels_.List, panels_.Notation, panels_.Analysis, panels_.Tree}) {
        if (!panel) continue;
        panel->setFloating(false);
        panel->show();
    }
}

// The tree shares the analysis panel's place, as a tab behind it.
void TWorkspace::TabTreeBehindAnalysis() {
    if (!panels_.Tree) return;
    window_.tabifyDockWidget(panels_.Analysis, panels_.Tree);
    panels_.Analysis->raise();
}

void TWorkspace::DefaultLayout() {
    ShowAll();
    window_.addDockWidget(Qt::BottomDockWidgetArea, panels_.List);
    window_.addDockWidget(Qt::RightDockWidgetArea, panels_.Notation);
    window_.splitDockWidget(panels_.Notation, panels_.Analysis, Qt::Vertical);
    TabTreeBehindAnalysis();
    SizeDefault();
}

void TWorkspace::SizeDefault() {
    const TPanelSizes sizes = DefaultPanelSizes(Room());
    window_.resizeDocks({panels_.Notation}, {sizes.RightWidth}, Qt::Horizontal);
    window_.resizeDocks({panels_.List}, {sizes.ListHeight}, Qt::Vertical);
    window_.resizeDocks({panels_.Notation, panels_.Analysis}, {sizes.NotationHeight, sizes.AnalysisHeight}, Qt::Vertical);
}

void TWorkspace::TabbedLayout() {
    following_ = false;
    ShowAll();
    window_.addDockWidget(Qt::RightDockWidgetArea, panels_.List);
    window_.splitDockWidget(panels_.List, panels_.Analysis, Qt::Vertical);
    window_.tabifyDockWidget(panels_.List, panels_.Notation);
    TabTreeBehindAnalysis();
    const TPanelSizes sizes = TabbedPanelSizes(Room());
    window_.resizeDocks({panels_.List}, {sizes.RightWidth}, Qt::Horizontal);
    window_.resizeDocks({panels_.List, panels_.Analysis}, {sizes.NotationHeight, sizes.AnalysisHeight}, Qt::Vertical);
}

void TWorkspace::FollowWindowSize() {
    following_ = true;
    DefaultLayout();
}

bool TWorkspace::eventFilter(QObject* watched, QEvent* event) {
    if (!following_) return false;
    const QEvent::Type type = event->type();
    if (watched == &window_ && (type == QEvent::Resize || type == QEvent::Show)) {
        // Sized once the window's own layout has taken the new size.
        QMetaObject::invokeMethod(this, [this] { if (following_ && window_.isVisible()) SizeDefault(); }, Qt::QueuedConnection);
    } else if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) {
        // The player's first touch ends the following, wherever in the window it is.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == &window_) following_ = false;
    }
    return false;
}

QSize TWorkspace::ScreenSize() const {
    const QScreen* screen = window_.screen() ? window_.screen() : QApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

void TWorkspace::Save(QSettings& settings) const {
    settings.setValue(StateKey, window_.saveState(LayoutVersion));
    settings.setValue(ScreenKey, ScreenSize());
}

bool TWorkspace::Restore(QSettings& settings) {
    if (!settings.contains(StateKey)) return false;
    const QSize madeFor = settings.value(ScreenKey).toSize();
    const QSize screen = ScreenSize();
    if (!madeFor.isValid() || madeFor.width() > screen.width() || madeFor.height() > screen.height()) return false;
    return window_.restoreState(settings.value(StateKey).toByteArray(), LayoutVersion);
}

QAction* TWorkspace::AddToggle(QMenu& menu, const char* objectName, const QString& caption, QDockWidget* panel) {
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setCheckable(true);
    action->setChecked(!panel->isHidden());
    // The panel's own toggle follows the panel however it is shown or hidden.
    connect(panel->toggleViewAction(), &QAction::toggled, action, &QAction::setChecked);
    connect(action, &QAction::triggered, panel, [panel](bool shown) {
        if (!shown) {
            panel->close();
            return;
        }
        panel->show();
        panel->raise();
    });
    return action;
}

void TWorkspace::AddMenuActions(QMenu& menu) {
    AddToggle(menu, "actVpartidas", QStringLiteral("Lista de partidas"), panels_.List);
    AddToggle(menu, "actVnotacion", QStringLiteral("Notación"), panels_.Notation);
    AddToggle(menu, "actVanalisis", QStringLiteral("Análisis"), panels_.Analysis);
    if (panels_.Tree) AddToggle(menu, "actVarbol", QStringLiteral("Árbol de aperturas"), panels_.Tree);
    menu.addSeparator();
    QAction* restore = menu.addAction(QStringLiteral("Restaurar la disposición por defecto"));
    restore->setObjectName(QStringLiteral("actVdisposicion"));
    connect(restore, &QAction::triggered, this, [this] {
        following_ = false;
        DefaultLayout();
    });
    QAction* tabs = menu.addAction(QStringLiteral("Lista y notación en pestañas"));
    tabs->setObjectName(QStringLiteral("actVpestanas"));
    connect(tabs, &QAction::triggered, this, &TWorkspace::TabbedLayout);
}
