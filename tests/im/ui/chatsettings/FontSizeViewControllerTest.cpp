/*
 * Checks the font size page in two ways: the geometry and colours of its three sample rows at each
 * stored step, and the round trip from the slider through the user defaults and a notification
 * back to reloaded rows. The stored step links the two, as a row's point size is 14 plus that
 * step. The tests open the page through the screens registry on the source page's stack, then read
 * its cells and frames directly.
 */
#include <algorithm>

#include "im/ui/chatsettings/ChatSettingsTestSupport.h"
#include "im/ui/chatsettings/FontSizeViewController.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/QYVCommon.h"

namespace {

class FontSizeViewControllerTest : public ChatSettingsTest {
 protected:
  std::shared_ptr<FontSizeViewController> open() {
    auto page =
        std::dynamic_pointer_cast<FontSizeViewController>(IMScreens::shared().fontSizeViewController());
    EXPECT_TRUE(page);
    showSource();
    navigation->pushViewController(page, false);
    ui->settle();
    return page;
  }
  // Writes the store only and posts nothing, so a page that is already open is not told of the
  // change.
  static void storeStep(std::int64_t step) {
    EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value(static_cast<long long>(step)),
                                                          IMBundleManager::kFontSizeDefaultsKey));
  }
  std::shared_ptr<FontSizeCell> row(const std::shared_ptr<FontSizeViewController>& page, long index) {
    return std::dynamic_pointer_cast<FontSizeCell>(page->tableView()->cellForRow({0, index}));
  }
};

TEST_F(FontSizeViewControllerTest, SamplesFollowTheStoredStep) {
  // Texts long enough to wrap at the larger sizes.
  write("IMSComponentBundle.bundle/en.lproj/Localizable.strings",
        "\"Chat_Setting_Font_Tips1\" = \"Mine\";\n\"Chat_Setting_Font_Tips2\" = \"" + std::string(120, 'w') +
            "\";\n\"Chat_Setting_Font_Tips3\" = \"Third\";\n");
  // The chat's own ink, light for one's own blue bubble, and the others' dark ink.
  write("zad.av.uvariz.ed_skin.bundle/color.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
        "<key>chat_text_me_color</key><string>#FFFFFF</string>"
        "<key>color_1</key><string>#333333</string></dict></plist>");
  // Resets the resources after both files are written, so that the pages opened below see them.
  resetResources();
  const double W = plat::Screen::main().bounds().size.width;
  // Each step opens a new page, so this covers the size read on opening and not the reload, which
  // the next test covers.
  for (std::int64_t step = 0; step <= 5; ++step) {
    storeStep(step);
    auto page = open();
    ASSERT_EQ(page->tableView()->numberOfRows(0), 3);
    SCOPED_TRACE("step " + std::to_string(step));
    for (long index = 0; index < 3; ++index) {
      const auto cell = row(page, index);
      ASSERT_TRUE(cell);
      const plat::Font font = cell->contentLable->font();
      EXPECT_EQ(font.pointSize(), 14 + step);
      // W - 125 is the widest a text may be. A bubble adds 40 and starts 60 from the edge, so the
      // widest one still leaves 25 free on the far side.
      const plat::Size box = plat::TextMetrics::boundingSize(cell->contentLable->text(), font, W - 125);
      EXPECT_LE(box.width, W - 125);
      const plat::Rect bubble = cell->contentImageView->frame();
      // The padding is 20 on the left and right and 10 above and below, which is why the label is
      // expected at (20, 10) inside the bubble.
      EXPECT_NEAR(bubble.size.width, box.width + 40, 1e-9);
      EXPECT_NEAR(bubble.size.height, box.height + 20, 1e-9);
      const plat::Rect label = cell->contentLable->frame();
      EXPECT_NEAR(label.origin.x, 20, 1e-9);
      EXPECT_NEAR(label.origin.y, 10, 1e-9);
      EXPECT_NEAR(label.size.width, box.width, 1e-9);
      EXPECT_NEAR(label.size.height, box.height, 1e-9);
      // The content counts as at least 40 high, with 20 added around it: a bubble 34 high gives a
      // row of 60, and one 80 high gives 100.
      EXPECT_NEAR(page->tableView()->rectForRow({0, index}).size.height,
                  std::max(40.0, bubble.size.height) + 20, 1e-9);
      if (index == 0) {
        // Mine: on the right, right aligned.
        EXPECT_EQ(cell->headImageView->frame().origin.x, W - 50);
        EXPECT_NEAR(bubble.origin.x + bubble.size.width, W - 60, 1e-9);
        EXPECT_EQ(cell->contentLable->textAlignment(), plat::TextAlignment::Right);
        EXPECT_EQ(cell->contentImageView->image().name(), "chat_dialog_bg_me_normal.png");
        // Written as the chat writes one's own lines on that bubble.
        EXPECT_EQ(cell->contentLable->textColor(), plat::Color::whiteColor());
      } else {
        EXPECT_EQ(cell->headImageView->frame().origin.x, 10);
        EXPECT_EQ(bubble.origin.x, 60);
        EXPECT_EQ(cell->contentImageView->image().name(), "chat_dialog_bg_other_normal.png");
        EXPECT_EQ(cell->contentLable->textColor(), plat::Color::rgb255(0x33, 0x33, 0x33));
      }
    }
    // Takes the page off again, so that the next step's page is not stacked on top of this one.
    navigation->popViewController(false);
    ui->settle();
  }
}

