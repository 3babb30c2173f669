/*
 * A pool of move nodes and line records that are reused from tree to tree, plus helpers that link
 * a new variation and find the end of a line. Nodes and lines live in deques, where emplace_back
 * leaves earlier records in place, so the raw pointers handed out stay valid. Freed records go
 * onto free lists, and NewNode and NewLine hand them out again. FreeLine first returns every node
 * below a line to the free list, then unlinks the line record from its siblings and resets it.
 */
#include "notation/tree/tree.h"

PBaum TTreePool::NewNode(const TZug& zug) {
    PBaum node;
    if (freeNodes_.empty()) {
        node = &nodes_.emplace_back();
    } else {
        node = freeNodes_.back();
        freeNodes_.pop_back();
    }
    // Only Zug needs setting here: a reused node had its other fields reset when it was released,
    // and a new one has its defaults.
    node->Zug = zug;
    return node;
}

PMoveLine TTreePool::NewLine() {
    if (freeLines_.empty()) return &lines_.emplace_back();
    PMoveLine line = freeLines_.back();
    freeLines_.pop_back();
    return line;
}

// Walks the line and everything hanging on it without recursion, so that nesting depth
// is bounded by memory only.
void TTreePool::releaseNodesOf(PMoveLine line) {
    work_.clear();
    work_.push_back(line);
    while (!work_.empty()) {
        PMoveLine current = work_.back();
        work_.pop_back();
        for (PBaum node = current->First; node != nullptr;) {
            for (PMoveLine variation = node->Variations; variation != nullptr; variation = variation->NextLine)
                work_.push_back(variation);
            PBaum next = node->Next;
            node->Next = node->Prev = nullptr;
            node->Variations = nullptr;
            node->Comment.clear();
            node->LayoutStart = node->LayoutLength = node->MoveNumber = 0;
            node->Hidden = false;
            freeNodes_.push_back(node);
            node = next;
        }
        // The starting line is not reset here because FreeLine still reads its PrevLine and
        // NextLine after this walk; FreeLine resets and frees that record itself.
        if (current != line) {
            *current = TMoveLine{};
            freeLines_.push_back(current);
        }
    }
}

void TTreePool::FreeLine(PMoveLine& owner) {
    PMoveLine line = owner;
    if (line == nullptr) return;
    releaseNodesOf(line);
    PMoveLine prev = line->PrevLine;
    PMoveLine next = line->NextLine;
    if (prev != nullptr && next != nullptr) {
        prev->NextLine = next;
        next->PrevLine = prev;
        // When owner is prev->NextLine itself, the assignment above has already moved it to next,
        // so this check only changes an owner held elsewhere.
        if (owner == line) owner = next;
    } else if (next != nullptr) {
        owner = next;
        next->PrevLine = nullptr;
    } else if (prev != nullptr) {
        prev->NextLine = nullptr;
        if (owner == line) owner = nullptr;
    } else {
        owner = nullptr;
    }
    *line = TMoveLine{};
    freeLines_.push_back(line);
}

PMoveLine AddVariationLine(TTreePool& pool, TBaum& node) {
    PMoveLine line = pool.NewLine();
    if (node.Variations == nullptr) {
        node.Variations = line;
        return line;
    }
    PMoveLine last = node.Variations;
    while (last->NextLine != nullptr) last = last->NextLine;
    last->NextLine = line;
    line->PrevLine = last;
    return line;
}

PBaum LastOfLine(PBaum first) {
    if (first == nullptr) return nullptr;
    while (first->Next != nullptr) first = first->Next;
    return first;
}
