#include "elearning/shell/core/ZUQTypedFormat.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<ZUQTypedFormat::Argument>;

struct Case {
  const char* format;
  Args arguments;
  const char* expected;
};

TEST(ZUQTypedFormat, FillsEachSpecifierFromItsTypedArgument) {
  const Case cases[] = {
      {"共%d题", {12LL}, "共12题"},
      {"%ld / %lld / %u", {1LL, -2LL, 3LL}, "1 / -2 / 3"},
      {"%.1f小时", {2.5}, "2.5小时"},
      {"上次成绩:%.1f分", {85.0}, "上次成绩:85.0分"},
      {"%f", {0.25}, "0.250000"},
      {"%0.0f", {90.4}, "90"},
      {"%0.2d:%0.2d", {5LL, 7LL}, "05:07"},
      {"及格线:%@分", {std::string("60")}, "及格线:60分"},
      {"100%%", {}, "100%"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZUQTypedFormat::format(c.format, c.arguments), c.expected) << c.format;
}

TEST(ZUQTypedFormat, ForgivesTranslationsThatDoNotMatchTheArguments) {
  const Case cases[] = {
      // A wrong kind gets the argument's plain text instead of reading garbage.
      {"%@分钟", {120LL}, "120分钟"},
      {"%d小时", {2.5}, "2.5小时"},
      {"%.1f", {std::string("abc")}, "abc"},
      {"%s", {90.0}, "90"},
      // Missing arguments leave the place empty, extra ones are dropped.
      {"%d and %d", {1LL}, "1 and "},
      {"no specifier", {1LL, 2LL}, "no specifier"},
      // Inserted text is never read as a format; unknown and cut specifiers stay as written.
      {"%@ %d", {std::string("%d%@"), 3LL}, "%d%@ 3"},
      {"50%k", {}, "50%k"},
      {"trailing %", {1LL}, "trailing %"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZUQTypedFormat::format(c.format, c.arguments), c.expected) << c.format;
}

}  // namespace
