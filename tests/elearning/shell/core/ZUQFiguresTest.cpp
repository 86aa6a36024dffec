// Hours and scores are each written one way: whole figures without decimals, others with the
// decimals of their kind, whatever page shows them.
#include <gtest/gtest.h>

#include "elearning/shell/core/ZUQFigures.h"

namespace {

TEST(ZUQFiguresTest, EachKindOfFigureHasOneWriting) {
  struct Case {
    double value;
    const char* hours;
    const char* score;
  };
  const Case cases[] = {
      {6, "6", "6"},           {20, "20", "20"},        {7.5, "7.50", "7.5"},
      {7.3, "7.30", "7.3"},    {0, "0", "0"},           {6.0004, "6", "6"},  // single-precision noise
      {5.9996, "6.00", "6.0"},  // the bound is kept above the whole part only
      {-0.0004, "0", "0"},     {85.5, "85.50", "85.5"}, {40, "40", "40"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZUQFigures::hours(c.value), c.hours) << c.value;
    EXPECT_EQ(ZUQFigures::score(c.value), c.score) << c.value;
  }
}

}  // namespace
