// The compact sort keys order texts byte by byte and numbers by value.
#include <gtest/gtest.h>

#include "store/sort/sort_key_list.h"

namespace {

TEST(SortKeyList, TextsCompareByteByByteWhateverTheirLength) {
    // Each pair: first < second. Heads of sixteen bytes tie in several of them.
    const std::pair<std::string, std::string> ordered[] = {
        {"", "a"},
        {"B", "a"},                                          // capitals first
        {"ab", std::string("ab\0", 3)},                      // a zero byte still counts
        {"Kasparov", "Kasparov, G"},                         // a prefix first
        {"Kasparov, A", "Kasparov, G"},                      // decided in the second head
        {"Kasparov, Garry ", "Kasparov, Garry (RUS)"},       // equal heads, shorter first
        {"Kasparov, Garry (RUS)", "Kasparov, Garry (USA)"},  // decided after the heads
        {"Zz", "\xc3\x81lvarez"},                            // bytes above 127 after ASCII
    };
    for (const auto& [less, more] : ordered) {
        TSortKeyList list;
        list.AddText(more);
        list.AddText(less);
        const auto& keys = list.Keys();
        EXPECT_TRUE(list.Less(keys[1], keys[0])) << less << " < " << more;
        EXPECT_FALSE(list.Less(keys[0], keys[1])) << less << " < " << more;
        EXPECT_FALSE(list.Less(keys[0], keys[0]));
    }
}

TEST(SortKeyList, NumbersCompareByValueAndKeysCopyAcrossLists) {
    TSortKeyList numbers;
    numbers.AddNumber(1000);
    numbers.AddNumber(999);
    EXPECT_TRUE(numbers.Less(numbers.Keys()[1], numbers.Keys()[0]));

    TSortKeyList source, copy;
    source.AddText("Carlsen, Magnus");
    source.AddText("Carlsen, Henrik");
    copy.AddText("padding that moves the offsets");
    copy.AddFrom(source, 1);
    copy.AddFrom(source, 0);
    EXPECT_TRUE(copy.Less(copy.Keys()[1], copy.Keys()[2]));
    EXPECT_FALSE(copy.Less(copy.Keys()[2], copy.Keys()[1]));
}

}  // namespace
