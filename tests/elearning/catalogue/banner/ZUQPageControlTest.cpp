/*
 * Checks that a page control with custom pictures keeps one picture per dot in step with the
 * current page, and that banner entities read from JSON write back only the fields they were
 * given. The control is observed through the names of the pictures its dots show, after direct
 * changes, after a tap and after the page count shrinks. The entity test needs no window, so it
 * stands outside the fixture.
 */
#include "elearning/catalogue/banner/ZUQPageControl.h"

#include <gtest/gtest.h>

#include "elearning/catalogue/banner/BannerResponse.h"
#include "elearning/shell/ui/ElearningUiFixture.h"
#include "support/ui/UIDriver.h"

namespace {

class ZUQPageControlTest : public ScreenTest {
 protected:
  // Both pictures must exist before a control is made. Their size of 10 x 10 is the dot frame
  // expected below.
  void SetUp() override {
    resources.writeImage("course_page_current.png", 10, 10, 255);
    resources.writeImage("course_page_normal.png", 10, 10, 0);
  }
  TempSandbox sandbox;
  TestResources resources{sandbox};
};

TEST_F(ZUQPageControlTest, DotsShowTheCurrentPictureOnlyForTheCurrentPage) {
  auto dots = std::make_shared<ZUQPageControl>(plat::Rect{{0, 0}, {100, 20}});
  window->addSubview(dots);
  dots->setNumberOfPages(3);
  dots->setCurrentPage(1);
  ui.settle();
  // Looks the dot up again at each call, so it stays correct after dots are replaced or removed.
  auto shownAt = [&](std::size_t i) { return dots->dotImageView(i)->image().name(); };
  EXPECT_EQ(shownAt(0), "course_page_normal");
  EXPECT_EQ(shownAt(1), "course_page_current");
  EXPECT_EQ(shownAt(2), "course_page_normal");
  // The frame is relative to the dot's own view and not to the control, so even the middle dot's
  // picture sits at the origin.
  EXPECT_EQ(dots->dotImageView(1)->frame(), (plat::Rect{{0, 0}, {10, 10}}));
  EXPECT_EQ(dots->subviews().size(), 3u);

  // A tap moves the current picture; updates replace the picture, they do not stack one.
  ASSERT_TRUE(ui.tap(dots)) << ui.lastFailure();
  EXPECT_EQ(dots->currentPage(), 2);
  EXPECT_EQ(shownAt(1), "course_page_normal");
  EXPECT_EQ(shownAt(2), "course_page_current");
  // The dot has been updated more than once by now, so a second picture would show up in this
  // count.
  EXPECT_EQ(dots->dotImageView(2)->superview()->subviews().size(), 1u);
  EXPECT_FALSE(dots->dotImageView(2)->superview()->backgroundColor()->alpha() > 0);

  // The current page was 2, which no longer exists; the remaining dot has to become the current
  // one, and the views of the others go.
  dots->setNumberOfPages(1);
  EXPECT_EQ(dots->subviews().size(), 1u);
  EXPECT_EQ(shownAt(0), "course_page_current");
  EXPECT_EQ(dots->dotImageView(1), nullptr);
}

TEST(BannerEntity, DictionaryHoldsOnlyThePresentFields) {
  // Comes before the first entity is read from a dictionary.
  catalogueBannerStartup();
  auto response = appfw::ActiveObject::fromDictionaryAs<BannerResponse>(plat::Value::fromJSON(
      R"({"items": [{"channel": "train", "link_id": 12, "title": "春季", "logo_url": "http://h/a.png"},
                    {"channel": "job", "link_id": "7"}]})"));
  ASSERT_TRUE(response);
  // The second entry has neither title nor picture address, and the response still validates, so
  // both are optional.
  EXPECT_TRUE(response->validate());
  const auto items = response->items();
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0]->toDictionary().toJSON(),
            R"({"channel":"train","link_id":12,"logo_url":"http://h/a.png","title":"春季"})");
  // Absent fields must leave no key at all, not a key with a null value.
  const auto second = (*items)[1]->toDictionary();
  EXPECT_EQ(second.keys(), (std::vector<std::string>{"channel", "link_id"}));
  // The id arrived as the string "7" and is read as a number, just as the plain 12 of the first
  // entry is.
  EXPECT_EQ(second["link_id"].integerValue(), 7);
}

}  // namespace
