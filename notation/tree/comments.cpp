/*
 * Strips the blanks inside a comment's braces: after "{" whenever it opens with one, before "}"
 * only when it also closes with one.
 */
#include "notation/tree/comments.h"

void TidyComment(std::string& comment) {
    if (comment.size() < 2 || comment.front() != '{') return;
    std::size_t first = 1;
    while (first < comment.size() && comment[first] == ' ') ++first;
    comment.erase(1, first - 1);
    if (comment.back() != '}') return;
    std::size_t last = comment.size() - 1;
    while (last > 1 && comment[last - 1] == ' ') --last;
    comment.erase(last, comment.size() - 1 - last);
}
