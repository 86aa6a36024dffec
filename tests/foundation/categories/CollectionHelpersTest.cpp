/*
 * Checks the dictionary, array and number helpers against fixed values. The dictionary tests read
 * one shared constant and use LogCapture to see which lookups write to the log; the shuffle test
 * is statistical, so its limits leave room for chance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUArrayHelper.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "foundation/categories/ZXUNumberHelper.h"
#include "support/LogCapture.h"

namespace {

// Holds the same kind of number as a number, as plain text and as text with a comma, so that the
// typed reads can be compared; "null" is present but holds no value.
const plat::Value kAnswer = plat::Value::dictionary({
    {"null", nullptr},
    {"n", 12},
    {"d", 2.5},
    {"s", "12"},
    {"grouped", "1,234"},
    {"frac", "3.75"},
    {"word", "abc"},
    {"list", plat::Value::array({1})},
});

TEST(DictionaryHelpers, NullValuesAreAbsentAndLoggedOnce) {
  LogCapture log;
  // Asks only whether the key is there, so a null value still counts, although the safe read below
  // treats it as absent.
  EXPECT_TRUE(zxu_containObject(kAnswer, "null"));
  EXPECT_FALSE(zxu_containObject(kAnswer, "missing"));
  EXPECT_FALSE(zxu_containObject(plat::Value("not a dictionary"), "n"));

  EXPECT_TRUE(zxu_safeObjectForKey(kAnswer, "null").isNull());
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].flag, ZXULogFlagError);
  EXPECT_THAT(lines[0].message, ::testing::StartsWith("<:0x"));
  EXPECT_THAT(lines[0].message, ::testing::HasSubstr(" zxu_safeObjectForKey:null> call:["));
  // gtest turns the test's name into a class with a TestBody method, and the log line names that
  // caller. Renaming this test breaks the check.
  EXPECT_THAT(lines[0].message, ::testing::HasSubstr("NullValuesAreAbsentAndLoggedOnce_Test TestBody]:"));
  EXPECT_THAT(lines[0].message, ::testing::EndsWith(" occur NSNull object"));

  EXPECT_TRUE(zxu_safeObjectForKey(kAnswer, "missing").isNull());
  EXPECT_EQ(zxu_safeObjectForKey(kAnswer, "n"), plat::Value(12));
  EXPECT_EQ(zxu_safeObjectForKey(kAnswer, "null", plat::Value("fallback")), plat::Value("fallback"));
  EXPECT_EQ(zxu_safeObjectForKey(kAnswer, "s", plat::Value("fallback")), plat::Value("12"));
  EXPECT_EQ(log.lines().size(), 2u);  // the fallback form read a null once more
}

TEST(DictionaryHelpers, TypedReads) {
  // An empty number or text means that the read must yield nothing. "1,234" reads as 1234, yet its
  // text keeps the comma.
  struct Case {
    const char* key;
    plat::Value number;
    std::optional<std::string> text;
  } cases[] = {
      {"n", 12, "12"},
      {"d", 2.5, "2.5"},
      {"s", 12, "12"},
      {"grouped", 1234, "1,234"},
      {"frac", 3.75, "3.75"},
      {"word", {}, "abc"},
      {"list", {}, std::nullopt},
      {"null", {}, std::nullopt},
      {"missing", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto number = zxu_safeNumberObjectForKey(kAnswer, c.key);
    EXPECT_EQ(number, c.number) << c.key;
    EXPECT_EQ(number.isNumber(), !c.number.isNull()) << c.key;
    EXPECT_EQ(zxu_safeStringObjectForKey(kAnswer, c.key), c.text) << c.key;
  }
}

TEST(ArrayHelpers, ShuffleKeepsItemsAndReachesEveryOrder) {
  EXPECT_EQ(zxu_shuffleArray(std::vector<int>{}), std::vector<int>{});
  EXPECT_EQ(zxu_shuffleArray(std::vector<int>{7}), std::vector<int>{7});
  std::map<std::vector<int>, int> orders;
  // Six orders over 600 rounds average 100 each with a deviation of about 9, so a fair shuffle
  // practically never falls to 40.
  for (int i = 0; i < 600; ++i) {
    auto shuffled = zxu_shuffleArray(std::vector<int>{1, 2, 3});
    ++orders[shuffled];
    // Sorted only after the order has been counted; sorting earlier would fold all six orders into
    // one.
    std::sort(shuffled.begin(), shuffled.end());
    ASSERT_EQ(shuffled, (std::vector<int>{1, 2, 3}));
  }
  EXPECT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders)
    EXPECT_GT(count, 40);  // about 100 each

  EXPECT_EQ(zxu_reverseArray(plat::Value::Array{1, "a", 2.5}), (plat::Value::Array{2.5, "a", 1}));
  EXPECT_EQ(zxu_reverseArray(std::vector<int>{}), std::vector<int>{});
}

TEST(NumberHelpers, FileSizes) {
  // 1048575 bytes would round to 1024.0KB, so the next unit is expected instead. 5 * 1048576 +
  // 52429 is just over 5.05MB and rounds up to 5.1. MB is the largest unit, even for 3e12.
  const std::pair<double, const char*> cases[] = {
      {0, "0B"},
      {-3, "0B"},
      {1, "1.0B"},
      {1023, "1023.0B"},
      {1024, "1.0KB"},
      {1536, "1.5KB"},
      {1048575, "1.0MB"},
      {1048576, "1.0MB"},
      {5 * 1048576.0 + 52429, "5.1MB"},
      {3e12, "2861022.9MB"},
  };
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(zxu_fileSizeString(bytes), text) << bytes;
}

}  // namespace
