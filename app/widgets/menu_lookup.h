#pragma once
// Menus and actions found and made by name: every action and menu carries the object name
// the caption table (languages) uses to reach it.

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// The menu of the menu bar with a given title, made when it is not there yet.
QMenu& MenuNamed(QMenuBar& menuBar, const QString& title);

// A new action at the end of the menu, with its object name, caption and optional hint.
QAction* AddNamedAction(QMenu& menu, const char* objectName, const QString& caption,
                        const QString& hint = {});

// A new submenu at the end of the menu, with its object name and caption.
QMenu* AddNamedMenu(QMenu& menu, const char* objectName, const QString& caption);
