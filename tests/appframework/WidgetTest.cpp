/*
 * Exercises the app's own widgets on a test screen: drawer, refresh controls, HUD, tips, rich text
 * label, toast, blur view, alert and nib registry. Touches go through the UI driver where hit
 * testing matters, and through the widget's own methods where only its state does. Anything that
 * vanishes after a delay is tested by advancing a manual clock, so its limit can be checked to the
 * millisecond without waiting. Each test is one running story, in which later steps depend on the
 * state left by earlier ones.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "appframework/BlockAlert.h"
#include "appframework/BlurView.h"
#include "appframework/Board.h"
#include "appframework/DrawerContainer.h"
#include "appframework/Hud.h"
#include "appframework/NibRegistry.h"
#include "appframework/RefreshControl.h"
#include "appframework/RichTextLabel.h"
#include "appframework/TipCenter.h"
#include "appframework/Toast.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "support/ui/UIDriver.h"

namespace {

using namespace std::chrono_literals;

// Adds nothing to ScreenTest, which supplies the ui driver, the window and the clock; it gives the
// tests their suite name.
class WidgetTest : public ScreenTest {};

TEST_F(WidgetTest, TheDrawerOpensClosesAndFollowsItsGestureMask) {
  auto center = std::make_shared<appfw::Board>();
  auto left = std::make_shared<plat::ViewController>();
  auto drawer = std::make_shared<appfw::DrawerContainer>(center, left);
  ui.show(drawer);
  // The lookup goes from a child controller to its drawer, and gives null for a controller that is
  // in none.
  EXPECT_EQ(appfw::DrawerContainer::containerOf(*center), drawer);
  EXPECT_EQ(appfw::DrawerContainer::containerOf(*std::make_shared<plat::ViewController>()), nullptr);

  // Closed, the drawer is off screen; it appears as it opens and disappears as it closes.
  using Appearance = plat::ViewController::Appearance;
  EXPECT_EQ(center->appearance(), Appearance::Appeared);
  EXPECT_EQ(left->appearance(), Appearance::Disappeared);
  bool finished = false;
  // The callback has run by the time the call returns, even with animation asked for, so no clock
  // step is needed before the checks.
  drawer->toggleDrawerSide(appfw::DrawerSide::Left, true, [&](bool done) { finished = done; });
  EXPECT_TRUE(finished);
  EXPECT_EQ(drawer->openSide(), appfw::DrawerSide::Left);
  // Opening slides the centre right by the drawer's width; closing brings it back to x = 0.
  EXPECT_EQ(center->view()->frame().x(), appfw::DrawerContainer::kDefaultDrawerWidth);
  EXPECT_FALSE(left->view()->isHidden());
  EXPECT_EQ(left->appearance(), Appearance::Appeared);
  drawer->toggleDrawerSide(appfw::DrawerSide::Left, true);
  EXPECT_FALSE(drawer->isOpen());
  EXPECT_EQ(center->view()->frame().x(), 0);
  EXPECT_EQ(left->appearance(), Appearance::Disappeared);

  // No gesture opens it until the mask allows one; 30 allows all four.
  EXPECT_FALSE(drawer->panToOpen(appfw::kDrawerGesturePanningCenterView));
  // The mask is matched by kind: allowing the navigation bar pan still refuses the one on the
  // centre view.
  drawer->setOpenDrawerGestureModeMask(appfw::kDrawerGesturePanningNavigationBar);
  EXPECT_FALSE(drawer->panToOpen(appfw::kDrawerGesturePanningCenterView));
  EXPECT_TRUE(drawer->panToOpen(appfw::kDrawerGesturePanningNavigationBar));
  EXPECT_TRUE(drawer->isOpen());
  EXPECT_EQ(static_cast<unsigned>(appfw::kDrawerGestureAll), 30u);

  // The pans below must start from a closed drawer, and the step above left it open.
  drawer->closeDrawerAnimated(false);

  // A person's pan: up and down is the screen's own; rightward opens where the mask allows the
  // pan's kind, leftward closes where the close mask does.
  drawer->setOpenDrawerGestureModeMask(appfw::kDrawerGesturePanningCenterView);
  // The mask allows this kind of pan, so in this and the next gesture it is the direction alone
  // that keeps the drawer shut.
  ASSERT_TRUE(ui.pan(center->view(), {0, 120}, 10, plat::Point{25, 200}));
  EXPECT_FALSE(drawer->isOpen());
  ASSERT_TRUE(ui.pan(center->view(), {-120, 0}, 10, plat::Point{25, 200}));
  EXPECT_FALSE(drawer->isOpen());
  ASSERT_TRUE(ui.pan(center->view(), {120, 0}, 10, plat::Point{25, 200}));
  EXPECT_TRUE(drawer->isOpen());
  // Pushed aside, the centre takes no touches of its own: the container's gestures get them.
  const plat::Point onCentre{appfw::DrawerContainer::kDefaultDrawerWidth + 25, 200};
  EXPECT_FALSE(ui.canTap(center->view()));
  ASSERT_TRUE(ui.pan(drawer->view(), {-120, 0}, 10, onCentre));
  EXPECT_TRUE(drawer->isOpen()) << "no close gesture is allowed yet";
  drawer->setCloseDrawerGestureModeMask(appfw::kDrawerGestureAll);
  // A press and lift without movement is a tap. kDrawerGestureAll covers pans, so the same mask
  // refuses this tap and then lets the leftward pan close the drawer; taps need
  // kDrawerCloseGestureAll.
  ASSERT_TRUE(ui.press(drawer->view(), onCentre));
  ui.lift();
  EXPECT_TRUE(drawer->isOpen()) << "the close mask allows no tap";
  ASSERT_TRUE(ui.pan(drawer->view(), {-120, 0}, 10, onCentre));
  EXPECT_FALSE(drawer->isOpen());
  EXPECT_TRUE(ui.canTap(center->view()));
  drawer->setCloseDrawerGestureModeMask(appfw::kDrawerCloseGestureAll);
  drawer->openDrawerSide(appfw::DrawerSide::Left, false);
  // x = 25 falls on the open drawer, whereas onCentre lies 25 past its edge, on the strip of
  // centre still visible.
  ASSERT_TRUE(ui.press(drawer->view(), plat::Point{25, 200}));
  ui.lift();
  EXPECT_TRUE(drawer->isOpen()) << "a tap on the drawer itself";
  ASSERT_TRUE(ui.press(drawer->view(), onCentre));
  ui.lift();
  EXPECT_FALSE(drawer->isOpen()) << "a tap beside the drawer closes it";
  // The drawer is closed at this point, so only the open mask decides the next pan. It allows just
  // the bar, and the touch at y = 200 counts as one on the content.
  drawer->setCloseDrawerGestureModeMask(appfw::kDrawerGestureAll);
  drawer->setOpenDrawerGestureModeMask(appfw::kDrawerGesturePanningNavigationBar);
  ASSERT_TRUE(ui.pan(center->view(), {120, 0}, 10, plat::Point{25, 200}));
  EXPECT_FALSE(drawer->isOpen()) << "a pan on the centre's content is not one on its bar";
  // Also over a table, which keeps its vertical scrolling.
  auto table = std::make_shared<plat::TableView>(center->view()->bounds());
  center->view()->addSubview(table);
  drawer->setOpenDrawerGestureModeMask(appfw::kDrawerGestureAll);
  // The table fills the centre and would be the view touched, yet a sideways pan still reaches the
  // drawer's gesture.
  ASSERT_TRUE(ui.pan(table, {120, 0}, 10, plat::Point{25, 200}));
  EXPECT_TRUE(drawer->isOpen());
  drawer->closeDrawerAnimated(false);
  table->removeFromSuperview();

  // Reopens the drawer for the replacement below; the open mask still allows every kind of pan.
  drawer->panToOpen(appfw::kDrawerGesturePanningNavigationBar);

  // A new centre with the close animation closes the drawer.
  auto next = std::make_shared<appfw::Board>();
  EXPECT_EQ(left->appearance(), Appearance::Appeared);
  // Replacing the centre also cuts the old one loose: its parent becomes null, and the new
  // centre's view sits directly in the drawer's view.
  drawer->setCenterViewController(next, true);
  EXPECT_FALSE(drawer->isOpen());
  EXPECT_EQ(left->appearance(), Appearance::Disappeared);
  EXPECT_EQ(drawer->centerViewController(), next);
  EXPECT_EQ(center->parent(), nullptr);
  EXPECT_EQ(next->view()->superview().get(), drawer->view().get());
}

TEST_F(WidgetTest, RefreshControlsStartOnAPullAndEndOnRequest) {
  auto table = std::make_shared<plat::TableView>(plat::Rect{{0, 0}, {320, 400}});
  std::vector<std::string> events;
  // The begin callback records whether the control is already refreshing, so the log shows both
  // the order of callbacks and the state each one sees.
  auto header = appfw::RefreshControl::attach(
      table, appfw::RefreshControl::Position::Header,
      [&](appfw::RefreshControl& c) { events.push_back(c.isRefreshing() ? "begin:refreshing" : "begin"); });
  header->setStateChangeCallback(
      [&](appfw::RefreshControl& c) { events.push_back(c.isRefreshing() ? "on" : "off"); });
  EXPECT_EQ(header->superview().get(), table.get());

  // The trigger distance is inclusive: one point short does nothing, the exact distance starts a
  // refresh.
  EXPECT_FALSE(header->pull(appfw::RefreshControl::kTriggerDistance - 1));
  EXPECT_TRUE(header->pull(appfw::RefreshControl::kTriggerDistance));
  EXPECT_TRUE(header->isRefreshing());
  EXPECT_FALSE(header->pull(100));  // already refreshing
  header->endRefreshing();
  // Ending twice is harmless: the second call reports no state change, so the log holds a single
  // "off". It also shows that the state callback runs before the begin callback.
  header->endRefreshing();
  EXPECT_EQ(events, (std::vector<std::string>{"on", "begin:refreshing", "off"}));

  auto footer = appfw::RefreshControl::attach(table, appfw::RefreshControl::Position::Footer, nullptr);
  // Hiding blocks the pull gesture but not a start from code. This footer has no begin callback,
  // which beginRefreshing() must tolerate.
  footer->setHidden(true);
  EXPECT_FALSE(footer->pull(100));
  footer->beginRefreshing();
  EXPECT_TRUE(footer->isRefreshing());
  // The offset moves the line the header rests on: its bottom edge sits at 64, so its top is 64
  // less its height.
  header->setTopOffset(64);
  EXPECT_EQ(header->frame().y(), 64 - appfw::RefreshControl::kHeight);
}

TEST_F(WidgetTest, TheHudShowsItsTextsAndHidesAfterItsDelay) {
  int hidden = 0;
  // With no parent given, the HUD goes into the window.
  auto hud = appfw::Hud::show(
      nullptr,
      {.text = "保存中", .details = "请稍候", .spinner = true, .hideAfterSeconds = 1.2, .aboveCentre = true});
  ASSERT_TRUE(hud);
  // Set after the HUD is already up, and still called once when the delay runs out.
  hud->setHiddenCallback([&](appfw::Hud&) { ++hidden; });
  EXPECT_EQ(hud->superview().get(), window.get());
  EXPECT_EQ(hud->labelText(), "保存中");
  EXPECT_EQ(hud->detailsLabelText(), "请稍候");
  EXPECT_EQ(hud->mode(), plat::ProgressHUD::Mode::Indeterminate);
  // aboveCentre becomes a vertical offset of -50 from the middle.
  EXPECT_EQ(hud->yOffset(), -50);
  EXPECT_EQ(hud->hideDelay(), 1.2);
  // 1100 ms is short of the 1.2 s delay; the next 100 ms lands exactly on it, and the HUD must
  // already be gone then.
  time.advance(1100ms);
  EXPECT_TRUE(hud->isShown());
  time.advance(100ms);
  EXPECT_FALSE(hud->isShown());
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(hud->superview(), nullptr);

  // Default options set no delay, so the HUD outlasts a minute; without a spinner its mode is
  // plain text.
  appfw::Hud::Options textOnly;
  textOnly.text = "x";
  auto stays = appfw::Hud::show(window, textOnly);
  time.advance(60s);
  EXPECT_TRUE(stays->isShown());
  EXPECT_EQ(stays->mode(), plat::ProgressHUD::Mode::Text);
}

TEST_F(WidgetTest, TipsKeepTheirKindTextAndViewAndVanishOnTheClock) {
  auto board = ui.show(std::make_shared<appfw::Board>());
  auto& tips = appfw::TipCenter::shared();
  // The default icon goes to success tips; the message tip at the end keeps an empty icon.
  tips.setDefaultSuccessIcon("tip_success.png");

  board->presentLoadingTips("Loading...");
  ASSERT_TRUE(tips.currentTip());
  EXPECT_EQ(tips.currentTip()->kind, appfw::TipKind::Loading);
  EXPECT_EQ(tips.currentTip()->text, "Loading...");
  // The tip refers to its view weakly, hence lock(), so a tip does not keep a closed screen's view
  // alive.
  EXPECT_EQ(tips.currentTip()->view.lock(), board->view());
  EXPECT_EQ(tips.hud()->superview().get(), board->view().get());
  time.advance(60s);
  EXPECT_TRUE(tips.isShowingTip());  // a loading tip stays

  // Presenting a tip replaces the one showing, so the endless loading tip needs no dismissal
  // first.
  board->presentSuccessTips("取数完成");
  EXPECT_EQ(tips.currentTip()->kind, appfw::TipKind::Success);
  EXPECT_EQ(tips.currentTip()->icon, "tip_success.png");
  EXPECT_EQ(board->view()->subviews().size(), 1u);  // the loading tip went
  // A success tip lives 1500 ms: still there at 1499, gone at exactly 1500.
  time.advance(std::chrono::milliseconds(1499));
  EXPECT_TRUE(tips.isShowingTip());
  time.advance(1ms);
  EXPECT_FALSE(tips.isShowingTip());
  EXPECT_TRUE(board->view()->subviews().empty());

  board->presentFailureTips("网络错误");
  EXPECT_EQ(tips.currentTip()->kind, appfw::TipKind::Failure);
  board->dismissTips();
  EXPECT_FALSE(tips.isShowingTip());
  board->presentMessageTips("hello");
  EXPECT_EQ(tips.currentTip()->kind, appfw::TipKind::Message);
  EXPECT_EQ(tips.currentTip()->icon, "");
}

TEST_F(WidgetTest, TheRichTextLabelStripsTagsAndReportsLinks) {
  auto label = std::make_shared<appfw::RichTextLabel>(plat::Rect{{0, 0}, {100, 20}});
  // The markup mixes double and single quoted addresses, a bold tag that is dropped, and a bare &
  // that must reach the link's url unchanged.
  label->setMarkup(
      R"(您还没有报名，<b>请</b>访问<a href="https://example.test/a?b=1&c=2">项目网站</a>或<a href='x'>这里</a>。)");
  EXPECT_EQ(label->text(), "您还没有报名，请访问项目网站或这里。");
  ASSERT_EQ(label->links().size(), 2u);
  EXPECT_EQ(label->links()[0].url, "https://example.test/a?b=1&c=2");
  // begin and end are offsets into the stripped text's std::string, end being one past the link.
  // In UTF-8 the ten characters before it take 30 bytes and its own four take 12, so the range is
  // 30 to 42.
  EXPECT_EQ(label->text().substr(label->links()[0].begin, label->links()[0].end - label->links()[0].begin),
            "项目网站");
  std::string tapped;
  label->setLinkHandler([&](appfw::RichTextLabel&, const std::string& url) { tapped = url; });
  // Links are numbered from 0 in text order: 1 is the second, and 2 is past the end, which returns
  // false instead of calling the handler.
  EXPECT_TRUE(label->tapLink(1));
  EXPECT_EQ(tapped, "x");
  EXPECT_FALSE(label->tapLink(2));

  // Alignment is given as a number: 2 selects Center and 3 Justified.
  label->setAlignment(2);
  EXPECT_EQ(label->textAlignment(), plat::TextAlignment::Center);
  label->setAlignment(3);
  EXPECT_EQ(label->textAlignment(), plat::TextAlignment::Justified);
  // The height is that of the stripped text wrapped at the label's width of 100, not of the raw
  // markup; being taller than one line proves that it wrapped.
  EXPECT_EQ(
      label->measuredHeight(),
      plat::TextMetrics::boundingSize("您还没有报名，请访问项目网站或这里。", label->font(), 100).height);
  EXPECT_GT(label->measuredHeight(), plat::TextMetrics::lineHeight(label->font()));
}

// A finger on a line of the text opens the link on that line, or the one link of a text that has
// one; a plain text takes no touches, so they reach what lies below it.
TEST_F(WidgetTest, TheRichTextLabelOpensTheLinkOnTheLineTapped) {
  const auto root = std::make_shared<plat::ViewController>();
  ui.show(root);
  auto label = std::make_shared<appfw::RichTextLabel>(plat::Rect{{0, 100}, {300, 80}});
  // Row 0 has no link while rows 1 and 2 have one each, so a tap on row 0 must open nothing.
  label->setMarkup("没有培训\n去<a href='a'>这里</a>看看\n或<a href='b'>那里</a>");
  root->view()->addSubview(label);
  EXPECT_FALSE(label->isUserInteractionEnabled()) << "nothing to open yet";
  std::vector<std::string> tapped;
  label->setLinkHandler([&](appfw::RichTextLabel&, const std::string& url) { tapped.push_back(url); });
  const double line = plat::TextMetrics::lineHeight(label->font());
  // The text block is centred vertically in the 80 point label. With a line height of 20, three
  // lines leave 10 above, and the row middles are at 20, 40 and 60.
  const double top = (80 - 3 * line) / 2;
  for (const int row : {0, 1, 2}) {
    ASSERT_TRUE(ui.press(label, plat::Point{150, top + (row + 0.5) * line})) << ui.lastFailure();
    ui.lift();
  }
  EXPECT_EQ(tapped, (std::vector<std::string>{"a", "b"}));
  // With one link the whole text is its words; off the text is off the label's link.
  label->setMarkup("没有培训\n去<a href='c'>这里</a>看看");
  // Two lines of 20 would start at 20. The press at 30 hits the first row, which has no link of
  // its own, and still opens c; the press at 10 is above the text and opens nothing.
  const double twoTop = (80 - 2 * line) / 2;
  ASSERT_TRUE(ui.press(label, plat::Point{150, twoTop + 0.5 * line})) << ui.lastFailure();
  ui.lift();
  ASSERT_TRUE(ui.press(label, plat::Point{150, twoTop / 2})) << ui.lastFailure();
  ui.lift();
  EXPECT_EQ(tapped, (std::vector<std::string>{"a", "b", "c"}));

  // The handler is still set, so it is the lack of links that turns touches off again.
  label->setMarkup("没有链接");
  EXPECT_FALSE(label->isUserInteractionEnabled());
}

TEST_F(WidgetTest, ToastBlurAlertAndNibs) {
  auto toast = appfw::Toast::show("离线启动应用成功");
  ASSERT_TRUE(toast);
  EXPECT_EQ(appfw::Toast::current(), toast);
  EXPECT_EQ(toast->superview().get(), window.get());
  // The toast sits in the lower half of the window.
  EXPECT_GT(toast->frame().y(), window->bounds().size.height / 2);
  // After two seconds the toast is both out of the window and no longer current.
  time.advance(2s);
  EXPECT_EQ(appfw::Toast::current(), nullptr);
  EXPECT_EQ(toast->superview(), nullptr);

  appfw::BlurView blur({}, 0.8);
  EXPECT_EQ(blur.tintAlpha(), 0.8);
  EXPECT_EQ(blur.backgroundColor()->alpha(), 0.8);

  std::vector<std::string> pressed;
  auto alert = appfw::BlockAlert::make("提示", "first", {"取消", [&] { pressed.push_back("cancel"); }},
                                       {{"确定", [&] { pressed.push_back("ok"); }}});
  alert->show();
  // Changing the message after show() must reach the alert already on screen.
  alert->setMessage("changed");
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_EQ(ui.currentAlert()->message, "changed");
  // Buttons are found by title, and only the pressed button's block runs.
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  EXPECT_EQ(pressed, std::vector<std::string>{"ok"});

  auto& nibs = appfw::NibRegistry::shared();
  // Stands in for a nib's owner: the builder below fills its field, as loading a nib connects an
  // outlet.
  struct Owner : plat::Object {
    std::shared_ptr<plat::ImageView> defaultImagaView;
  };
  // The builder gets the owner as a plain object, so the cast lets it skip the outlet for an owner
  // of another type. The image is listed last because lastObject takes the end of the returned
  // list.
  nibs.registerNib("LoadingCtrl", [](const std::shared_ptr<plat::Object>& owner) {
    auto image = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {320, 568}});
    if (auto o = std::dynamic_pointer_cast<Owner>(owner)) o->defaultImagaView = image;
    return appfw::NibRegistry::Objects{std::make_shared<plat::View>(), image};
  });
  auto owner = std::make_shared<Owner>();
  // The returned image and the one in the owner's field must be the same object, so a single load
  // served both.
  const auto last = nibs.lastObject<plat::ImageView>("LoadingCtrl", owner);
  ASSERT_TRUE(last);
  EXPECT_EQ(owner->defaultImagaView, last);
  EXPECT_EQ(last->frame().size.height, 568);
  // An unknown name gives an empty list. The bundle is part of the lookup: a nib registered
  // without one is not found under OtherBundle.
  EXPECT_TRUE(nibs.loadNibNamed("NoSuchNib").empty());
  EXPECT_FALSE(nibs.hasNib("LoadingCtrl", "OtherBundle"));
}

}  // namespace
