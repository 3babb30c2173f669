#pragma once
// The NIC table's opening names in the interface languages. The table itself keeps the
// English names; Spanish and Italian players read their own.

#include <string_view>

// The name in the language ("Castellano", "Italiano"); the English name itself in every
// other language and for a name the translations do not know.
std::string_view NicOpeningName(std::string_view english, std::string_view language);
