// The editing commands: cutting moves, promoting and deleting variations, comments,
// glyphs and position codes, hiding moves, marking mate.
#include "notation/game/notation.h"

namespace {

// Every node of the line starting at first and of all lines hanging on it.
template <typename Visit>
void ForEachNode(PBaum first, Visit visit) {
    std::vector<PBaum> pending{first};
    while (!pending.empty()) {
        PBaum node = pending.back();
        pending.pop_back();
        for (; node != nullptr; node = node->Next) {
            visit(*node);
            for (PMoveLine line = node->Variations; line != nullptr; line = line->NextLine)
                if (line->First != nullptr) pending.push_back(line->First);
        }
    }
}

// Line ends of any kind become one blank; braces would end the comment early.
std::string CommentText(std::string_view text) {
    std::string comment;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '}') continue;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        comment += c == '\r' || c == '\n' ? ' ' : c;
    }
    return comment;
}

}  // namespace

// The move a variation holding node replaces (M) and the variation's first move (V).
void TNotation::FindVariationStart(PBaum node, PBaum& replaced, PBaum& first) {
    first = node;
    while (first->Prev != nullptr && !StartsVariation(first)) first = first->Prev;
    replaced = first->Prev;
}

void TNotation::ReleaseChain(PBaum first) {
    receivingLine_ = RootLine;  // the reader's line may be among those released
    if (first == nullptr) return;
    PMoveLine holder = pool_.NewLine();
    holder->First = first;
    first->Prev = nullptr;
    FreeLine(holder);
}

bool TNotation::CutMoves(bool after) {
    PBaum current = CurrentNode;
    if (current == nullptr) return false;
    if (after) {
        if (current->Next == nullptr) return false;
        SetModified(true);
        PBaum rest = current->Next;
        current->Next = nullptr;
        ReleaseChain(rest);
        Relayout();
        return true;
    }
    if (!OnMainLine(current)) return false;
    // A Chess960 game is read back through its start array: from any other start its
    // castling moves could not be read again.
    if (FischerInfo.Active && CurrentZug.CastlingRights != 0) return false;
    SetModified(true);
    StartMoveNumber = static_cast<std::uint16_t>(GetNextMoveNumber());
    StartZug = CurrentZug;
    StartPosition = CurrentBoard;
    // The new main line is in place before anything is released or laid out.
    PBaum rest = current->Next;
    current->Next = nullptr;
    PMoveLine oldLine = RootLine;
    RootLine = nullptr;
    if (rest != nullptr) {
        rest->Prev = nullptr;
        RootLine = pool_.NewLine();
        RootLine->First = rest;
    }
    if (receivingLine_ == oldLine) receivingLine_ = RootLine;
    FreeLine(oldLine);
    CurrentNode = nullptr;
    Relayout();
    return true;
}

bool TNotation::PromoteVariation() {
    PBaum current = CurrentNode;
    if (current == nullptr || OnMainLine(current)) return false;
    SetModified(true);
    PBaum replaced = nullptr, first = nullptr;
    FindVariationStart(current, replaced, first);
    std::swap(replaced->Next, first->Next);
    if (replaced->Next != nullptr) replaced->Next->Prev = replaced;
    if (first->Next != nullptr) first->Next->Prev = first;
    std::swap(replaced->Zug, first->Zug);
    std::swap(replaced->Comment, first->Comment);
    CurrentNode = current == first ? replaced : current;
    Relayout();
    return true;
}

bool TNotation::DeleteVariation() {
    PBaum current = CurrentNode;
    if (current == nullptr || OnMainLine(current)) return false;
    PBaum replaced = nullptr, first = nullptr;
    FindVariationStart(current, replaced, first);
    PMoveLine line = replaced->Variations;
    while (line != nullptr && line->First != first) line = line->NextLine;
    if (line == nullptr) return false;  // never an unrelated line
    SetModified(true);
    receivingLine_ = RootLine;
    if (line == replaced->Variations) {
        FreeLine(replaced->Variations);
    } else {
        PMoveLine owner = line;
        FreeLine(owner);
    }
    // Back to where the deleted variation started: the position before the move it replaced.
    CurrentNode = Parent(replaced);
    Relayout();
    if (OnMoveChange) OnMoveChange(*this, CurrentZug, CurrentBoard, false);
    return true;
}

void TNotation::DeleteAllComments() {
    if (RootLine == nullptr) return;
    bool removed = false;
    ForEachNode(RootLine->First, [&](TBaum& node) {
        removed = removed || !node.Comment.empty();
        node.Comment.clear();
    });
    if (removed) {
        SetModified(true);
        Relayout();
    }
}

void TNotation::DeleteAllVariations() {
    if (RootLine == nullptr) return;
    bool removed = false;
    receivingLine_ = RootLine;
    // Asked before the variations go: a released node no longer knows where it stood.
    if (!OnMainLine(CurrentNode)) CurrentNode = nullptr;
    for (PBaum node = RootLine->First; node != nullptr; node = node->Next) {
        while (node->Variations != nullptr) {
            removed = true;
            FreeLine(node->Variations);
        }
    }
    if (removed) {
        SetModified(true);
        Relayout();
    }
}

void TNotation::GetComment(std::string& s) const {
    s = CurrentNode != nullptr ? CurrentNode->Comment : GameComment;
    if (s.empty()) return;
    const std::size_t open = s.find('{');
    if (open == std::string::npos) {
        s.pop_back();
        return;
    }
    s.erase(open, 1);
    const std::size_t close = s.rfind('}');
    if (close != std::string::npos) s.erase(close, 1);
}

void TNotation::SetComment(std::string_view text) {
    std::string comment = CommentText(text);
    if (!comment.empty()) comment = "{" + comment + "}";
    if (CurrentNode != nullptr) {
        CurrentNode->Comment = comment;
    } else {
        GameComment = comment.empty() ? comment : comment + " ";
        if (RootLine == nullptr) RootLine = pool_.NewLine();
    }
    Relayout();
    SetModified(true);
}

void TNotation::SetMoveGlyph(std::string_view glyph) {
    if (CurrentNode == nullptr) return;
    static constexpr std::string_view glyphs[] = {"!", "!!", "?", "??", "!?", "?!"};
    std::int32_t nag = 0;
    for (std::int32_t i = 0; i < 6; ++i)
        if (glyph == glyphs[i]) nag = i + 1;
    CurrentNode->Zug.MoveNag = nag;
    Relayout();
    SetModified(true);
}

void TNotation::SetPositionNag(std::uint8_t code) {
    if (CurrentNode == nullptr) return;
    if (code == 140 || code == 142) CurrentNode->Zug.ExtraNag = code;
    else CurrentNode->Zug.PositionNag = code;
    Relayout();
    SetModified(true);
}

// The check mark tells that the move's text ends with "+" (a glyph may follow it).
void TNotation::MarkMate() {
    PBaum node = CurrentNode;
    if (node == nullptr || !(node->Zug.NodeMarks & CheckMark)) return;
    node->Zug.NodeMarks = (node->Zug.NodeMarks | MateMark) & ~CheckMark;
    Relayout();
}

void TNotation::HideAllMoves() {
    CurrentNode = nullptr;
    if (RootLine != nullptr) ForEachNode(RootLine->First, [](TBaum& node) { node.Hidden = true; });
    Relayout();
    if (OnMoveChange) OnMoveChange(*this, CurrentZug, CurrentBoard, false);
}

void TNotation::ShowAllMoves() {
    if (RootLine != nullptr) ForEachNode(RootLine->First, [](TBaum& node) { node.Hidden = false; });
    Relayout();
}
