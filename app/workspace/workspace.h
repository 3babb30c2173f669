#pragma once
// The window's panels around the board: dock panels the player can show, hide, move, tab
// together or float. The workspace arranges them by default for the window's size or as
// the tabs of old, keeps the arrangement in the settings and gives the "Ver" menu its
// entries. It knows nothing of what the panels show.

#include <QObject>
#include <QSize>

class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;
class QSettings;
class QWidget;

// A dock panel of the window holding content; objectName is what the settings know it by.
QDockWidget* MakePanel(QMainWindow& window, const char* objectName, QWidget* content);
// A panel's title cut to at most that many pixels; its title bar shows it whole as its
// tool tip. An empty title clears both.
void SetPanelTitle(QDockWidget& panel, const QString& title, int most);
QString PanelTitle(const QDockWidget& panel);
// Shown and not behind another panel's tab (a tab behind stays visible, moved out of
// sight).
bool PanelInFront(const QDockWidget& panel);

class TWorkspace : public QObject {
    Q_OBJECT
public:
    struct TPanels {
        QDockWidget* List = nullptr;
        QDockWidget* Notation = nullptr;
        QDockWidget* Analysis = nullptr;
        QDockWidget* Tree = nullptr;  // the opening tree, a tab beside the analysis
    };
    TWorkspace(QMainWindow& window, TPanels panels);

    // The room the board and the docked panels share: the window without its menu,
    // toolbars and status bar.
    QSize Room() const;
    // Board left, notation right of it with the analysis under it, the list below both.
    void DefaultLayout();
    // The list and the notation as tabs beside the board, the analysis under them.
    void TabbedLayout();
    // A new window reaches its size late (a window manager maximises it once shown): the
    // default arrangement follows the window's size until the player first clicks or
    // types in it.
    void FollowWindowSize();
    bool FollowsWindowSize() const { return following_; }

    // The arrangement and where the panels are, kept in the settings. Restore answers
    // false when none is kept, when it cannot be read, or when it was made on a larger
    // screen than this one: the caller then arranges afresh.
    void Save(QSettings& settings) const;
    bool Restore(QSettings& settings);

    // The "Ver" menu: a toggle per panel, the default arrangement and the tabs.
    void AddMenuActions(QMenu& menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowAll();
    void TabTreeBehindAnalysis();
    void SizeDefault();
    QAction* AddToggle(QMenu& menu, const char* objectName, const QString& caption, QDockWidget* panel);
    QSize ScreenSize() const;

    QMainWindow& window_;
    TPanels panels_;
    bool following_ = false;
};
