// A layer presented over a page is known as presented while it lies where it was presented.
#include <gtest/gtest.h>

#include "platform/ui/Overlays.h"

TEST(Overlays, ALayerIsPresentedOnlyWhileItLiesWhereItWasPresented) {
  auto host = std::make_shared<plat::View>(plat::Rect{0, 0, 320, 480});
  auto page = std::make_shared<plat::View>(host->bounds());
  host->addSubview(page);
  auto sheet = std::make_shared<plat::View>(host->bounds());
  auto own = std::make_shared<plat::View>(host->bounds());
  page->addSubview(own);  // the page's own view, however it looks, presents nothing

  plat::Overlays::present(*host, sheet);
  EXPECT_EQ(host->subviews().back(), sheet);
  EXPECT_TRUE(plat::Overlays::isPresented(*sheet));
  EXPECT_FALSE(plat::Overlays::isPresented(*own));
  EXPECT_FALSE(plat::Overlays::isPresented(*page));

  // Taken off, or moved into the page by hand: no longer presented.
  sheet->removeFromSuperview();
  EXPECT_FALSE(plat::Overlays::isPresented(*sheet));
  page->addSubview(sheet);
  EXPECT_FALSE(plat::Overlays::isPresented(*sheet));
  // Presented again, over the page this time.
  plat::Overlays::present(*page, sheet);
  EXPECT_TRUE(plat::Overlays::isPresented(*sheet));
}