TEST_F(FontSizeViewControllerTest, TheSliderStoresTheStepAndTheNotificationReloadsThePage) {
  storeStep(1);
  auto page = open();
  EXPECT_EQ(page->navigationItem().title(), "Chat_Setting_Font_Size");
  const auto slider = page->sizeView();
  ASSERT_TRUE(slider);
  EXPECT_EQ(slider->frame().size.height, SegmentSizeView::kHeight);
  EXPECT_EQ(slider->currentStop(), 1);
  // The samples start below the navigation bar and end where the slider's panel begins.
  const plat::Rect samples = page->tableView()->frame();
  EXPECT_EQ(samples.origin.y, kUIScreen_TopBarHeight);
  EXPECT_EQ(samples.maxY(), slider->superview()->frame().origin.y);
  // Filled by the observer below, which captures it by reference. The observer is therefore
  // removed before the test ends.
  std::vector<long long> posted;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      SegmentSizeView::kNotificationName,
      [&](const plat::Notification& n) { posted.push_back(n.object.longLongValue()); });

  // A tap just right of the middle between stops 3 and 4 goes to 4; the middle itself to 3.
  const double middle = (slider->xOfStop(3) + slider->xOfStop(4)) / 2;
  EXPECT_EQ(slider->nearestIndexWithPoint({middle, 0}), 3);
  EXPECT_EQ(slider->nearestIndexWithPoint({middle + 1, 0}), 4);
  ASSERT_TRUE(ui->press(slider, plat::Point{slider->xOfStop(3), 40})) << ui->lastFailure();
  ui->lift();
  // Checked without settling first: storing, posting and reloading must all be done by the time
  // the finger lifts.
  EXPECT_EQ(plat::UserDefaults::standard()->integerForKey(IMBundleManager::kFontSizeDefaultsKey), 3);
  EXPECT_EQ(posted, std::vector<long long>{3});
  // One post has led to one reload; showing the page for the first time is not counted.
  EXPECT_EQ(page->reloadCount(), 1);
  EXPECT_EQ(row(page, 0)->contentLable->font().pointSize(), 17);

  // Panning past the line's right end goes to the last stop.
  ASSERT_TRUE(ui->pan(slider, plat::Point{slider->xOfStop(5) + 10 - slider->xOfStop(3), 0}, 10,
                      plat::Point{slider->xOfStop(3), 40}))
      << ui->lastFailure();
  ui->settle();
  EXPECT_EQ(slider->currentStop(), 5);
  EXPECT_EQ(plat::UserDefaults::standard()->integerForKey(IMBundleManager::kFontSizeDefaultsKey), 5);
  // Only the last post is checked, since a pan may also post for stops it passes on the way.
  EXPECT_EQ(posted.back(), 5);

  // The chat page's pinch writes and posts the same way.
  storeStep(0);
  // Stored first and posted second, so the new step is already in the defaults when the page
  // reacts.
  plat::NotificationCenter::defaultCenter()->post(SegmentSizeView::kNotificationName, plat::Value(0));
  ui->settle();
  // Compared with the number of posts, not a fixed number, because the pan decides how many there
  // were.
  EXPECT_EQ(page->reloadCount(), static_cast<int>(posted.size()));
  EXPECT_EQ(row(page, 0)->contentLable->font().pointSize(), 14);
  plat::NotificationCenter::defaultCenter()->removeObserver(token);

  // Closed, the page gives the back gesture back.
  EXPECT_FALSE(navigation->interactivePopGestureRecognizer()->isEnabled());
  navigation->popViewController(false);
  // Drops the test's own reference as well, so that this variable does not keep the popped page
  // alive while the gesture is checked.
  page.reset();
  ui->settle();
  EXPECT_TRUE(navigation->interactivePopGestureRecognizer()->isEnabled());
}

}  // namespace
