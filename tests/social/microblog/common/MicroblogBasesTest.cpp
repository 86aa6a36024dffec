/*
 * Checks the shared microblog page, card cell, post handler and count badge by their visible
 * results. The fixture shows a window as it is built; the navigation tests put a root page into it
 * and push a second one, running the animations before they look at anything, since appearing and
 * disappearing happen along the way. The handler tests skip navigation: they call the table
 * callbacks directly on a bare table and pass the rows as a Value, so the same handler can be
 * asked about different data without a data source.
 */
#include "foundation/audio/ZXUAudioPlayer.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "social/microblog/common/MicroBlogBaseTableViewCell.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/common/MicroblogWeiboBaseCellHandler.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "support/ui/UIDriver.h"
#include "uikit/CountBubble.h"

namespace {

using plat::Value;

class MicroblogBasesTest : public MicroblogCommonTest {
 protected:
  // The base constructor has already written the resource files and started the container when the
  // window is shown.
  MicroblogBasesTest() { window->makeKeyAndVisible(); }

  // Only the text is set. Id, author and counts keep their defaults, so this is enough for tests
  // that compare text and object identity.
  static std::shared_ptr<UIMicroblogInfo> post(const std::string& content) {
    auto p = std::make_shared<UIMicroblogInfo>();
    p->microblog.content = content;
    return p;
  }

  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  // Declared after window because members initialise in declaration order and the driver is built
  // from it.
  UIDriver ui{window};
};

TEST_F(MicroblogBasesTest, OnlyAPushedPageHasABackButtonAndItGoesBack) {
  auto root = std::make_shared<MicroblogBaseViewController>();
  auto navigation = ui.showInNavigation(root);
  ui.settle();
  EXPECT_FALSE(root->navigationItem().leftBarButtonItem());

  auto pushed = std::make_shared<MicroblogBaseViewController>();
  pushed->setOrgId(7);
  pushed->setVOrgId(8);
  navigation->pushViewController(pushed, true);
  ui.runAnimations();
  const auto back = pushed->navigationItem().leftBarButtonItem();
  ASSERT_TRUE(back);
  auto button = std::dynamic_pointer_cast<plat::Button>(back->customView());
  // The button may be the custom view itself or the first child of a wrapper view; either layout
  // passes.
  if (!button && back->customView() && !back->customView()->subviews().empty())
    button = std::dynamic_pointer_cast<plat::Button>(back->customView()->subviews().front());
  ASSERT_TRUE(button);
  EXPECT_EQ(button->imageForState(plat::kStateNormal).name(), "general_top_icon_back_normal");
  EXPECT_EQ(button->imageForState(plat::kStateHighlighted).name(), "general_top_icon_back_press");
  // The ids were set before the push and must survive it.
  EXPECT_EQ(pushed->orgId(), 7u);
  EXPECT_EQ(pushed->vOrgId(), 8u);
  EXPECT_EQ(pushed->supportedInterfaceOrientations(), plat::kOrientationPortrait);
  EXPECT_FALSE(pushed->shouldAutorotate());

  ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
  ui.runAnimations();
  // Only the root is left, so the tap popped exactly one page.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(MicroblogBasesTest, APageThatGoesAwayTellsTheAudioViewsToStop) {
  int told = 0;
  [[maybe_unused]] auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      mb_notification::kStopPlayAudio, [&](const plat::Notification&) { ++told; });
  auto root = std::make_shared<MicroblogBaseViewController>();
  auto navigation = ui.showInNavigation(root);
  navigation->pushViewController(std::make_shared<MicroblogBaseViewController>(), true);
  ui.runAnimations();
  // One notification means that neither showing the root nor the arrival of the pushed page posts
  // it, only the disappearance.
  EXPECT_EQ(told, 1) << "the root page disappeared under the pushed one";
  EXPECT_FALSE(ZXUAudioPlayer::sharedInstance()->isPlaying());
}

TEST_F(MicroblogBasesTest, TheCardCellHasItsStretchableBackground) {
  auto cell = std::make_shared<MicroBlogBaseTableViewCell>(plat::TableViewCell::Style::Default, "c");
  cell->initSubView();
  const auto card = cell->microBlogBbView();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->superview(), cell);
  // The card starts without a height. Once a post is in it, its height plus kCardTop equals the
  // row height, as the post handler test checks.
  EXPECT_EQ(card->frame(), (plat::Rect{{0, 10}, {plat::Screen::main().bounds().size.width, 0}}));
  EXPECT_TRUE(card->isUserInteractionEnabled());
  EXPECT_EQ(card->image().name(), "social_weibo_bg_picture_normal");
  EXPECT_TRUE(card->image().isResizable());
  const auto insets = card->image().capInsets();
  // The order is top, left, bottom, right: 26 points at the top and 50 at the bottom keep their
  // size, and only the band between them stretches.
  EXPECT_EQ((std::vector<double>{insets.top, insets.left, insets.bottom, insets.right}),
            (std::vector<double>{26, 5, 50, 5}));
  EXPECT_EQ(cell->backgroundColor(), plat::Color::clearColor());
}

