#pragma once
// The plain-text board diagram.

#include <string>

#include "rules/types.h"

// Starts with CR LF, no CR LF at the end; German piece letters unless english.
void BoardToText(const TSchachbrett& board, bool english, std::string& text);
std::string BoardToText(const TSchachbrett& board, bool english);
