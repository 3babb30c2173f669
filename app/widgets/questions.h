#pragma once
// The questions asked before work could be lost: saving a changed game, deleting games,
// and a set-up or pasted position or game arriving while a game is on show. Every text
// is in the interface language; Esc and the close button give Cancel, whose role is
// RejectRole. Ask (in the window) answers the role of the button chosen.

#include <QString>
#include <QStringList>

class QMessageBox;
struct TEventData;

// "Save the game?": Save (AcceptRole, the default), Discard (DestructiveRole) and Cancel
// (RejectRole); the consequence folded away in the details.
void MakeSavePrompt(QMessageBox& box, const QString& language);

// Deleting the selected games: one named, or the count with the first names listed
// (at most DeletePromptNames of them). Delete (DestructiveRole) and Cancel (RejectRole,
// the default).
constexpr qsizetype DeletePromptNames = 10;
// filtered: the games are those a search left in the list, and the question says so.
void MakeDeletePrompt(QMessageBox& box, qsizetype count, const QStringList& names, const QString& language,
                      bool filtered = false);

// A new start for the shown game: a new game (YesRole, the default), the shown game
// changed (NoRole, only when offerChange) and Cancel (RejectRole).
void MakeNewGamePrompt(QMessageBox& box, bool offerChange, const QString& language);

// "White - Black, Event Year", the parts the header has.
QString GameName(const TEventData& header);
