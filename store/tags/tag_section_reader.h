#pragma once
// Reading the tag section at the head of a game's text.

#include <cstddef>
#include <span>
#include <string_view>

#include "store/tags/event_data.h"
#include "store/tags/tag_selection.h"

// Parses each line (LF, CR LF or CR ended, trimmed) that begins with "[" up to the first
// line that does not. Returns the offset just past that line, or npos when the text ended
// inside the tag section. A zero byte ends the text: its offset is returned.
// With onlyTags, lines that start with none of those prefixes ("[WHITE ", upper case) are
// passed over, not even kept as other tags.
std::size_t ParseTagSection(std::string_view gameText, TEventData& data, std::span<const std::string_view> onlyTags = {});
// The same with only the selection's tags read.
std::size_t ParseTagSection(std::string_view gameText, TEventData& data, const TTagSelection& tags);

// Whether a tag line starts with one of the prefixes ("[WHITE ", upper case); every line
// does when there are none.
bool TagLineWanted(std::string_view line, std::span<const std::string_view> onlyTags);

// The header of a list row from the head of a game's text (whole: the head is all of
// it): reset, then its tag section; "Error" and "..." as the players when there is no
// text. False when the head ends inside the tag section and more of the game may follow.
bool ReadRowTags(std::string_view head, bool whole, TEventData& header, std::span<const std::string_view> onlyTags = {});
// The same where only the selection's fields are reset and read (and the players on a
// missing text); the header's other fields are left as they were.
bool ReadRowTags(std::string_view head, bool whole, TEventData& header, const TTagSelection& tags);
