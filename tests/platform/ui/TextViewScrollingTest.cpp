/*
 * Drives two text views to check that scroll requests are counted and remembered separately for
 * each, and that a later range replaces the earlier: {3, 0} then {5, 2} counts 2 and leaves {5,
 * 2}.
 */
#include <gtest/gtest.h>

#include "platform/ui/TextView.h"
#include "platform/ui/TextViewScrolling.h"

namespace {

TEST(TextViewScrollingTest, RequestsAreRecordedPerView) {
  auto first = std::make_shared<plat::TextView>();
  auto second = std::make_shared<plat::TextView>();
  EXPECT_EQ(plat::scrollRangeToVisibleCount(*first), 0u);
  EXPECT_FALSE(plat::lastScrolledRange(*first));
  plat::scrollRangeToVisible(*first, {3, 0});
  plat::scrollRangeToVisible(*first, {5, 2});
  EXPECT_EQ(plat::scrollRangeToVisibleCount(*first), 2u);
  EXPECT_EQ(plat::lastScrolledRange(*first), (plat::Range{5, 2}));
  EXPECT_EQ(plat::scrollRangeToVisibleCount(*second), 0u);
}

}  // namespace
