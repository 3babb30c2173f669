#pragma once
// What each slot of the caption table reaches: a kind of target and the object name (or
// field name) it is found by. Slots are listed in ascending order and each slot's
// targets in the order the language switch applies them.

#include <span>

#include "app/languages/caption_texts.h"

enum class TTargetKind {
    ActionCaption,    // text of the QAction with this object name
    ActionHint,       // its tool tip
    MenuTitle,        // title of the QMenu with this object name
    TabCaption,       // caption of the tab whose page has this object name, while it shows one of the slot's texts
    ListHeader,       // a header button of the game list, named by its column
    StatusHint,       // tool tip of the status bar item with this object name
    ReadOnlyHint,     // the read-only indicator's tool tip, while it shows one of the slot's texts
    ChevronHint,      // the tool tip of the toolbar's button for hidden buttons (text before "|")
    BoardText,        // a field of the board's setup texts
    NotationText,     // a field of the notation's texts
    AnalysisCaption,  // the analysis window's caption
    Message,          // read by the code that shows the message, through Caption()
    FolderName,       // read once at start to name a documents folder
    ClassifyName,     // a classification folder name, read when classifying
    DownloadText,     // a text of the download progress dialog, read when it is built
    Text,             // program texts only: found by its Spanish text (see ProgramText)
};

struct TCaptionTarget {
    int Slot;
    TTargetKind Kind;
    const char* Name;
};

std::span<const TCaptionTarget> CaptionTargets();

// The kinds the language switch sets on the window at once; the others are read later.
bool AppliedAtOnce(TTargetKind kind);
