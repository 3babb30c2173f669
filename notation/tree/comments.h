#pragma once
// Comment texts as the tree keeps them: with their braces, without blanks just inside.

#include <string>

// Removes the blanks after the opening "{" and before the closing "}". All of them go,
// not only one, so that reading a written comment gives the same comment again.
void TidyComment(std::string& comment);