TEST_F(MicroblogBasesTest, ThePostHandlerShowsPostsAndLeavesEmptyDataToTheBase) {
  auto page = std::make_shared<MicroblogBaseViewController>();
  auto table = std::make_shared<plat::TableView>(plat::Rect{{0, 0}, {375, 600}});
  auto handler = MicroblogWeiboBaseCellHandler::create(page, nullptr, 0);
  ASSERT_TRUE(handler->weiboCell());
  // The handler holds this cell from creation. Cells drawn for posts carry "WeiboCell" with a
  // capital W, so the two identifiers differ only in case.
  EXPECT_EQ(handler->weiboCell()->reuseIdentifier(), "weiboCell");

  // No posts: no rows, height 0 and the empty-state cell.
  const Value none = Value::array();
  EXPECT_EQ(handler->numberOfRowsInSection(*table, 0, none), 0);
  EXPECT_EQ(handler->heightForRowAtIndexPath(*table, {0, 0}, none), 0);
  const auto empty = handler->cellForRowAtIndexPath(*table, {0, 0}, none);
  EXPECT_EQ(empty->reuseIdentifier(), "MicroblogListBaseEmptyCell");
  std::shared_ptr<plat::Label> label;
  // The label is found by its text, which the fixture's strings file holds under
  // Microblog_Common_No_Data_Now.
  for (const auto& view : empty->contentView()->subviews())
    if (auto shown = std::dynamic_pointer_cast<plat::Label>(view); shown && shown->text() == "暂无数据")
      label = shown;
  ASSERT_TRUE(label);
  EXPECT_EQ(label->frame().origin.y, 10);
  EXPECT_EQ(label->frame().size.height, 20);

  const auto first = post("first post");
  const Value posts = Value::array({Value(first), Value(post("second"))});
  EXPECT_EQ(handler->numberOfRowsInSection(*table, 0, posts), 2);
  const double height = handler->heightForRowAtIndexPath(*table, {0, 0}, posts);
  EXPECT_GT(height, 0);
  const auto cell = std::dynamic_pointer_cast<MicroblogBaseWeiboCell>(
      handler->cellForRowAtIndexPath(*table, {0, 0}, posts));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "WeiboCell");
  // Shared pointers compare by address, so the cell must hold this very post and not a copy.
  EXPECT_EQ(cell->post(), first);
  EXPECT_EQ(cell->weiboContentView()->textLabel()->text(), "first post");
  EXPECT_EQ(cell->delegate().get(), static_cast<MicroblogBaseWeiboCellDelegate*>(handler.get()));
  EXPECT_EQ(cell->selectionStyle(), plat::TableViewCell::SelectionStyle::None);
  EXPECT_EQ(cell->controller(), page);
  // What the sizing cell measures is what the drawn cell takes.
  EXPECT_EQ(cell->microBlogBbView()->frame().size.height + MicroBlogBaseTableViewCell::kCardTop, height);
}

TEST_F(MicroblogBasesTest, TheDetailPageDrawsOnlyItsFirstSection) {
  auto page = std::make_shared<MicroblogBaseViewController>();
  auto table = std::make_shared<plat::TableView>(plat::Rect{{0, 0}, {375, 600}});
  auto handler =
      MicroblogWeiboBaseCellHandler::create(page, nullptr, MicroBlogBaseCellHandler::kDetailPageType);
  const auto shown = post("the post");
  // On the detail page section 0 takes the post itself, not an array of posts; a null Value gives
  // height 0.
  EXPECT_GT(handler->heightForRowAtIndexPath(*table, {0, 0}, Value(shown)), 0);
  EXPECT_EQ(handler->heightForRowAtIndexPath(*table, {0, 0}, Value()), 0);
  const auto cell = std::dynamic_pointer_cast<MicroblogBaseWeiboCell>(
      handler->cellForRowAtIndexPath(*table, {0, 0}, Value(shown)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->post(), shown);
  EXPECT_EQ(cell->pageType(), 3u);

  // Section 1 gets data that would draw a post in a list, yet has height 0 and a plain cell.
  const Value comments = Value::array({Value(post("a comment row"))});
  EXPECT_EQ(handler->heightForRowAtIndexPath(*table, {1, 0}, comments), 0);
  EXPECT_EQ(handler->cellForRowAtIndexPath(*table, {1, 0}, comments)->reuseIdentifier(), "BaseCell");
}

TEST_F(MicroblogBasesTest, BadgeTextsFollowTheCount) {
  CountBubble badge;
  // Each row is count, style, text, hidden. A count of 100 reads "99+" in style 0 and "N" in style
  // 1, while -3 in style 1 reads "0" and hides, so the check for nothing to show comes before the
  // style.
  const std::tuple<long, long, const char*, bool> cases[] = {
      {0, 0, "0", true},      {1, 0, "1", false},   {99, 0, "99", false}, {100, 0, "99+", false},
      {250, 0, "99+", false}, {100, 1, "N", false}, {250, 1, "N", false}, {-3, 1, "0", true}};
  for (const auto& [count, style, text, hidden] : cases) {
    // One badge serves all rows, so the 1 after the hidden 0 also proves that hiding is undone.
    badge.setNotifyNum(count, style);
    EXPECT_EQ(badge.text(), text) << count;
    EXPECT_EQ(badge.isHidden(), hidden) << count;
  }
}

}  // namespace
