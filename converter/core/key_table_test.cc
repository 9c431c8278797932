#include "key_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace glyphcast {
namespace {

// Every value comes back under its key, in the order added, and under no other key: keys that
// share their top bits (one bucket), keys that repeat, and a table of one entry or none.
TEST(KeyTableTest, FindsEachValueUnderItsKeyInOrder) {
  for (const std::size_t count :
       {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{5000}}) {
    KeyTable<std::size_t> table;
    std::map<std::uint64_t, std::vector<std::size_t>> expected;
    for (std::size_t i = 0; i < count; ++i) {
      // A third of the keys repeat an earlier one; some differ only in their low bits, so that
      // they land in one bucket.
      const std::uint64_t key =
          i % 3 == 2 ? MixKey(0, i / 3) : (MixKey(1, i / 4) & ~std::uint64_t{0xFF}) | (i & 0xFF);
      table.Add(key, i);
      expected[key].push_back(i);
    }
    table.Seal();
    for (const auto& [key, values] : expected) {
      std::vector<std::size_t> found;
      table.Find(key, [&](std::size_t value) { found.push_back(value); });
      EXPECT_EQ(found, values) << "count " << count;
    }
    std::size_t strays = 0;
    for (std::uint64_t i = 0; i < 1000; ++i) {
      const std::uint64_t key = MixKey(2, i);
      if (expected.count(key) == 0) table.Find(key, [&](std::size_t) { ++strays; });
    }
    EXPECT_EQ(strays, 0u) << "count " << count;
  }
}

// A key added is never denied; of the keys not added, few pass (one in seventy or so at sixteen
// bits a key).
TEST(KeyFilterTest, NeverDeniesAKeyAddedAndPassesFewOthers) {
  constexpr std::size_t kKeys = 20000;
  KeyFilter filter(kKeys);
  for (std::size_t i = 0; i < kKeys; ++i) filter.Add(KeyOf("glyph" + std::to_string(i)));
  std::size_t passed = 0;
  for (std::size_t i = 0; i < kKeys; ++i) {
    ASSERT_TRUE(filter.MayContain(KeyOf("glyph" + std::to_string(i)))) << i;
    if (filter.MayContain(KeyOf("other" + std::to_string(i)))) ++passed;
  }
  EXPECT_LT(passed, kKeys / 40);
}

// A name keyed from its parts is the same key however the parts are cut, and differs from the
// keys of other names.
TEST(KeyTableTest, PartsKeyTheJoinedName) {
  EXPECT_EQ(KeyOf({"GLYPH_", "a", "_H"}), KeyOf({"GLYPH_a", "", "_H"}));
  EXPECT_EQ(KeyOf({"GLYPH_", "a", "_H"}), KeyOf({"", "GLYPH_a_H", ""}));
  EXPECT_NE(KeyOf({"GLYPH_", "a", "_H"}), KeyOf({"GLYPH_", "b", "_H"}));
  EXPECT_NE(KeyOf("a"), KeyOf("b"));
  EXPECT_NE(MixKey(0, 1), MixKey(1, 0));
}

}  // namespace
}  // namespace glyphcast
