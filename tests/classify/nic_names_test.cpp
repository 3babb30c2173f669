// The NIC openings in the interface languages.
#include <gtest/gtest.h>

#include "classify/openings/nic.h"
#include "classify/openings/nic_names.h"
#include "classify/openings/opening_tables.h"

namespace {

TEST(NicNames, EveryOpeningOfTheTableHasASpanishAndAnItalianName) {
    for (const TNicRow& row : NicTable()) {
        EXPECT_NE(NicOpeningName(row.Opening, "Castellano"), row.Opening) << row.Opening;
        EXPECT_NE(NicOpeningName(row.Opening, "Italiano"), row.Opening) << row.Opening;
        EXPECT_EQ(NicOpeningName(row.Opening, "English"), row.Opening);
    }
}

TEST(NicNames, TheLookUpNamesTheOpeningInItsLanguage) {
    const struct {
        const char* language;
        const char* opening;
    } cases[] = {
        {"Castellano", "Defensa Siciliana"}, {"English", "Sicilian Defence"}, {"Italiano", "Difesa Siciliana"},
    };
    for (const auto& c : cases) {
        TfNic nic;
        nic.Language = c.language;
        EXPECT_EQ(nic.NicOpening("[Event \"t\"]\n\n1. e4 c5 2. Nf3 d6 *\n"), c.opening) << c.language;
        EXPECT_EQ(nic.Result.Code, "SI 1");
    }
}

}  // namespace
