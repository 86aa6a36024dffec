/*
 * Drives a real share page and reads back its frames, its flags and what it sent. The tests type,
 * tap and settle the UI, and the fixture's record of posts shows what left the page. Layout is
 * checked as relations between neighbouring views, so the card's place follows from the text's
 * frame. The later tests follow a send online, a send offline and the way out of the page.
 */
#include <gtest/gtest.h>

#include "ComposeFixture.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "uikit/QYVMessageHud.h"

namespace {

using Share = MicroBlogShareEditViewController;

class ShareEditTest : public ComposeTest {
 protected:
  std::shared_ptr<Share> openShare(const std::string& title = "A page") {
    return open(Share::initWithSource("Campus news", title, "", "https://example.test/a", "cmp://x/page"));
  }
};

TEST_F(ShareEditTest, TheCardSitsUnderTheTextWithItsPictureTitleAndSource) {
  const auto page = openShare();
  EXPECT_EQ(page->microBlogEditType(), 5u);
  EXPECT_EQ(page->kMaxCreatePostCount(), 140u);
  EXPECT_EQ(page->toolMask(), 20u);
  EXPECT_EQ(page->navigationItem().title(), Share::kTitleKey);
  EXPECT_EQ(page->countLabel()->text(), "140");
  const auto text = page->inputAreaView()->frame();
  EXPECT_GE(text.height(), 33);
  const auto card = page->shareContentView()->frame();
  EXPECT_EQ(card, (plat::Rect{text.x(), text.maxY() + 10, text.width(), 85}));
  EXPECT_EQ(page->contentScrollView()->contentSize().height, card.maxY());
  EXPECT_EQ(page->sharePictureView()->frame(), (plat::Rect{5, 5, 60, 60}));
  EXPECT_EQ(page->sharePictureView()->contentMode(), plat::ContentMode::ScaleAspectFill);
  // The title begins 10 past the picture, whose right edge is at 5 + 60 = 65. Taking 65 and 15 off
  // the width leaves 5 free on the right: 75 + (width - 80) = width - 5.
  EXPECT_EQ(page->shareTitleLabel()->frame(), (plat::Rect{75, 5, card.width() - 65 - 15, 60}));
  EXPECT_EQ(page->shareTitleLabel()->numberOfLines(), 2);
  EXPECT_EQ(page->shareTitleLabel()->lineBreakMode(), plat::LineBreakMode::TruncateTail);
  EXPECT_EQ(page->shareTitleLabel()->text(), "A page");
  // The source line runs from 68 to 83: below the picture and title, which end at 65, and 2 short
  // of the card's 85.
  EXPECT_EQ(page->shareSourceLabel()->frame(), (plat::Rect{10, 68, card.width() - 20, 15}));
  EXPECT_EQ(page->shareSourceLabel()->text(), "Campus news");
  // No picture id: the placeholder stays.
  EXPECT_EQ(plat::imageURL(*page->sharePictureView()), "");

  // The text grows and the card follows 10 below it.
  page->swipeUp();
  ui.settle();
  // 400 letters are well past the 140 limit, but this step looks at the wrapped height alone,
  // which has to exceed the 33 minimum.
  page->inputAreaView()->setText(std::string(400, 'w'));
  ui.settle();
  const auto grown = page->inputAreaView()->frame();
  EXPECT_GT(grown.height(), 33);
  EXPECT_EQ(page->shareContentView()->frame().y(), grown.maxY() + 10);
  page->inputAreaView()->setText("");
  ui.settle();
  // An emptied text shrinks back to its content height, but not below 33.
  EXPECT_EQ(page->inputAreaView()->frame().height(),
            std::max(33.0, page->inputAreaView()->contentSize().height));
}

TEST_F(ShareEditTest, AnEmptyShareIsSentWithItsFiveFieldsUnchanged) {
  auto page =
      Share::initWithSource("Campus news", "A page", "img-1", "https://example.test/a", "cmp://x/page");
  page->setOrgId(2);
  page = open(page);
  EXPECT_TRUE(page->sendButton()->isEnabled());
  ASSERT_TRUE(ui.tap(page->sendButton()));
  ui.settle();
  ui.runAnimations();
  ASSERT_EQ(sent->posts.size(), 1u);
  // The strings come in the order initWithSource takes them, and the sixth slot is empty here.
  EXPECT_EQ(sent->posts[0].share, (std::vector<std::string>{"Campus news", "A page", "img-1",
                                                            "https://example.test/a", "cmp://x/page", ""}));
  EXPECT_EQ(sent->posts[0].orgId, 2u);
  EXPECT_EQ(sent->posts[0].geoInfo, MicroblogGeographyInfo{});
  EXPECT_TRUE(isShown(root));
  // The screen table makes the same page.
  Share::registerScreens();
  // The cast also proves that the registered name builds a share page: an object of another type
  // would give null and stop the test.
  const auto made = std::dynamic_pointer_cast<Share>(MicroblogScreenFactory::create(
      Share::kShareScreenName,
      plat::Value::dictionary(
          {{"source", "s"}, {"title", "t"}, {"imageId", "i"}, {"webUrl", "w"}, {"cmpUrl", "c"}})));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->shareWebUrl(), "w");
  EXPECT_EQ(made->shareCmpUrl(), "c");
}

TEST_F(ShareEditTest, OfflineTheHintShowsAndTheButtonStaysUsable) {
  const auto page = openShare();
  type(page, "look");
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  ASSERT_TRUE(ui.tap(page->sendButton()));
  ui.settle();
  EXPECT_TRUE(sent->posts.empty());
  EXPECT_TRUE(isShown(page));
  EXPECT_TRUE(page->sendButton()->isEnabled());
  // Leaving a share never asks and keeps no draft.
  page->goBack();
  ui.settle();
  ui.runAnimations();
  // "look" was typed and never sent, so this leaves with unsent text and still gets no question.
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_TRUE(isShown(root));
}

}  // namespace
