// Every action of the menus, the pop-up menus and the toolbar, triggered on a shown game
// with variations: nothing crashes, every dialog that opens is closed again, and no
// message box appears except the About box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <set>

#include "app/board_panel/board_panel.h"
#include "notation/gui/notation_view.h"
#include "tests/app/window_support/menu_test_support.h"

namespace {

// Actions whose work reaches outside the test: closing the window, registering the
// program with the desktop, starting an engine, asking the web site for an update (tested
// against a local server elsewhere).
const std::set<QString> leftOut = {QStringLiteral("actFsalir"), QStringLiteral("actFasociar"),
                                   QStringLiteral("actTAnalisisMotor"), QStringLiteral("actTSegundoMotor"),
                                   QStringLiteral("actAactualizar")};

// Menus whose entries are data (files, games, downloads) rather than commands.
const std::set<QString> dataMenus = {QStringLiteral("mnuRecientesFicheros"), QStringLiteral("mnuFavoritos"),
                                     QStringLiteral("mnuRecientesPartidas"), QStringLiteral("mnuFavoritas"),
                                     QStringLiteral("mnuDescargar")};

void CollectActions(const QList<QAction*>& actions, std::vector<QAction*>& into) {
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        if (action->menu() != nullptr && dataMenus.count(action->menu()->objectName()) != 0) continue;
        if (action->menu() != nullptr) {
            CollectActions(action->menu()->actions(), into);
        } else if (std::find(into.begin(), into.end(), action) == into.end()) {
            into.push_back(action);
        }
    }
}

// Closes whatever modal window the triggered action opened, noting the message boxes.
class TModalCloser : public QObject {
public:
    std::vector<QString> Boxes;
    std::vector<QString> Dialogs;
    TModalCloser() {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            // A window still closing from the last tick is not counted again.
            if (modal == lastClosed_.data()) {
                modal->close();
                return;
            }
            lastClosed_ = modal;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) Boxes.push_back(box->windowTitle() + ": " + box->text());
            Dialogs.push_back(QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') + modal->objectName());
            modal->close();
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QPointer<QWidget> lastClosed_;
};

}  // namespace

TEST(MenuWalk, EveryActionRunsOnAShownGame) {
    TRecordedHandOver handOver;
    const std::string game =
        "[Event \"Walk\"]\n[Site \"Here\"]\n[Date \"2001.02.03\"]\n[White \"A\"]\n[Black \"B\"]\n\n"
        "{Start} 1. e4 e5 (1... c5 {Sicilian} 2. Nf3 $1 (2. c3) d6) 2. Nf3 $14 Nc6 3. Bb5 a6 *\n";
    TWindowWithGame shown(game);
    std::vector<QAction*> actions;
    CollectActions(shown.window.menuBar()->actions(), actions);
    CollectActions(shown.window.Menus().ToolBar->actions(), actions);
    auto* popup = shown.window.findChild<QMenu*>(QStringLiteral("PopupNotacion"));
    ASSERT_NE(popup, nullptr);
    CollectActions(popup->actions(), actions);
    CollectActions(shown.window.BoardPanel->Tablero->actions(), actions);
    ASSERT_GE(actions.size(), 60u);

    // The questions before a pasted game or position replaces the shown one are cancelled
    // through the window's seam, so that the walk goes on with the same game.
    QStringList questions;
    shown.window.RunQuestion = [&questions](QMessageBox& box) { questions << box.objectName(); };
    TModalCloser closer;
    int triggered = 0;
    for (QAction* action : actions) {
        if (leftOut.count(action->objectName()) != 0) continue;
        EXPECT_FALSE(action->objectName().isEmpty()) << action->text().toStdString();
        EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
        // Between two actions the game is shown again in the middle of its variation, so
        // that every command finds moves, variations and comments to work on.
        shown.Show(game);
        shown.Notation().PreviousMove();
        shown.Notation().PreviousMove();
        if (!action->isEnabled()) continue;
        action->trigger();
        QApplication::processEvents();
        ++triggered;
    }
    EXPECT_GE(triggered, 55);
    for (const QString& question : questions) EXPECT_EQ(question, "DialogNuevaPartida");
    const auto opened = [&closer](const char* dialog) {
        return std::count(closer.Dialogs.begin(), closer.Dialogs.end(), QString::fromLatin1(dialog));
    };
    EXPECT_EQ(opened("QDialog TfEditorTextoPlano"), 1);
    EXPECT_EQ(opened("QDialog "), 2) << "the setup dialog, legal and not";
    EXPECT_GE(opened("QFileDialog QFileDialog"), 1) << "the picture's save dialog";
    // Help, the home page and the forum (the manual while unset), the contact mail, and
    // the picture and text exports.
    EXPECT_GE(handOver.Opened.size(), 7u);
    for (const QString& box : closer.Boxes)
        EXPECT_TRUE(box.startsWith(QStringLiteral("Veltrano: "))) << "unexpected box " << box.toStdString();
    EXPECT_EQ(std::count_if(closer.Boxes.begin(), closer.Boxes.end(),
                            [](const QString& box) { return box.startsWith(QStringLiteral("Veltrano: ")); }),
              1) << "the About box, once: " << closer.Boxes.size() << " boxes: " << closer.Boxes.front().toStdString() << " / " << closer.Boxes.back().toStdString();
    // The board and the notation still agree after all of it.
    TSchachbrett board;
    shown.window.BoardPanel->Tablero->GetBoard(board);
    EXPECT_EQ(board, shown.Notation().CurrentBoard);
}

TEST(MenuWalk, EveryMenuActionIsReachableFromTheMenuBarByKeyboard) {
    TWindowWithGame shown("[Event \"x\"]\n\n1. e4 *\n");
    for (QAction* top : shown.window.menuBar()->actions()) {
        ASSERT_NE(top->menu(), nullptr);
        EXPECT_TRUE(top->text().contains(QLatin1Char('&'))) << top->text().toStdString();  // Alt + letter
    }
    for (const char* name : {"actTinvertir", "actTconfigurar", "actNPrimerMovimiento", "actNMovimientoAnterior",
                             "actNsiguientemovimiento", "actNultimomovimiento"}) {
        QAction& action = shown.Action(name);
        EXPECT_TRUE(shown.window.Menus().ToolBar->actions().contains(&action)) << name;
    }
}
