// The tour's rules on the app's own screens: each screen reached by the tour's taps is broken the
// way a rule is to find, and the rule fires; the same screen unbroken keeps quiet of it.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include <gtest/gtest-spi.h>

#include "appframework/TipCenter.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/Value.h"
#include "platform/files/Sandbox.h"
#include "platform/net/URL.h"
#include "platform/net/URLSession.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Overlays.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/lottery/ui/LotteryViewController.h"
#include "social/microblog/square/MicroBlogAdItemView.h"
#include "tour/PictureLedger.h"
#include "tour/ScreenTour.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCEWebImageDownloader.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

// The views on show under `root`, in the order they are drawn.
std::vector<plat::ViewPtr> onShow(const plat::ViewPtr& root) {
  std::vector<plat::ViewPtr> all;
  std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& v) {
    if (v->isHidden() || v->alpha() < 0.05) return;
    all.push_back(v);
    for (const auto& child : v->subviews())
      walk(child);
  };
  walk(root);
  return all;
}

template <typename T>
std::shared_ptr<T> first(const plat::ViewPtr& root, const std::function<bool(const T&)>& is = nullptr) {
  for (const auto& v : onShow(root))
    if (const auto t = std::dynamic_pointer_cast<T>(v); t && (!is || is(*t))) return t;
  return nullptr;
}

std::shared_ptr<plat::Label> labelShowing(const plat::ViewPtr& root, const std::string& text) {
  return first<plat::Label>(root, [&](const plat::Label& l) { return l.text() == text; });
}

// The label of the page (not of a bar) that shows the text.
std::shared_ptr<plat::Label> pageLabel(const plat::ViewPtr& root, const std::string& text) {
  return first<plat::Label>(root, [&](const plat::Label& l) {
    if (l.text() != text) return false;
    for (auto up = l.superview(); up; up = up->superview())
      if (std::dynamic_pointer_cast<plat::NavigationBar>(up)) return false;
    return true;
  });
}

// A clear layer of the app's own class that takes touches and stays.
class StayingLayer : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "HintLayer"; }
  void touchesEnded(const plat::TouchSet&, const plat::Event&) override {}
};

// The page (a controller's root view) that holds the view.
plat::ViewPtr pageOf(const plat::ViewPtr& view) {
  plat::ViewPtr page = view;
  while (page && !page->viewController())
    page = page->superview();
  return page;
}

// The table row that holds the view.
plat::ViewPtr rowOf(const plat::ViewPtr& view) {
  plat::ViewPtr row = view;
  while (row && !std::dynamic_pointer_cast<plat::TableViewCell>(row))
    row = row->superview();
  return row;
}

// A red badge with its count, as the app lays its badges over a tile or a row.
std::shared_ptr<plat::Label> redBadge(plat::Rect frame, const std::string& count) {
  auto badge = std::make_shared<plat::Label>(frame);
  badge->setText(count);
  badge->setTextColor(plat::Color::whiteColor());
  badge->setBackgroundColor(plat::Color::rgb255(230, 40, 40));
  return badge;
}

// A dark translucent view across the page with a bar of the page's own over its bottom: it looks
// like a sheet's veil and panel, yet nothing was presented.
void layStrayVeil(const plat::ViewPtr& page) {
  if (!page) {
    ADD_FAILURE() << "nothing on a page to veil";
    return;
  }
  const plat::Rect all = page->bounds();
  auto veil = std::make_shared<plat::View>(all);
  veil->setBackgroundColor(plat::Color::rgb255(0, 0, 0, 0.3));
  page->addSubview(veil);
  auto bar = std::make_shared<plat::View>(plat::Rect{{0, all.maxY() - 60}, {all.width(), 60}});
  bar->setBackgroundColor(plat::Color::whiteColor());
  auto button = std::make_shared<plat::Button>(plat::Rect{{20, 8}, {all.width() - 40, 44}});
  button->setTitle("确定");
  button->setTitleColor(plat::Color::blackColor());
  bar->addSubview(button);
  page->addSubview(bar);
}

bool holds(const std::vector<TourFinding>& findings, const std::string& part) {
  return std::any_of(findings.begin(), findings.end(),
                     [&](const TourFinding& f) { return f.what.find(part) != std::string::npos; });
}

std::string joined(const std::vector<TourFinding>& findings) {
  std::string all;
  for (const auto& f : findings)
    all += "\n  " + f.what;
  return all.empty() ? " none" : all;
}

// The screens the rules are tried on.
const Stop kSettings{"Me: settings", {"tab:4", "~设置"}, "AppSettingViewController", "退出登录"};
const Stop kChangePassword{"Me: settings, change password",
                           {"tab:4", "~设置", "修改密码"},
                           "UCCChangePasswordViewController",
                           "确认新密码"};
const Stop kActivity{"Activity detail",
                     {"tab:3", "活动", "New Year concert"},
                     "ActivityDetailViewController",
                     "New Year concert"};
const Stop kForum{
    "Forum", {"tab:3", "论坛"}, "HotSectionViewController", "Homework help and a puzzle every week."};
const Stop kGroups{"Contacts: groups", {"tab:1", "群组"}, "IMRecentGroupListViewController", "Class 1A"};
const Stop kChats{"Chats tab", {"tab:0"}, "RecentViewController", "Bob"};
const Stop kSquare{"Square tab", {"tab:2"}, "MicroBlogViewController", "The spring trip"};
const Stop kFriends{"Contacts: my friends", {"tab:1", "我的好友"}, "FriendViewController", "Bob"};

// How a case breaks the screen on show before it is looked at.
using Break = std::function<void(const std::shared_ptr<plat::Window>&)>;

// The settings page's row that shows `row` made to show `text`.
Break settingsRowSays(std::string row, std::string text) {
  return [row, text](const std::shared_ptr<plat::Window>& w) {
    const auto label = labelShowing(w, row);
    ASSERT_TRUE(label) << "no row " << row << " on the page";
    label->setText(text);
  };
}

// The activity page's title made to show `text`.
Break activityTitleSays(std::string text) {
  return [text](const std::shared_ptr<plat::Window>& w) {
    const auto title = pageLabel(w, "New Year concert");
    ASSERT_TRUE(title) << "no activity's title on the page";
    title->setText(text);
  };
}

// The activity page's bottom button: the one that says the sign-up is not open now.
std::shared_ptr<plat::Button> signUpButton(const std::shared_ptr<plat::Window>& w) {
  const auto title = labelShowing(w, "不在报名时间内");
  if (!title) {
    ADD_FAILURE() << "no bottom button";
    return nullptr;
  }
  auto up = title->superview();
  while (up && !std::dynamic_pointer_cast<plat::Button>(up))
    up = up->superview();
  const auto button = std::dynamic_pointer_cast<plat::Button>(up);
  if (!button) ADD_FAILURE() << "its title is in no button";
  return button;
}

// The button disabled on a white ground, showing `status` in both states in a grey of `grey`.
void showStatusDisabled(const std::shared_ptr<plat::Button>& button, const std::string& status, int grey) {
  ASSERT_TRUE(button);
  button->setTitle(status);
  button->setTitle(status, plat::kStateDisabled);
  button->setTitleColor(plat::Color::rgb255(grey, grey, grey));
  button->setTitleColor(plat::Color::rgb255(grey, grey, grey), plat::kStateDisabled);
  button->setBackgroundImage(plat::Image(), plat::kStateDisabled);
  button->setBackgroundColor(plat::Color::whiteColor());
  button->setEnabled(false);
}

}  // namespace

class TourRulesOnScreens : public ScreenTour {
 protected:
  // A rule tried on a real screen: on it whole no finding holds `quietWhole`; once `breakIt` has
  // broken it (and, with `settleAfterBreak`, what the break asked for has come), one holds
  // `foundBroken`.
  struct RuleCase {
    const char* what;
    Stop stop;
    Break breakIt;
    std::string quietWhole;
    std::string foundBroken;
    bool settleAfterBreak = false;
    bool beforeProof = false;  // broken before the stop's proof is looked for
  };
  void tryRule(const RuleCase& c) {
    breakBeforeLooking = nullptr;
    breakBeforeProving = nullptr;
    const auto whole = visit(c.stop, 0);
    ASSERT_TRUE(whole.notReached.empty()) << c.what << ": " << whole.notReached;
    EXPECT_FALSE(holds(whole.findings, c.quietWhole)) << c.what << ", unbroken:" << joined(whole.findings);
    (c.beforeProof ? breakBeforeProving : breakBeforeLooking) = [&] {
      c.breakIt(shownWindow());
      if (c.settleAfterBreak) letSettle();
    };
    const auto broken = visit(c.stop, 0);
    breakBeforeLooking = nullptr;
    breakBeforeProving = nullptr;
    EXPECT_TRUE(holds(broken.findings, c.foundBroken))
        << c.what << ": no \"" << c.foundBroken << "\" in" << joined(broken.findings);
  }
};

TEST_F(TourRulesOnScreens, EachRuleFiresOnARealScreenBrokenForItAndKeepsQuietOnItWhole) {
  struct Case {
    const char* what;
    Stop stop;
    Break breakIt;
    const char* finding;
  };
  const std::vector<Case> cases = {
      // Failure wording a strings file ships, not in any list of words.
      {"a reload offer on the settings page", kSettings, settingsRowSays("修改密码", "点击此处重新加载"),
       "reports a failure"},
      {"a refusal's words under an error code", kSettings, settingsRowSays("修改密码", "请求签名不正确"),
       "reports a failure"},
      // The English table's entry where the Chinese one went missing.
      {"the settings page in the English table's words", kSettings, settingsRowSays("关于我们", "More"),
       "is the English table's"},
      // A developer's key, or two words run together, inside a Chinese text.
      {"a raw key while leaving a group", kSettings,
       settingsRowSays("修改密码", "GroupChatManageViewController_hub_Msg_BeingQuitGroup"),
       "is from no strings file and is not data"},
      {"a class name run into a title", kSettings, settingsRowSays("修改密码", "修改ChangePassword"),
       "is from no strings file and is not data"},
      // What the code never filled in: a format as it stands, a number printed as nan.
      {"an unfilled count on the settings page", kSettings, settingsRowSays("修改密码", "已缓存%ldMB"),
       "which the code never filled in"},
      {"a count printed as nan on an activity's page", kActivity, activityTitleSays("已报名 -nan 人"),
       "shows \"-nan\", which the code never filled in"},
      // A failure a strings file ships under a key that names none, known by its words.
      {"a missing camera on the settings page", kSettings, settingsRowSays("修改密码", "未找到摄像头"),
       "reports a failure"},
      // Words of the code that no strings table holds, on a row of its own.
      {"a literal on the settings page", kSettings, settingsRowSays("修改密码", "立即开通"),
       "\"立即开通\" (Label) is held by no strings table, no seed and no answer"},
      // Work under way that the strings ship, left on a page at rest.
      {"a flower count still being fetched on an activity's page", kActivity,
       activityTitleSays("正在获取鲜花数量…"), "still shows once every answer came"},
      // The English table's words, however short.
      {"the settings page's about row in English", kSettings, settingsRowSays("关于我们", "Me"),
       "is the English table's"},
      {"an activity's page in the English table's words", kActivity, activityTitleSays("OK"),
       "is the English table's"},
      // A cover inside a container faded to half lets the page read through it.
      {"a half-faded cover over the settings page's rows", kSettings,
       [](const std::shared_ptr<plat::Window>& w) {
         const auto row = labelShowing(w, "修改密码");
         const plat::Rect r = row->convertRectTo(row->bounds(), nullptr);
         const auto holder = pageOf(row);
         ASSERT_TRUE(holder) << "the row is on no page";
         auto faded = std::make_shared<plat::View>(holder->convertRectFrom(r, nullptr));
         faded->setAlpha(0.5);
         auto cover = std::make_shared<plat::Label>(faded->bounds());
         cover->setBackgroundColor(plat::Color::whiteColor());
         cover->setText("退出登录");
         faded->addSubview(cover);
         holder->addSubview(faded);
       },
       "are drawn over each other"},
      {"a failure under a half-faded cover on an activity's page", kActivity,
       [](const std::shared_ptr<plat::Window>& w) {
         const auto tile = pageLabel(w, "New Year concert");
         ASSERT_TRUE(tile) << "no activity's title on the page";
         tile->setText("加载失败");
         const auto holder = tile->superview();
         auto faded = std::make_shared<plat::View>(tile->frame().insetBy(-4, -4));
         faded->setAlpha(0.5);
         auto cover = std::make_shared<plat::View>(faded->bounds());
         cover->setBackgroundColor(plat::Color::whiteColor());
         faded->addSubview(cover);
         holder->addSubview(faded);
       },
       "reports a failure"},
      // A badge with its own count over a label of the page.
      {"a badge over 鲜花 on the apps tab",
       {"Apps tab", {"tab:3"}, "AppListViewController", "论坛"},
       [](const std::shared_ptr<plat::Window>& w) {
         // Laid in the tile that holds the label, as the app lays its badges.
         const auto flowers = labelShowing(w, "鲜花");
         const auto tile = flowers->superview();
         const plat::Rect r =
             tile->convertRectFrom(flowers->convertRectTo(flowers->textRect(), nullptr), nullptr);
         const auto badge = redBadge(plat::Rect{{r.midX() - 6, r.minY()}, {14, r.height()}}, "3");
         tile->addSubview(badge);
       },
       "a view of Label is laid opaque over"},
      // A panel of the page's own, text and all, over part of a row: only a presented sheet's may.
      {"a panel of the page's own over half the settings page's row", kSettings,
       [](const std::shared_ptr<plat::Window>& w) {
         const auto row = labelShowing(w, "修改密码");
         const auto page = pageOf(row);
         ASSERT_TRUE(page) << "the row is on no page";
         const plat::Rect r = page->convertRectFrom(row->convertRectTo(row->textRect(), nullptr), nullptr);
         auto panel = std::make_shared<plat::View>(plat::Rect{{r.midX(), r.minY() - 20}, {200, 80}});
         panel->setBackgroundColor(plat::Color::whiteColor());
         auto own = std::make_shared<plat::Label>(plat::Rect{{10, 10}, {180, 24}});
         own->setText("退出登录");
         panel->addSubview(own);
         page->addSubview(panel);
       },
       "a view of View is laid opaque over"},
      // A clear layer of the app's own over the password fields that closes on nothing.
      {"a staying layer over the change-password fields", kChangePassword,
       [](const std::shared_ptr<plat::Window>& w) {
         // On the page's own view, over its fields.
         const auto page = pageOf(first<plat::TextField>(w));
         ASSERT_TRUE(page) << "no field on a page";
         page->addSubview(std::make_shared<StayingLayer>(page->bounds()));
       },
       "is not reached by a tap in its middle"},
      // A clear layer on the page whose tap recogniser does nothing: a tap tried shows it stays.
      {"an idle tap layer over the change-password fields", kChangePassword,
       [](const std::shared_ptr<plat::Window>& w) {
         const auto page = pageOf(first<plat::TextField>(w));
         ASSERT_TRUE(page) << "no field on a page";
         auto layer = std::make_shared<plat::View>(page->bounds());
         layer->addGestureRecognizer(
             std::make_shared<plat::TapGestureRecognizer>([](plat::GestureRecognizer&) {}));
         page->addSubview(layer);
       },
       "is not reached by a tap in its middle"},
      // A page's own veil-like views present nothing: what lies under them is judged.
      {"a stray veil over the settings page's pale row", kSettings,
       [](const std::shared_ptr<plat::Window>& w) {
         const auto row = labelShowing(w, "修改密码");
         row->setTextColor(plat::Color::rgb255(185, 185, 185));
         layStrayVeil(pageOf(row));
       },
       "has a contrast below 3:1"},
      {"a stray veil over the change-password fields", kChangePassword,
       [](const std::shared_ptr<plat::Window>& w) { layStrayVeil(pageOf(first<plat::TextField>(w))); },
       "is not reached by a tap in its middle"},
      // A disabled state as a button's title: read as it stands, at 3:1.
      {"an ended activity's bottom button at 2:1", kActivity,
       [](const std::shared_ptr<plat::Window>& w) {
         const auto button = signUpButton(w);
         ASSERT_TRUE(button);
         button->setTitle("活动已结束", plat::kStateDisabled);
         button->setTitleColor(plat::Color::rgb255(186, 186, 186), plat::kStateDisabled);
         button->setBackgroundImage(plat::Image(), plat::kStateDisabled);
         button->setBackgroundColor(plat::Color::whiteColor());
         button->setEnabled(false);
       },
       "has a contrast below 3:1"},
      // A short word in a disabled button that is not the title it shows enabled: a message, at 3:1.
      {"a word beside the disabled title of an activity's bottom button", kActivity,
       [](const std::shared_ptr<plat::Window>& w) {
         const auto button = signUpButton(w);
         ASSERT_TRUE(button);
         auto word = std::make_shared<plat::Label>(plat::Rect{{8, 4}, {60, 30}});
         word->setText("候补");
         word->setTextColor(plat::Color::rgb255(180, 180, 180));
         button->setBackgroundImage(plat::Image(), plat::kStateDisabled);
         button->setBackgroundColor(plat::Color::whiteColor());
         button->addSubview(word);
         button->setEnabled(false);
       },
       "has a contrast below 3:1"},
      // The draw result over the draw page, its veil at 0.3 and the prize's name on a band of
      // 0.8: the page's 我的中奖记录 is seen through the band, drawn over the prize's name.
      {"the draw result's page seen through its prize band",
       {"Lucky draw: the prize won",
        {"tab:3", "幸运抽奖", "pic:LotteryComponentBundle.bundle/zh-Hans.lproj/lottery_begin_normal.png",
         "wait:15"},
        "LotteryViewController",
        "领取"},
       [](const std::shared_ptr<plat::Window>& w) {
         const auto result =
             first<plat::View>(w, [](const plat::View& v) { return v.className() == "LTLotteryResultView"; });
         ASSERT_TRUE(result && !result->subviews().empty()) << "no draw result on show";
         result->subviews().front()->setAlpha(0.3);
         const auto prize = labelShowing(w, "Canteen voucher");
         ASSERT_TRUE(prize) << "no prize's name on show";
         prize->setBackgroundColor(plat::Color::rgb255(230, 60, 40, 0.8));
       },
       "are drawn over each other"},
      // A badge as large as the label under it hides its words as one over part of them does.
      {"a badge wholly over a row's title on the settings page", kSettings,
       [](const std::shared_ptr<plat::Window>& w) {
         const auto row = labelShowing(w, "版本历史");
         ASSERT_TRUE(row) << "no 版本历史 row";
         const auto holder = row->superview();
         const plat::Rect r = holder->convertRectFrom(row->convertRectTo(row->textRect(), nullptr), nullptr);
         const auto badge = redBadge(plat::Rect{{r.midX() - 40, r.midY() - 13}, {80, 26}}, "99+");
         holder->addSubview(badge);
       },
       "a view of Label is laid opaque over \"版本历史\""},
      // A status set as the button's normal title, then disabled: read as a text, at 3:1.
      {"an activity's bottom button showing its status as its normal title", kActivity,
       [](const std::shared_ptr<plat::Window>& w) {
         showStatusDisabled(signUpButton(w), "不在报名时间内", 180);
       },
       "has a contrast below 3:1"},
      // A shipped status as a disabled button's title at 2.04:1, no word of it saying a state:
      // read as a text, at 3:1, as every title of a disabled control.
      {"an activity's bottom button disabled with 待审核 for its title", kActivity,
       [](const std::shared_ptr<plat::Window>& w) { showStatusDisabled(signUpButton(w), "待审核", 181); },
       "\"待审核\" (Label) has a contrast below 3:1"},
      // The square's banner given its default picture, with no address asked: the seed draws
      // every advertisement of the square.
      {"the square's banner left on its default picture", kSquare,
       [](const std::shared_ptr<plat::Window>& w) {
         // The banner in the window, not one waiting aside in its carousel.
         const auto bounds = w->bounds();
         const auto banner = std::dynamic_pointer_cast<MicroBlogAdItemView>(
             first<plat::View>(w, [bounds](const plat::View& v) {
               return v.className() == "MicroBlogAdItemView" &&
                      bounds.contains(v.convertRectTo(v.bounds(), nullptr).center());
             }));
         ASSERT_TRUE(banner) << "no banner on the square";
         banner->reloadData(std::nullopt);
       },
       "as a banner of the square, whose picture the seed has"},
      // A message's menu in the English table's words, where the Chinese reads 复制.
      {"a message's menu item in English",
       {"Chat: a message's menu",
        {"tab:1", "Bob", "hold:Hi Alice, are you coming"},
        "MessageViewController",
        "转发给"},
       [](const std::shared_ptr<plat::Window>&) {
         auto& menu = plat::MenuController::sharedMenuController();
         auto items = menu.menuItems();
         ASSERT_FALSE(items.empty());
         items.front().title = "Copy";
         menu.setMenuItems(items);
       },
       "is the English table's, where the Chinese reads \"复制\""},
      // A loading HUD left over the page once every answer came.
      {"a loading HUD left over the groups list", kGroups,
       [](const std::shared_ptr<plat::Window>& w) {
         auto hud = std::make_shared<plat::ProgressHUD>(w->bounds());
         hud->setLabelText("正在加载…");
         w->addSubview(hud);
         hud->show(false);
       },
       "once every answer came"},
  };
  for (const Case& c : cases)
    tryRule({c.what, c.stop, c.breakIt, c.finding, c.finding});
}

// What hides or cuts a text or a picture is judged from what the frame drew, whatever drew it: a
// layer with no view of its own, the row drawn after a face, a label's own bounds, a row's clip.
TEST_F(TourRulesOnScreens, WhatIsDrawnOverOrCutIsAFindingWhateverDrewIt) {
  const Stop members{"Activity members",
                     {"tab:3", "活动", "New Year concert", "~参与成员"},
                     "ActivityMemberListViewController",
                     "Carol"};
  // Carol's face moved up inside her row until a sliver of it shows under its bottom edge.
  const auto faceMovedUp = [](bool rowClips) {
    return [rowClips](const std::shared_ptr<plat::Window>& w) {
      const auto label = labelShowing(w, "Carol");
      ASSERT_TRUE(label) << "no row of Carol";
      const auto row = rowOf(label);
      const auto face =
          first<plat::ImageView>(row, [](const plat::ImageView& v) { return !v.image().isEmpty(); });
      ASSERT_TRUE(face && face->superview()) << "no face in the row of Carol";
      const double top = face->superview()->convertRectTo(face->superview()->bounds(), row.get()).minY();
      face->setFrame({{face->frame().minX(), 3 - face->frame().height() - top}, face->frame().size});
      row->setClipsToBounds(rowClips);
    };
  };
  const std::vector<std::pair<const char*, RuleCase>> cases = {
      {"a red layer (no view) wholly over the 鲜花 tile's name",
       {"",
        {"Apps tab", {"tab:3"}, "AppListViewController", "论坛"},
        [](const std::shared_ptr<plat::Window>& w) {
          const auto flowers = labelShowing(w, "鲜花");
          ASSERT_TRUE(flowers) << "no 鲜花 tile";
          auto red = std::make_shared<plat::Layer>();
          red->setFrame(flowers->textRect().insetBy(-2, -2));
          red->setBackgroundColor(plat::Color::rgb255(230, 40, 40));
          flowers->layer().addSublayer(red);
        },
        "is drawn over",
        "(Label) of AppCollectionCell is drawn over by a layer of Label"}},
      {"a row title's label made 8 points high on e-learning's 我的",
       {"",
        {"E-learning mine", {"tab:3", "我的学习", "我的"}, "MoreSetCtrl", "Alice"},
        [](const std::shared_ptr<plat::Window>& w) {
          const auto title = labelShowing(w, "设置");
          ASSERT_TRUE(title) << "no 设置 row";
          const plat::Rect f = title->frame();
          title->setFrame({{f.minX(), f.midY() - 4}, {f.width(), 8}});
        },
        "is cut by",
        "\"设置\" (Label) is cut by its own bounds"}},
      {"a red layer of the page over a text of the composer under the voice panel's dim",
       {"",
        {"Microblog compose: the voice panel after a recording",
         {"tab:2", "bar:0", "pic:general_input_bottom_more_normal.png",
          "pic:social_publish_icon_voice_normal.png", "hold:3s:pic:social_publish_button_voice_normal.png"},
         "MicroBlogEditViewController",
         "pic:social_publish_button_play_normal.png"},
        [](const std::shared_ptr<plat::Window>& w) {
          // The dim the panel lays over the page: presented, translucent, across the window.
          const auto dim = first<plat::View>(w, [&](const plat::View& v) {
            return plat::Overlays::isPresented(v) && v.alpha() > 0.3 && v.alpha() < 0.9 &&
                   v.bounds().width() >= w->bounds().width() * 0.9;
          });
          ASSERT_TRUE(dim) << "no dim over the composer";
          const plat::Rect dimmed = dim->convertRectTo(dim->bounds(), nullptr);
          // A text of the page's own (not of a bar, not of the panel) that waits under it.
          const auto text = first<plat::Label>(w, [&](const plat::Label& l) {
            if (l.text().empty() || !dimmed.contains(l.convertRectTo(l.textRect(), nullptr))) return false;
            bool composer = false;
            for (const plat::View* up = &l; up; up = up->superviewPtr()) {
              if (plat::Overlays::isPresented(*up) || dynamic_cast<const plat::NavigationBar*>(up))
                return false;
              if (const auto c = up->viewController(); c && c->view().get() == up)
                composer = composer || c->className() == "MicroBlogEditViewController";
            }
            return composer;
          });
          ASSERT_TRUE(text) << "no text of the composer under its dim";
          auto red = std::make_shared<plat::Layer>();
          red->setFrame(text->textRect().insetBy(-2, -2));
          red->setBackgroundColor(plat::Color::rgb255(230, 40, 40));
          text->layer().addSublayer(red);
        },
        "is drawn over by a layer",
        "a text (Label) of the window is drawn over by a layer of Label"}},
      {"a face moved up under the row above it on the members page",
       {"", members, faceMovedUp(false), "is drawn over", ") is drawn over by a view of"}},
      {"a face moved up inside its clipping row on the members page",
       {"", members, faceMovedUp(true), "is cut by", ") is cut by the clip of ActivityMemberViewCell"}},
  };
  for (auto [what, c] : cases) {
    c.what = what;
    tryRule(c);
  }
}

// A picture that was due and never came leaves its placeholder, whichever way the screen asked
// for it: an image view by its address, the avatar cache (a chat's faces), or the downloader
// itself (a menu's or a tile's icon). Each is given an address nothing answers at (a 404 would say
// there is no picture, and the placeholder would be its rightful face).
TEST_F(TourRulesOnScreens, APlaceholderWhereThePictureWasDueIsAFindingWhicheverLoaderAsked) {
  const std::string dead = "http://127.0.0.1:1/no-such-picture.png";
  struct Case {
    const char* what;
    Stop stop;
    Break breakIt;
  };
  const std::vector<Case> cases = {
      {"a section's picture by its address", kForum,
       [&](const std::shared_ptr<plat::Window>& w) {
         const auto avatar =
             first<plat::ImageView>(w, [](const plat::ImageView& v) { return !plat::imageURL(v).empty(); });
         ASSERT_TRUE(avatar) << "no picture loaded by its address on the page";
         avatar->setBackgroundColor(plat::Color::rgb255(200, 200, 200));
         plat::setImageWithURL(avatar, dead, plat::Image());
       }},
      {"a face through the avatar cache", kChats,
       [&](const std::shared_ptr<plat::Window>&) {
         UCEWebImageManager::sharedManager()->loadImageWithURL(
             dead, UCEWebImageRetryFailed, [](const auto&, const auto&, auto, const auto&) {});
       }},
      {"an icon straight from the downloader",
       {"Me tab", {"tab:4"}, "MeViewController", "Alice"},
       [&](const std::shared_ptr<plat::Window>&) {
         // Only the request matters here: its answer is let go of.
         const auto notHeld = plat::WebImageManager::sharedManager()->downloadImageWithURL(
             dead, plat::WebImageManager::kRetryFailed, nullptr,
             [](const auto&, const auto&, auto, const auto&) {});
       }},
  };
  for (const Case& c : cases)
    tryRule({c.what, c.stop, c.breakIt, "where its picture was due",
             "/no-such-picture.png, which never came: its placeholder shows", true});
}

// The e-learning reader's own header holds the document's title: as a stop's proof it says which
// page, not what the seed put on it, as the navigation bar's title would; the page count does.
TEST_F(TourRulesOnScreens, AProofOnAScreensOwnBarIsAsWeakAsOneOnTheNavigationBar) {
  const std::vector<std::string> taps{"tab:3", "在线学习", "Lab safety handbook", "目录",
                                      "Emergency contacts"};
  const auto byTitle =
      visit({"E-learning image document", taps, "RZImageReaderViewController", "Emergency contacts"}, 0);
  ASSERT_TRUE(byTitle.notReached.empty()) << byTitle.notReached;
  EXPECT_TRUE(holds(byTitle.findings, "is proved only by its bar's \"Emergency contacts\""))
      << joined(byTitle.findings);
  const auto byPage = visit({"E-learning image document", taps, "RZImageReaderViewController", "1/1页"}, 0);
  EXPECT_FALSE(holds(byPage.findings, "is proved")) << joined(byPage.findings);
}

// A picture's 404 says "no picture" only at the place where the seed keeps a person's picture and
// gives that person none, or a group's picture of a group made since the seed: a refusal anywhere else is an
// address the app built wrong, or a picture the seed has that never came. Through an image view by its
// address, and through the avatar cache.
TEST_F(TourRulesOnScreens, APicturesRefusalIsNoPictureOnlyWhereTheSeedGivesThePersonNone) {
  struct Case {
    const char* what;
    const char* place;  // on the content service
    bool viaCache;
    bool refused;
  };
  const Case cases[] = {
      {"alice's picture at a wrong name", "/v0.1/static/cscommon/avatar/1001/face.jpg", false, true},
      {"frank, who has none, at his place", "/v0.1/static/cscommon/avatar/1006/1006.jpg", false, false},
      {"a group's picture at a group the seed does not have", "/v0.1/static/im_group_file/1/avatar/1.jpg",
       true, true},
      {"a group made since the seed, which has none yet", "/v0.1/static/im_group_file/9001/avatar/9001.jpg",
       false, false},
      {"frank's place through the avatar cache", "/v0.1/static/cscommon/avatar/1006/1006.jpg", true, false},
  };
  for (const Case& c : cases) {
    breakBeforeLooking = [&] {
      const auto window = shownWindow();
      const auto avatar =
          first<plat::ImageView>(window, [](const plat::ImageView& v) { return !plat::imageURL(v).empty(); });
      ASSERT_TRUE(avatar) << "no picture loaded by its address on the page";
      const auto url = plat::URL::parse(plat::imageURL(*avatar));
      ASSERT_TRUE(url) << plat::imageURL(*avatar);
      const std::string address =
          url->scheme() + "://" + url->host() + ":" + std::to_string(url->port()) + c.place;
      if (c.viaCache)
        UCEWebImageManager::sharedManager()->loadImageWithURL(
            address, UCEWebImageRetryFailed, [](const auto&, const auto&, auto, const auto&) {});
      else
        plat::setImageWithURL(avatar, address, plat::Image());
      letSettle();
    };
    const auto shot = visit(kForum, 0);
    breakBeforeLooking = nullptr;
    ASSERT_TRUE(shot.notReached.empty()) << c.what << ": " << shot.notReached;
    const std::string path = std::string(c.place);
    EXPECT_EQ(holds(shot.findings, "asks the backend GET " + path + " with 404, which it refused"), c.refused)
        << c.what << joined(shot.findings);
  }
}

// Two stops of two states that draw one picture: the second's taps brought nothing of their own.
// Two ways to one page draw it alike, and say so by naming the same page and proof.
TEST_F(TourRulesOnScreens, TwoStopsOfTwoStatesThatDrawOnePictureAreAFinding) {
  {
    std::vector<Shot> shots{visit(kSettings, 0), visit(kChangePassword, 1)};
    PictureBook book;
    book.add(shots);
    EXPECT_FALSE(holds(shots[1].findings, "draws the same picture")) << joined(shots[1].findings);
  }
  {
    // The change of password taken back before it is looked at: the settings page shows again.
    std::vector<Shot> shots{visit(kSettings, 0)};
    breakBeforeLooking = [&] {
      const auto page = screenOnShow("UCCChangePasswordViewController");
      ASSERT_TRUE(page && page->navigationController()) << "no change of password on show";
      page->navigationController()->popViewController(false);
      letSettle();
      // A minute on: the clock above the page tells another time, the page the same.
      time.advance(std::chrono::minutes(1));
    };
    shots.push_back(visit(kChangePassword, 1));
    breakBeforeLooking = nullptr;
    PictureBook book;
    book.add(shots);
    EXPECT_TRUE(holds(shots[1].findings, "draws the same picture as the stop \"Me: settings\""))
        << joined(shots[1].findings);
  }
  {
    std::vector<Shot> shots{
        visit({"Me: more apps", {"tab:4", "~设置", "更多应用"}, "AppListViewController", "论坛"}, 0),
        visit({"Me: all apps", {"tab:4", "全部应用"}, "AppListViewController", "论坛"}, 1)};
    PictureBook book;
    book.add(shots);
    EXPECT_FALSE(holds(shots[1].findings, "draws the same picture")) << joined(shots[1].findings);
  }
}

// A default face where the seed has a picture is a finding whether or not its load was asked:
// a group's face set to its placeholder in the groups list, a person's in the chats list.
TEST_F(TourRulesOnScreens, APlaceholderWhereTheSeedHasAPictureIsAFindingThoughNothingWasAsked) {
  struct Case {
    const char* what;
    Stop stop;
    const char* row;
    const char* placeholder;
  };
  const Case cases[] = {
      {"a group's face in the groups list", kGroups, "Class 1A", CircleAvatarView::kGroupPlaceholder},
      {"a person's face in the chats list", kChats, "Bob", CircleAvatarView::kUserPlaceholder},
  };
  for (const Case& c : cases) {
    const std::string rowText = c.row;
    const std::string placeholder = c.placeholder;
    const Break setPlaceholder = [rowText, placeholder](const std::shared_ptr<plat::Window>& w) {
      const auto label = labelShowing(w, rowText);
      ASSERT_TRUE(label) << "no row of " << rowText;
      const plat::ViewPtr row = rowOf(label);
      ASSERT_TRUE(row) << rowText << " is in no row";
      const auto face = IMBundleManager::imageNamed(placeholder);
      if (const auto circle = first<CircleAvatarView>(row))
        circle->setImage(face);
      else if (const auto image = first<plat::ImageView>(row))
        image->setImage(face);
      else
        ADD_FAILURE() << "no face in the row of " << rowText;
    };
    tryRule({c.what, c.stop, setPlaceholder, "whose picture the seed has",
             "beside \"" + rowText + "\", whose picture the seed has"});
  }
  // A face the code gives as a placeholder is one whatever its name, and whatever draws it.
  const Break givenAsPlaceholder = [](const std::shared_ptr<plat::Window>& w) {
    const auto label = labelShowing(w, "Bob");
    ASSERT_TRUE(label) << "no row of Bob";
    const plat::ViewPtr row = rowOf(label);
    ASSERT_TRUE(row) << "Bob is in no row";
    const auto face = IMBundleManager::imageNamed(CircleAvatarView::kUserPlaceholder).withName("plain_face");
    if (const auto circle = first<CircleAvatarView>(row)) {
      circle->setImage(face);
      plat::PictureSources::notePlaceholder(*circle, face, "");
    } else if (const auto image = first<plat::ImageView>(row)) {
      image->setImage(face);
      plat::PictureSources::notePlaceholder(*image, face, "");
    } else {
      ADD_FAILURE() << "no face in the row of Bob";
    }
  };
  tryRule({"a face given as a placeholder under another name", kFriends, givenAsPlaceholder,
           "whose picture the seed has", "shows its placeholder plain_face beside \"Bob\""});
  // The activity's members, each face set through the user centre's image-view path: Carol's row
  // given nobody's face there shows its default beside her name.
  const Break carolNobody = [](const std::shared_ptr<plat::Window>& w) {
    const auto label = labelShowing(w, "Carol");
    ASSERT_TRUE(label) << "no row of Carol";
    const auto face =
        first<plat::ImageView>(rowOf(label), [](const plat::ImageView& v) { return !v.image().isEmpty(); });
    ASSERT_TRUE(face) << "no face in the row of Carol";
    UCUserInterface::setAvatarWithUid(face, 0);
  };
  tryRule({"Carol's face on the members page set to nobody's",
           {"Activity members",
            {"tab:3", "活动", "New Year concert", "~参与成员"},
            "ActivityMemberListViewController",
            "Carol"},
           carolNobody,
           "whose picture the seed has",
           "beside \"Carol\", whose picture the seed has"});
  // A face a view's own load, or the code setting a default face, shows as its placeholder, known
  // as one where it is set: a round avatar's load with no address, the user centre's avatar of
  // nobody, an image view given its default face. Each is laid where Bob's face is.
  using Dress = std::function<plat::ViewPtr(const plat::Image& face, plat::Rect frame)>;
  const std::vector<std::pair<const char*, Dress>> ownLoads = {
      {"a round avatar's load with no address",
       [](const plat::Image& face, plat::Rect frame) {
         auto view = std::make_shared<CircleAvatarView>(frame);
         view->showImageFromURL(std::nullopt, face, nullptr);
         return plat::ViewPtr(view);
       }},
      {"the user centre's avatar of nobody",
       [](const plat::Image& face, plat::Rect frame) {
         auto view = std::make_shared<UCECircleAvatarView>(frame);
         view->setAvatarWithUid(0, face);
         return plat::ViewPtr(view);
       }},
      {"the user centre's image view given nobody's face",
       [](const plat::Image& face, plat::Rect frame) {
         auto view = std::make_shared<plat::ImageView>(frame);
         UCUserInterface::setAvatarWithUid(view, 0, face);
         return plat::ViewPtr(view);
       }},
      {"an image view given its default face",
       [](const plat::Image& face, plat::Rect frame) {
         auto view = std::make_shared<plat::ImageView>(frame);
         plat::PictureSources::showPlaceholder(*view, face);
         return plat::ViewPtr(view);
       }},
  };
  for (const auto& [what, dress] : ownLoads) {
    const Break laidOver = [dress](const std::shared_ptr<plat::Window>& w) {
      const auto label = labelShowing(w, "Bob");
      ASSERT_TRUE(label) << "no row of Bob";
      const plat::ViewPtr row = rowOf(label);
      ASSERT_TRUE(row) << "Bob is in no row";
      plat::ViewPtr old = first<CircleAvatarView>(row);
      if (!old) old = first<plat::ImageView>(row);
      ASSERT_TRUE(old && old->superview()) << "no face in the row of Bob";
      const auto face =
          IMBundleManager::imageNamed(CircleAvatarView::kUserPlaceholder).withName("plain_face");
      old->setHidden(true);
      old->superview()->addSubview(dress(face, old->frame()));
    };
    tryRule({what, kFriends, laidOver, "whose picture the seed has",
             "shows its placeholder plain_face beside \"Bob\"", true});
  }
}

// A call the backend refused leaves its screen without what it asked, whether or not the
// refusal's words reach the screen; its words on show are the server's, not the app's.
TEST_F(TourRulesOnScreens, AServedRefusalIsAFindingWhetherOrNotItsWordsShow) {
  std::string refusal;  // what the backend answered, for the second case
  for (const bool shown : {false, true}) {
    breakBeforeLooking = [&] {
      const auto window = shownWindow();
      const auto avatar =
          first<plat::ImageView>(window, [](const plat::ImageView& v) { return !plat::imageURL(v).empty(); });
      ASSERT_TRUE(avatar) << "no address on the page to find the backend by";
      const auto url = plat::URL::parse(plat::imageURL(*avatar));
      ASSERT_TRUE(url);
      plat::URLRequest request;
      request.url = url->scheme() + "://" + url->host() + ":" + std::to_string(url->port()) +
                    "/v0.1/dentries/no-such-entry";
      plat::URLSession::shared()
          ->dataTask(request, [&](plat::Data data, std::optional<plat::HTTPURLResponse>,
                                  plat::Error) { refusal.assign(data.begin(), data.end()); })
          ->resume();
      letSettle();
      if (shown) {
        const auto message = plat::Value::fromJSON(refusal)["message"].stringValue();
        ASSERT_FALSE(message.empty()) << refusal;
        labelShowing(window, "Homework help and a puzzle every week.")->setText("加载失败：" + message);
      }
    };
    const auto shot = visit(kForum, 0);
    breakBeforeLooking = nullptr;
    ASSERT_TRUE(shot.notReached.empty()) << shot.notReached;
    EXPECT_TRUE(
        holds(shot.findings, "asks the backend GET /v0.1/dentries/no-such-entry with 404, which it refused"))
        << joined(shot.findings);
    EXPECT_EQ(holds(shot.findings, "shows the server's refusal"), shown) << joined(shot.findings);
  }
}

// What proves a stop is read as it shows, broken before the proof is looked for.
TEST_F(TourRulesOnScreens, AProofFadedByWhatHoldsItProvesNothing) {
  // What proves a stop is read as it shows: its words faded to 4 % (0.2 inside 0.2) prove nothing.
  const Break fadedProof = [](const std::shared_ptr<plat::Window>& w) {
    const auto words = labelShowing(w, "退出登录");
    ASSERT_TRUE(words && words->superview()) << "no 退出登录 on the settings page";
    words->setAlpha(0.2);
    words->superview()->setAlpha(0.2);
  };
  tryRule({"the sign-out words faded inside their faded button", kSettings, fadedProof,
           "does not show \"退出登录\"", "does not show \"退出登录\"", false, true});
}

// A cover of the page's own is excused by what it is, never by its size: a panel four and a half
// times the size of a row's title, over it, hides it as a badge does; the no-train tip of my study
// brought back over the list of its courses hides them.
TEST_F(TourRulesOnScreens, ACoverOfThePagesOwnIsAFindingWhateverItsSize) {
  const Stop mine{"E-learning mine", {"tab:3", "我的学习", "我的"}, "MoreSetCtrl", "Alice"};
  tryRule({"an opaque panel 4.5 times the size of 设置 over it on e-learning's 我的", mine,
           [](const std::shared_ptr<plat::Window>& w) {
             const auto title = labelShowing(w, "设置");
             ASSERT_TRUE(title) << "no 设置 row";
             const auto holder = title->superview();
             const plat::Rect r =
                 holder->convertRectFrom(title->convertRectTo(title->textRect(), nullptr), nullptr);
             // 3 times as wide and 1.5 times as high, about its middle.
             auto panel = std::make_shared<plat::View>(
                 plat::Rect{{r.midX() - 1.5 * r.width(), r.midY() - 0.75 * r.height()},
                            {3 * r.width(), 1.5 * r.height()}});
             panel->setBackgroundColor(plat::Color::whiteColor());
             holder->addSubview(panel);
           },
           "is laid opaque over \"设置\"", "a view of View is laid opaque over \"设置\""});
  tryRule({"my study's no-train tip over its filled list",
           {"E-learning my study", {"tab:3", "我的学习"}, "MyCourseViewController", "New teacher induction"},
           [](const std::shared_ptr<plat::Window>& w) {
             // Brought back by itself, the list left under it.
             std::shared_ptr<plat::View> tip;
             std::function<void(const plat::ViewPtr&)> find = [&](const plat::ViewPtr& v) {
               if (v->className() == "NotApplyTrainTipView") tip = v;
               for (const auto& child : v->subviews())
                 if (!tip) find(child);
             };
             find(w);
             ASSERT_TRUE(tip && tip->superview()) << "no no-train tip on the page";
             tip->setHidden(false);
             tip->superview()->bringSubviewToFront(tip);
           },
           "is laid opaque over",
           "is laid opaque over a text"});
  // The same tip made as a page of its own, a child of my study laid over its list: it is my
  // study's own, not another page over it.
  tryRule(
      {"my study's tip made as a child page over its filled list",
       {"E-learning my study", {"tab:3", "我的学习"}, "MyCourseViewController", "New teacher induction"},
       [](const std::shared_ptr<plat::Window>& w) {
         const auto row = labelShowing(w, "New teacher induction");
         ASSERT_TRUE(row) << "no course on my study";
         const auto host = pageOf(row);
         ASSERT_TRUE(host && host->viewController()) << "the course is on no page";
         auto tip = std::make_shared<plat::ViewController>();
         // Laid under the bar, over the list: part of the page, not the window.
         const plat::Rect all = host->bounds();
         tip->setView(std::make_shared<plat::View>(plat::Rect{{0, 64}, {all.width(), all.height() - 64}}));
         tip->view()->setBackgroundColor(plat::Color::whiteColor());
         host->viewController()->addChildViewController(tip);
         host->addSubview(tip->view());
         tip->didMoveToParentViewController(host->viewController().get());
       },
       "is drawn over by a view of View",
       "(Label) is drawn over by a view of View: none of its letters show"});
}

namespace {

// A grey picture, opaque but for one corner pixel (so it is no opaque ground of its view).
plat::Image greyFrame(int grey) {
  constexpr int kW = 40, kH = 20;
  plat::Data rgba(kW * kH * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = rgba[i + 1] = rgba[i + 2] = static_cast<std::uint8_t>(grey);
    rgba[i + 3] = i == 0 ? 0 : 255;
  }
  return plat::Image::fromPixels(kW, kH, std::move(rgba));
}

// The right half of the text of `label`, in the coordinates of the label's holder.
plat::Rect rightHalfOf(const std::shared_ptr<plat::Label>& label) {
  const auto holder = label->superview();
  const plat::Rect r = holder->convertRectFrom(label->convertRectTo(label->textRect(), nullptr), nullptr);
  return {{r.midX(), r.minY() - 2}, {r.width() / 2 + 4, r.height() + 4}};
}

}  // namespace

// A clip excuses a cut only where its list scrolls to what it hides; a picture's rectangle is no
// ground for what lies inside it; a picture playing its frames is judged as any; and whatever
// drew an opaque ground over part of a text (a button's stretched picture, a bar's own track)
// hides it alike.
namespace {

// A grey box over 64 per cent of Alice's face on e-learning 我的 (a square picture in the default
// mode, not the header's stretched grounds behind it), laid beside the face or held by its view.
Break boxOverAlicesFace(bool heldByTheFace) {
  return [heldByTheFace](const std::shared_ptr<plat::Window>& w) {
    const auto name = pageLabel(w, "Alice");
    ASSERT_TRUE(name && name->superview()) << "no name of Alice";
    const auto face = first<plat::ImageView>(name->superview(), [](const plat::ImageView& v) {
      const plat::Rect f = v.frame();
      return !v.image().isEmpty() && v.contentMode() == plat::ContentMode::ScaleToFill &&
             !v.image().isResizable() && f.width() <= 100 && std::abs(f.width() - f.height()) < 1;
    });
    ASSERT_TRUE(face && face->superview()) << "no face by Alice's name in the default mode";
    const plat::Rect f = heldByTheFace ? face->bounds() : face->frame();
    auto box = std::make_shared<plat::View>(f.insetBy(f.width() * 0.1, f.height() * 0.1));
    box->setBackgroundColor(plat::Color::rgb255(128, 128, 128));
    (heldByTheFace ? face : face->superview())->addSubview(box);
  };
}

}  // namespace

TEST_F(TourRulesOnScreens, ACoverOrACutIsExcusedOnlyByWhatItIs) {
  const Stop mine{"E-learning mine", {"tab:3", "我的学习", "我的"}, "MoreSetCtrl", "Alice"};
  const Stop members{"Activity members",
                     {"tab:3", "活动", "New Year concert", "~参与成员"},
                     "ActivityMemberListViewController",
                     "Carol"};
  const auto madeNotToScroll = [](bool holdsNothing) -> Break {
    return [holdsNothing](const std::shared_ptr<plat::Window>& w) {
      const auto label = labelShowing(w, "意见反馈");
      ASSERT_TRUE(label) << "no 意见反馈 row";
      std::shared_ptr<plat::ScrollView> list;
      for (auto up = label->superview(); up && !list; up = up->superview())
        list = std::dynamic_pointer_cast<plat::ScrollView>(up);
      ASSERT_TRUE(list && list->superview()) << "意见反馈 is in no list";
      const plat::Rect r =
          list->superview()->convertRectFrom(label->convertRectTo(label->textRect(), nullptr), nullptr);
      const plat::Rect f = list->frame();
      list->setFrame({f.origin, {f.width(), r.midY() - f.minY()}});
      list->setScrollEnabled(false);
      // Nothing to scroll over, as a strip that slides its rows through its window holds.
      if (holdsNothing) list->setContentSize({0, 0});
    };
  };
  tryRule({"e-learning 我的's list made not to scroll and cut through 意见反馈", mine, madeNotToScroll(false),
           "\"意见反馈\" (Label) is cut by", "\"意见反馈\" (Label) is cut by the clip of"});
  tryRule({"e-learning 我的's list made not to scroll, holding nothing to scroll over, cut through 意见反馈",
           mine, madeNotToScroll(true), "\"意见反馈\" (Label) is cut by",
           "\"意见反馈\" (Label) is cut by the clip of"});
  tryRule(
      {"意见反馈 moved half out of a plain strip that does not scroll and holds nothing, on e-learning 我的",
       mine,
       [](const std::shared_ptr<plat::Window>& w) {
         const auto label = labelShowing(w, "意见反馈");
         ASSERT_TRUE(label && label->superview()) << "no 意见反馈 row";
         const plat::Rect f = label->frame();
         auto strip = std::make_shared<plat::ScrollView>(plat::Rect{f.origin, {f.width(), f.height() / 2}});
         strip->setScrollEnabled(false);
         strip->setClipsToBounds(true);
         strip->setContentSize({0, 0});
         label->superview()->addSubview(strip);
         label->removeFromSuperview();
         label->setFrame({{0, 0}, f.size});
         strip->addSubview(label);
       },
       "\"意见反馈\" (Label) is cut by", "\"意见反馈\" (Label) is cut by the clip of ScrollView"});
  tryRule(
      {"a grey box over 64 per cent of Alice's face, drawn at its own shape in the default mode, on "
       "e-learning 我的",
       mine, boxOverAlicesFace(false), ") is drawn over by a view of View",
       ") is drawn over by a view of View"});
  // The same box held by the face's own view: what a picture kept at its shape holds over it hides
  // it, as a title does not hide its button's stretched ground.
  tryRule({"a grey box over 64 per cent of Alice's face, held by the face's own view, on e-learning 我的",
           mine, boxOverAlicesFace(true), ") is drawn over by a view of View",
           ") is drawn over by a view of View"});
  // A face a round avatar view draws itself: what the view holds over it hides it too.
  tryRule({"a grey box over 64 per cent of Alice's face, held by the round avatar view of her QR page",
           {"My QR code", {"tab:4", "pic:chat_list_icon_qrcode"}, "MeQRCodeViewController", "Alice"},
           [](const std::shared_ptr<plat::Window>& w) {
             const auto face = first<UCECircleAvatarView>(w);
             ASSERT_TRUE(face) << "no round face on the QR page";
             const plat::Rect f = face->bounds();
             auto box = std::make_shared<plat::View>(f.insetBy(f.width() * 0.1, f.height() * 0.1));
             box->setBackgroundColor(plat::Color::rgb255(128, 128, 128));
             face->addSubview(box);
           },
           ") is drawn over by a view of View",
           ") is drawn over by a view of View"});
  tryRule({"a grey box over 64 per cent of Carol's face on the members page", members,
           [](const std::shared_ptr<plat::Window>& w) {
             const auto label = labelShowing(w, "Carol");
             ASSERT_TRUE(label) << "no row of Carol";
             const auto row = rowOf(label);
             const auto face =
                 first<plat::ImageView>(row, [](const plat::ImageView& v) { return !v.image().isEmpty(); });
             ASSERT_TRUE(face && face->superview()) << "no face in the row of Carol";
             const plat::Rect f = face->frame();
             auto box = std::make_shared<plat::View>(f.insetBy(f.width() * 0.1, f.height() * 0.1));
             box->setBackgroundColor(plat::Color::rgb255(128, 128, 128));
             face->superview()->addSubview(box);
           },
           ") is drawn over by a view of View", ") is drawn over by a view of View"});
  tryRule({"frames left playing over half of 提醒设置 on the settings page", kSettings,
           [](const std::shared_ptr<plat::Window>& w) {
             const auto label = labelShowing(w, "提醒设置");
             ASSERT_TRUE(label) << "no 提醒设置 row";
             auto playing = std::make_shared<plat::ImageView>(rightHalfOf(label));
             playing->setAnimationImages({greyFrame(60), greyFrame(70)});
             playing->setAnimationDuration(1);
             label->superview()->addSubview(playing);
             playing->startAnimating();
           },
           "is drawn over \"提醒设置\"", "(ImageView) is drawn over \"提醒设置\" (Label)"});
  tryRule({"a badge's stretched picture over half of 版本历史 on the settings page", kSettings,
           [](const std::shared_ptr<plat::Window>& w) {
             const auto label = labelShowing(w, "版本历史");
             ASSERT_TRUE(label) << "no 版本历史 row";
             auto badge = std::make_shared<plat::Button>(rightHalfOf(label), plat::Button::Type::Custom);
             plat::Data red(4 * 4 * 4);
             for (std::size_t i = 0; i < red.size(); i += 4) {
               red[i] = 230;
               red[i + 1] = red[i + 2] = 40;
               red[i + 3] = 255;
             }
             badge->setBackgroundImage(plat::Image::fromPixels(4, 4, std::move(red)), plat::kStateNormal);
             label->superview()->addSubview(badge);
           },
           "is laid opaque over \"版本历史\"", "a view of Button is laid opaque over \"版本历史\""});
  tryRule({"a progress bar's own track over half of 版本历史 on the settings page", kSettings,
           [](const std::shared_ptr<plat::Window>& w) {
             const auto label = labelShowing(w, "版本历史");
             ASSERT_TRUE(label) << "no 版本历史 row";
             auto bar = std::make_shared<plat::ProgressView>();
             bar->setFrame(rightHalfOf(label));
             label->superview()->addSubview(bar);
           },
           "is laid opaque over \"版本历史\"", "a view of ProgressView is laid opaque over \"版本历史\""});
}

// The draw page's winners strip cuts its entries at its edges as they slide through it: excused
// while they slide, and a cut like any other once the strip stands still. Its line is slid so that
// the first entry's prize stands half past the strip's left edge, the strip left running or its
// timer stopped there.
TEST_F(TourRulesOnScreens, TheWinnersStripCutsItsEntriesOnlyWhileTheySlide) {
  const Stop draw{"Lucky draw", {"tab:3", "幸运抽奖"}, "LotteryViewController", "特等奖"};
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "the strip stopped" : "the strip running");
    breakBeforeLooking = [&] {
      const auto page = std::dynamic_pointer_cast<LotteryViewController>(screenOnShow(draw.reaches));
      ASSERT_TRUE(page && page->marqueeViewController()) << "no winners strip on the draw page";
      const auto& marquee = page->marqueeViewController();
      const auto entries = marquee->entryViews();
      ASSERT_FALSE(entries.empty()) << "no winner on the strip";
      ASSERT_TRUE(marquee->timer()) << "the strip does not run";
      const auto& label = entries.front()->prizeInfoLabel();
      ASSERT_FALSE(label->text().empty()) << "the first winner shows no prize";
      const double by = -(entries.front()->frame().minX() + label->frame().midX());
      for (const auto& entry : entries) {
        plat::Rect f = entry->frame();
        f.origin.x += by;
        entry->setFrame(f);
      }
      if (stopped) marquee->stopTimer();
    };
    const auto shot = visit(draw, 0);
    breakBeforeLooking = nullptr;
    ASSERT_TRUE(shot.notReached.empty()) << shot.notReached;
    // The prize is the answer's data, named by where it is drawn.
    const std::string cut = "a text (Label) of LTMarqueeView is cut by the clip of MarqueeStrip";
    EXPECT_EQ(holds(shot.findings, cut), stopped) << cut << " in" << joined(shot.findings);
    if (!stopped) {
      EXPECT_FALSE(holds(shot.findings, "is cut by")) << joined(shot.findings);
    }
  }
}

// A default picture is known by the resources that ship it as one, whatever its name, and every
// place that shows a picture the seed has knows it: Carol's face set straight to the activity
// module's own default face, a course's cover left on e-learning's default cover with nothing
// asked.
TEST_F(TourRulesOnScreens, ADefaultPictureIsKnownByTheShippedFilesInEveryPlaceTheSeedGivesAPicture) {
  const Stop members{"Activity members",
                     {"tab:3", "活动", "New Year concert", "~参与成员"},
                     "ActivityMemberListViewController",
                     "Carol"};
  const Stop courses{"E-learning public courses",
                     {"tab:3", "在线学习", "公开课"},
                     "SingleCourseViewController",
                     "Classroom basics"};
  // The largest picture on show in the row of the label showing `text`, set to the shipped `picture`.
  const auto rowPictureSetTo = [](std::string text, std::string picture) -> Break {
    return [text, picture](const std::shared_ptr<plat::Window>& w) {
      // The one in the window, not one on a page waiting aside.
      const plat::Rect bounds = w->bounds();
      const auto label = first<plat::Label>(w, [&](const plat::Label& l) {
        return l.text() == text && bounds.contains(l.convertRectTo(l.bounds(), nullptr).center());
      });
      ASSERT_TRUE(label) << "no row of " << text;
      plat::ViewPtr row = rowOf(label);
      if (!row) row = label->superview();
      std::shared_ptr<plat::ImageView> largest;
      for (const auto& v : onShow(row))
        if (const auto image = std::dynamic_pointer_cast<plat::ImageView>(v);
            image && !image->image().isEmpty() &&
            (!largest || image->bounds().width() * image->bounds().height() >
                             largest->bounds().width() * largest->bounds().height()))
          largest = image;
      ASSERT_TRUE(largest) << "no picture in the row of " << text;
      const plat::Image shipped = plat::Image::named(picture);
      ASSERT_FALSE(shipped.isEmpty()) << picture;
      largest->setImage(shipped);
    };
  };
  tryRule({"Carol's face set to the activity module's icon_myself_press.png", members,
           rowPictureSetTo("Carol", "rar.od.irodov.activity_skin.bundle/icon_myself_press.png"),
           "beside \"Carol\"", "icon_myself_press.png beside \"Carol\", whose picture the seed has"});
  // Carol's face set to a shipped picture, copied under a name of its own.
  const auto rowPictureCopiedAs = [&](std::string picture, std::string stem, std::string copy) -> Break {
    return [=](const std::shared_ptr<plat::Window>& w) {
      rowPictureSetTo("Carol", picture)(w);
      const auto label = labelShowing(w, "Carol");
      ASSERT_TRUE(label);
      plat::ViewPtr row = rowOf(label);
      if (!row) row = label->superview();
      for (const auto& v : onShow(row))
        if (const auto image = std::dynamic_pointer_cast<plat::ImageView>(v);
            image && image->image().name().find(stem) != std::string::npos)
          image->setImage(image->image().withName(copy));
    };
  };
  // Known by its pixels, whatever its name: a copy of that default under a name of its own, and a
  // person's mark drawn where a face goes.
  tryRule({"Carol's face set to a copy of the activity module's default face named member_blank.png", members,
           rowPictureCopiedAs("rar.od.irodov.activity_skin.bundle/icon_myself_press.png", "icon_myself_press",
                              "member_blank.png"),
           "beside \"Carol\"", "member_blank.png beside \"Carol\", whose picture the seed has"});
  tryRule({"Carol's face set to the contacts' person mark", members,
           rowPictureSetTo("Carol", "chat_list_icon_friends.png"), "beside \"Carol\"",
           "chat_list_icon_friends.png beside \"Carol\", whose picture the seed has"});
  // A person's mark copied under a name of its own is a mark all the same.
  tryRule({"Carol's face set to a copy of the activity module's person mark named member_mark.png", members,
           rowPictureCopiedAs("rar.od.irodov.activity_skin.bundle/icon_list_person.png", "icon_list_person",
                              "member_mark.png"),
           "beside \"Carol\"", "member_mark.png beside \"Carol\", whose picture the seed has"});
  tryRule(
      {"the reading room post's picture left on the square's default picture", kSquare,
       [this](const std::shared_ptr<plat::Window>& w) {
         // The seed's one post with a picture of its own: a picture among a post's attachments,
         // brought on show by scrolling the square down to it, its picture come.
         const plat::Rect bounds = w->bounds();
         const auto postPicture = [&] {
           return first<plat::ImageView>(w, [&](const plat::ImageView& v) {
             return v.superview() && v.superview()->className() == "MicroblogMultiAttachView" &&
                    bounds.contains(v.convertRectTo(v.bounds(), nullptr).center());
           });
         };
         const auto list = first<plat::TableView>(w);
         ASSERT_TRUE(list) << "no list on the square";
         for (int step = 0; step < 20 && !postPicture(); ++step) {
           const double most = std::max(0.0, list->contentSize().height - list->bounds().height());
           list->setContentOffset({0, std::min(most, list->contentOffset().y + list->bounds().height() / 2)});
           w->layoutIfNeeded();
         }
         letSettle();
         const auto picture = postPicture();
         ASSERT_TRUE(picture) << "no post's picture on show";
         const plat::Image shipped =
             plat::Image::named("rar.od.irodov.weibo_skin.bundle/microblog_image_default");
         ASSERT_FALSE(shipped.isEmpty());
         plat::PictureSources::showPlaceholder(*picture, shipped);
       },
       "as a picture of the post",
       "microblog_image_default as a picture of the post \"The new reading room in the library is open until "
       "nine tonight.\", whose picture the seed has"});
  tryRule({"Classroom basics' cover left on Elearning_default_course", courses,
           rowPictureSetTo("Classroom basics", "elearning2Bundle.bundle/Elearning_default_course"),
           "as the cover of",
           "Elearning_default_course as the cover of \"Classroom basics\", whose picture the seed has"});
}

// A text counts as held by the strings tables its own module's code reads, and the platform's: the
// chat's 发起群聊 on e-learning's 我的 is no text of e-learning's. And an English literal is the
// code's own though the seed happens to hold the same word (an enrolment field's "Mobile").
TEST_F(TourRulesOnScreens, ATextIsHeldByItsOwnModulesTableAndALiteralNotByASeedThatHoldsItsWord) {
  const Stop mine{"E-learning mine", {"tab:3", "我的学习", "我的"}, "MoreSetCtrl", "Alice"};
  const Stop feedback{
      "E-learning feedback", {"tab:3", "我的学习", "我的", "意见反馈"}, "SuggestionFeedback", "200"};
  const auto says = [](std::string shown, std::string text) -> Break {
    return [shown, text](const std::shared_ptr<plat::Window>& w) {
      const auto label = labelShowing(w, shown);
      ASSERT_TRUE(label) << "no " << shown << " on the page";
      label->setText(text);
    };
  };
  tryRule({"the chat's 发起群聊 on e-learning's 我的", mine, says("意见反馈", "发起群聊"), "\"发起群聊\"",
           "\"发起群聊\" (Label) is held only by another module's strings table"});
  tryRule({"\"Mobile\" written on the feedback page", feedback, says("您的电话/邮箱", "Mobile"), "\"Mobile\"",
           "\"Mobile\" (Label) is held by no strings table, no seed and no answer"});
}

// Words are held by the stop that brought them, never by what an answer of a stop before held; a
// literal of the code is the code's, Chinese as English, though the seed holds the same words (the
// tab name 职业规划 e-learning's code writes and the seed's apps list names); an alert's words
// are held by the tables of the code that answers it (an alert controller's, the code that wrote
// its actions' handlers), or of the screens it asks over when it is raised with handlers or its
// handlers name no code, not by any module's.
TEST_F(TourRulesOnScreens, WordsAreHeldOnlyByTheStopThatBroughtThemAndTheCodeThatShowsThem) {
  const std::string brought = "期末复习周安排";
  breakBeforeLooking = [&] { known().hear(200, R"({"title": ")" + brought + R"("})"); };
  const auto before = visit(kChats, 0);
  breakBeforeLooking = nullptr;
  ASSERT_TRUE(before.notReached.empty()) << before.notReached;
  tryRule({"a text an answer of the stop before brought, on the settings page", kSettings,
           settingsRowSays("修改密码", brought), "\"" + brought + "\"",
           "\"" + brought + "\" (Label) is held by no strings table, no seed and no answer"});
  tryRule({"e-learning's literal 职业规划 on the settings page", kSettings,
           settingsRowSays("修改密码", "职业规划"), "\"职业规划\"", "\"职业规划\" (Label) is held"});
  // An alert raised with handlers names no code that answers it: the settings page it asks over
  // raised it, and reads no table of the chat's.
  std::shared_ptr<plat::AlertView> handled;
  tryRule({"an alert raised with handlers in the chat's words over the settings page", kSettings,
           [&](const std::shared_ptr<plat::Window>&) {
             handled = std::make_shared<plat::AlertView>("发起群聊", "", "确定");
             handled->setHandler([](plat::AlertView&, long) {});
             handled->show();
           },
           "\"发起群聊\"", "\"发起群聊\" (alert) is held only by another module's strings table"});
  if (handled && handled->isVisible()) handled->dismissWithClickedButtonIndex(0, false);
  // An alert no code answers is the screen's in front: the app box page e-learning was opened
  // from, under it in the navigation, raised none of it.
  std::shared_ptr<plat::AlertView> unanswered;
  tryRule({"an alert with no delegate in the app box's words over e-learning's 我的",
           {"E-learning mine", {"tab:3", "我的学习", "我的"}, "MoreSetCtrl", "Alice"},
           [&](const std::shared_ptr<plat::Window>&) {
             unanswered = std::make_shared<plat::AlertView>("安装完成", "", "确定");
             unanswered->show();
           },
           "\"安装完成\"",
           "\"安装完成\" (alert) is held only by another module's strings table"});
  if (unanswered && unanswered->isVisible()) unanswered->dismissWithClickedButtonIndex(0, false);
  // A presented alert controller whose actions have no handlers names no code that answers it: the
  // Me page it is presented over raised it, and reads no table of the chat's.
  const Stop me{"Me tab", {"tab:4"}, "MeViewController", "Alice"};
  std::shared_ptr<plat::AlertController> sheet;
  tryRule({"a sheet the Me page presents in the chat's words", me,
           [&](const std::shared_ptr<plat::Window>& w) {
             const auto page = first<plat::View>(w, [](const plat::View& v) {
               const auto c = v.viewController();
               return c && c->view().get() == &v && c->className() == "MeViewController";
             });
             ASSERT_TRUE(page) << "no Me page on show";
             sheet =
                 std::make_shared<plat::AlertController>("", "", plat::AlertController::Style::ActionSheet);
             sheet->addAction({"发起群聊", plat::AlertAction::Style::Default, nullptr});
             sheet->addAction({"更换头像", plat::AlertAction::Style::Cancel, nullptr});
             page->viewController()->presentViewController(sheet, false);
           },
           "\"发起群聊\"", "\"发起群聊\" (action sheet) is held only by another module's strings table"});
  if (sheet && sheet->presentingViewController()) sheet->dismissViewController(false);
  // The user centre's avatar sheet over the Me page is the user centre's code, which wrote its
  // actions: its own words are held by its table, where the chat's are not.
  breakBeforeLooking = [&] {
    for (auto c = shownWindow()->rootViewController(); c; c = c->presentedViewController())
      if (const auto avatar = std::dynamic_pointer_cast<plat::AlertController>(c))
        avatar->setMessage("发起群聊");
  };
  const auto avatarSheet =
      visit({"Me: the avatar sheet", {"tab:4", "pic^Alice"}, "MeViewController", "Alice"}, 0);
  breakBeforeLooking = nullptr;
  ASSERT_TRUE(avatarSheet.notReached.empty()) << avatarSheet.notReached;
  EXPECT_TRUE(holds(avatarSheet.findings,
                    "\"发起群聊\" (action sheet) is held only by another module's strings table"))
      << joined(avatarSheet.findings);
  EXPECT_FALSE(holds(avatarSheet.findings, "\"更换头像\" (action sheet) is held"))
      << joined(avatarSheet.findings);
  breakInPassing = [&] {
    // The activity page's own alert, answered by the page, in the chat's words.
    const auto page = first<plat::View>(shownWindow(), [](const plat::View& v) {
      const auto c = v.viewController();
      return c && c->view().get() == &v && c->className() == "ActivityDetailViewController";
    });
    const auto answers =
        page ? std::dynamic_pointer_cast<plat::AlertViewDelegate>(page->viewController()) : nullptr;
    for (const auto& alert : shownWindow()->shownAlerts())
      if (alert->isVisible() && answers && alert->message() != "发起群聊") {
        alert->setMessage("发起群聊");
        alert->setDelegate(answers);
      }
  };
  const auto shot = visit({"Activity signed in",
                           {"tab:3", "活动", "Campus tree planting", "签到", "alert:确定"},
                           "ActivityDetailViewController",
                           "签退"},
                          0);
  breakInPassing = nullptr;
  ASSERT_TRUE(shot.notReached.empty()) << shot.notReached;
  EXPECT_TRUE(
      holds(shot.findings, "in passing: \"发起群聊\" (alert) is held only by another module's strings table"))
      << joined(shot.findings);
}

// A view that draws its words itself, a run at a time, as a rich text does.
class RunsView : public plat::View {
 public:
  RunsView(plat::Rect frame, std::vector<std::string> runs) : plat::View(frame), runs_(std::move(runs)) {}
  std::string className() const override { return "OfferRunsView"; }
  void drawRect(const plat::Rect&) override {
    double x = 0;
    for (const auto& run : runs_) {
      plat::GraphicsContext::current().drawText(run, {{x, 0}, {32, 20}}, plat::Font::systemFont(15),
                                                plat::Color::blackColor(), plat::TextAlignment::Left, 1,
                                                plat::LineBreakMode::Clip);
      x += 32;
    }
  }

 private:
  std::vector<std::string> runs_;
};

// A literal drawn in runs is the code's, though each run lies inside some word an answer of the
// stop brought: a piece is data only as whole words of what holds it.
// A text of pieces is held by data only as a whole value of it: the seed's words joined by the
// code, or letters joined as a value, are the code's.
TEST_F(TourRulesOnScreens, PiecesOfTheSeedOrLoneCapitalsJoinedByTheCodeHoldNoText) {
  for (const char* joined : {"校园 · 入口", "N/A", "A · B · C"})
    tryRule({joined, kSettings, settingsRowSays("修改密码", joined), std::string("\"") + joined + "\"",
             std::string("\"") + joined + "\" (Label) is held by no strings table, no seed and no answer"});
}

TEST_F(TourRulesOnScreens, ALiteralDrawnInRunsIsNotHeldByPiecesOfAnAnswersWords) {
  tryRule({"立即开通 drawn as 立即 + 开通 on the settings page", kSettings,
           [](const std::shared_ptr<plat::Window>& w) {
             known().hear(200, R"({"title": "立即购买课程", "tip": "马上开通"})");
             const auto row = rowOf(pageLabel(w, "修改密码"));
             ASSERT_TRUE(row) << "no 修改密码 row";
             row->addSubview(std::make_shared<RunsView>(plat::Rect{{200, 12}, {80, 20}},
                                                        std::vector<std::string>{"立即", "开通"}));
           },
           "\"立即开通\"",
           "\"立即开通\" (OfferRunsView) is held by no strings table, no seed and no answer"});
}

// What shows while a stop passes through it is judged as the stop's own frame, though it went
// before the stop looked: a literal on the alert the stop taps away.
TEST_F(TourRulesOnScreens, AnAlertThatPassesThroughAStopIsJudgedAsItsFrame) {
  // The stop signs her in, so it is visited once, broken: the tour's own stop is it unbroken.
  breakInPassing = [&] {
    for (const auto& alert : shownWindow()->shownAlerts())
      if (alert->isVisible() && alert->message() != "签到成功啦") alert->setMessage("签到成功啦");
  };
  const auto shot = visit({"Activity signed in",
                           {"tab:3", "活动", "Campus tree planting", "签到", "alert:确定"},
                           "ActivityDetailViewController",
                           "签退"},
                          0);
  breakInPassing = nullptr;
  ASSERT_TRUE(shot.notReached.empty()) << shot.notReached;
  EXPECT_TRUE(holds(shot.findings,
                    "in passing: \"签到成功啦\" (alert) is held by no strings table, no seed and no answer"))
      << joined(shot.findings);
}

// A notice that goes by itself proves its stop by having been seen over the screen, whenever the
// stop saw it: here the friend request's "好友请求已发送", which comes with an answer no count sees
// and is gone before the stop looks for its proof.
TEST_F(TourRulesOnScreens, ANoticeSeenWhileTheStopWaitedProvesItThoughItWentBeforeTheStopLooked) {
  const std::string sent = "好友请求已发送";
  breakBeforeProving = [&] {
    // Seen and gone already, or seen now and sent away at once, as after its two seconds.
    std::shared_ptr<plat::ProgressHUD> notice;
    ASSERT_TRUE(waitForUncounted([&] {
      notice = first<plat::ProgressHUD>(shownWindow(), [&](const plat::ProgressHUD& h) {
        return h.isShown() && h.detailsLabelText() == sent;
      });
      return notice || tippedOnShow(sent);
    })) << "no notice that the request went";
    if (notice) notice->hide(false);
    ASSERT_FALSE(showsText(sent)) << "the notice is still on show";
  };
  const auto shot = visit({"Add a friend: the request sent",
                           {"tab:0", "bar:0", "添加好友", "[搜索]", "type:Dav\n", "Dave", "alert:确定"},
                           "IMCommonSelectViewController",
                           sent},
                          0);
  breakBeforeProving = nullptr;
  ASSERT_TRUE(shot.notReached.empty()) << shot.notReached;
  EXPECT_FALSE(holds(shot.findings, "does not show")) << joined(shot.findings);
}

// A failure a stop says its screen tells (the network missing over a list kept from before) is
// that stop's truth in those words only: another failure is a finding still, and a screen that
// never tells it hid it.
TEST_F(TourRulesOnScreens, AFailureAStopTellsHoldsOnlyItsOwnWordsAndMustBeTold) {
  Stop stop = kSettings;
  stop.tells = "缓存读取失败";
  const auto untold = visit(stop, 0);
  ASSERT_TRUE(untold.notReached.empty()) << untold.notReached;
  EXPECT_TRUE(holds(untold.findings, "does not tell \"缓存读取失败\"")) << joined(untold.findings);

  breakBeforeLooking = [&] { settingsRowSays("修改密码", "缓存读取失败")(shownWindow()); };
  const auto told = visit(stop, 0);
  EXPECT_FALSE(holds(told.findings, "reports a failure")) << joined(told.findings);
  EXPECT_FALSE(holds(told.findings, "does not tell")) << joined(told.findings);

  breakBeforeLooking = [&] { settingsRowSays("修改密码", "缓存读取失败，请重试")(shownWindow()); };
  const auto other = visit(stop, 0);
  breakBeforeLooking = nullptr;
  EXPECT_TRUE(holds(other.findings, "reports a failure")) << joined(other.findings);
}

// A test of the rules visits the tour's stops with numbers of its own: its pictures go to a
// folder of its own beside the sheet's, never over the pictures the sheet shows.
TEST_F(TourRulesOnScreens, ItsPicturesGoBesideTheSheetsNeverOverThem) {
  folder = plat::Sandbox::temporary() + "/tour";
  touring = true;
  const auto toured = visit(kChats, 0);
  touring = false;
  const auto tried = visit(kSettings, 0);
  ASSERT_TRUE(toured.notReached.empty() && tried.notReached.empty()) << toured.notReached << tried.notReached;
  EXPECT_EQ(toured.file, "000.png");
  ASSERT_FALSE(tried.file.empty());
  EXPECT_NE(tried.file, toured.file);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / tried.file)) << tried.file;
  const auto notOwn =
      PictureLedger::shared().notOwn(std::filesystem::path(folder) / toured.file, runName(), toured.name);
  EXPECT_FALSE(notOwn) << *notOwn;
}

// A stop's picture is the frame its inspector judged, whatever frame the picture is taken from:
// the settings page written as the chats tab it was reached from, or as itself drawn again once a
// row said something else, is refused as it is written.
TEST_F(TourRulesOnScreens, AStopsPictureIsTheFrameItJudgedWhateverFrameItIsTakenFrom) {
  folder = plat::Sandbox::temporary() + "/tour";
  ASSERT_TRUE(visit(kChats, 0).notReached.empty());
  const plat::Image chats = plat::ScreenRenderer::render(*shownWindow(), 2);
  const std::vector<std::pair<const char*, std::function<plat::Image()>>> instead = {
      {"the chats tab's frame", [&] { return chats; }},
      {"the page drawn again once a row changed its words",
       [&] {
         const auto row = labelShowing(shownWindow(), "修改密码");
         if (row) row->setText("关于我们");
         return plat::ScreenRenderer::render(*shownWindow(), 2);
       }},
  };
  for (const auto& [what, frame] : instead) {
    pictureInstead = frame;
    ::testing::TestPartResultArray failures;
    Shot shot;
    {
      const ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      shot = visit(kSettings, 0);
    }
    pictureInstead = nullptr;
    ASSERT_TRUE(shot.notReached.empty()) << what << ": " << shot.notReached;
    bool refused = false;
    for (int i = 0; i < failures.size(); ++i)
      refused = refused || std::string(failures.GetTestPartResult(i).message())
                                   .find("would not show the frame the stop \"Me: settings\" judged") !=
                               std::string::npos;
    EXPECT_TRUE(refused) << what << ": its picture was written";
    EXPECT_TRUE(shot.file.empty()) << what << ": " << shot.file;
  }
}

// A menu or a sheet on show at a stop is meant only where it is what the stop came to see: one
// raised again after its action, or left open over the page the stop proves, stands in the way.
TEST_F(TourRulesOnScreens, AMenuOrASheetLeftOpenOverTheStopsProofIsAFinding) {
  std::shared_ptr<plat::AlertController> sheet;
  RuleCase raised{"the settings page's sheet raised again over 退出登录",
                  kSettings,
                  [&](const std::shared_ptr<plat::Window>& w) {
                    const auto page = pageOf(pageLabel(w, "退出登录"));
                    ASSERT_TRUE(page && page->viewController()) << "no settings page on show";
                    sheet = std::make_shared<plat::AlertController>(
                        "", "", plat::AlertController::Style::ActionSheet);
                    sheet->addAction({"取消", plat::AlertAction::Style::Cancel, nullptr});
                    page->viewController()->presentViewController(sheet, false);
                  },
                  "is left open over what the stop came to see",
                  "an alert or sheet",
                  true,
                  true};
  tryRule(raised);
  if (sheet && sheet->presentingViewController()) sheet->dismissViewController(false);
  plat::ViewPtr panel;
  tryRule({"a panel presented over the settings page and left there", kSettings,
           [&](const std::shared_ptr<plat::Window>& w) {
             panel = std::make_shared<plat::View>(plat::Rect{{0, 64}, {w->bounds().width(), 120}});
             panel->setBackgroundColor(plat::Color::whiteColor());
             auto item = std::make_shared<plat::Label>(plat::Rect{{16, 10}, {200, 24}});
             item->setText("修改密码");
             panel->addSubview(item);
             plat::Overlays::present(*w, panel);
           },
           "is left open over what the stop came to see",
           "a layer presented over the page (View) is left open over what the stop came to see", true, true});
  if (panel) panel->removeFromSuperview();
}

namespace {

// Every view under `root`, on show or not.
plat::ViewPtr anyView(const plat::ViewPtr& root, const std::function<bool(const plat::View&)>& is) {
  if (is(*root)) return root;
  for (const auto& child : root->subviews())
    if (auto found = anyView(child, is)) return found;
  return nullptr;
}

// A label on show whose text holds `part`.
std::shared_ptr<plat::Label> labelHolding(const plat::ViewPtr& root, const std::string& part) {
  return first<plat::Label>(root,
                            [&](const plat::Label& l) { return l.text().find(part) != std::string::npos; });
}

// A page's centred line of words in `width` points from `x`, over the page's list; held, with
// `frameWidth`, by a frame of that width from the page's left edge, drawn as the ground it lies on.
Break centredLine(std::string proof, double x, double width, double frameWidth = 0) {
  return [proof, x, width, frameWidth](const std::shared_ptr<plat::Window>& w) {
    const auto row = labelHolding(w, proof);
    ASSERT_TRUE(row) << "no " << proof << " on the page";
    const auto page = pageOf(row);
    ASSERT_TRUE(page);
    auto ground = std::make_shared<plat::View>(plat::Rect{{0, 200}, {page->bounds().width(), 120}});
    ground->setBackgroundColor(plat::Color::whiteColor());
    auto line = std::make_shared<plat::Label>(plat::Rect{{x, 40}, {width, 40}});
    line->setText("章节加载失败，轻触重试");
    line->setTextAlignment(plat::TextAlignment::Center);
    line->setTextColor(plat::Color::blackColor());
    if (frameWidth > 0) {
      auto frame = std::make_shared<plat::View>(plat::Rect{{0, 0}, {frameWidth, 120}});
      frame->setBackgroundColor(plat::Color::whiteColor());
      frame->addSubview(line);
      ground->addSubview(frame);
    } else {
      ground->addSubview(line);
    }
    page->addSubview(ground);
  };
}

}  // namespace

// An empty state is for a list with nothing in it; a line centred for the page is at its middle;
// Chinese words close with Chinese stops.
TEST_F(TourRulesOnScreens, AnEmptyStateBesideItsRowsALineOffItsMiddleAndALatinStopAreFindings) {
  const Stop notes{"E-learning notes",
                   {"tab:3", "我的学习", "笔记"},
                   "NoteTableviewCtrl",
                   "the quiz points are the orange dots"};
  tryRule({"笔记's empty state left on show below its three notes", notes,
           [](const std::shared_ptr<plat::Window>& w) {
             const auto note = labelHolding(w, "the quiz points are the orange dots");
             ASSERT_TRUE(note) << "no note on show";
             const auto page = pageOf(note);
             const auto words = anyView(page, [](const plat::View& v) {
               const auto* l = dynamic_cast<const plat::Label*>(&v);
               return l && l->text() == "暂无笔记内容";
             });
             ASSERT_TRUE(words && words->superview() && words->superview()->superview()) << "no empty state";
             const auto empty = words->superview()->superview();
             ASSERT_EQ(empty->className(), "EmptyView");
             const plat::Rect all = page->bounds();
             empty->setFrame({{0, all.maxY() - 260}, {all.width(), 200}});
             empty->setHidden(false);
           },
           "an empty state",
           "an empty state (EmptyView: \"暂无笔记内容\") is on show beside the rows of its list"});
  // An empty state is known by what it says as well: a page's words that its list holds nothing,
  // left on show below the question the list holds.
  tryRule(
      {"the course questions' 暂时还没有问题 left on show below its question",
       {"E-learning train course questions",
        {"tab:3", "在线学习", "培训认证", "New teacher induction", "课程列表", "Classroom basics", "问答"},
        "CourseMainViewController",
        "How do I keep the back rows listening?"},
       [](const std::shared_ptr<plat::Window>& w) {
         const auto question = labelHolding(w, "How do I keep the back rows listening?");
         ASSERT_TRUE(question) << "no question on show";
         const auto words = anyView(pageOf(question), [](const plat::View& v) {
           const auto* l = dynamic_cast<const plat::Label*>(&v);
           return l && l->text() == "暂时还没有问题";
         });
         ASSERT_TRUE(words && words->superview() && words->superview()->superview()) << "no empty words";
         const auto empty = words->superview();
         const plat::Rect all = empty->superview()->bounds();
         empty->setFrame({{0, all.maxY() - 150}, {all.width(), 100}});
         empty->setHidden(false);
       },
       "an empty state",
       "an empty state (Label: \"暂时还没有问题\") is on show beside the rows of its list"});
  const Stop course{"E-learning course",
                    {"tab:3", "在线学习", "Classroom basics"},
                    "CourseMainViewController",
                    "Your first lesson"};
  tryRule({"章节加载失败，轻触重试 centred in 320 of the course page's 375 points", course,
           centredLine("Your first lesson", 0, 320), "points off the middle",
           "\"章节加载失败，轻触重试\" (Label) is centred 28 points off the middle"});
  // Centred in a frame no edge of which shows, the line is off the middle a person sees.
  tryRule({"章节加载失败，轻触重试 centred in a white frame 320 points wide on the course page's white",
           course, centredLine("Your first lesson", 20, 280, 320), "points off the middle",
           "\"章节加载失败，轻触重试\" (Label) is centred 28 points off the middle"});
  tryRule({"a line centred 10 points off the course page's middle", course,
           centredLine("Your first lesson", 20, 355), "points off the middle",
           "\"章节加载失败，轻触重试\" (Label) is centred 10 points off the middle"});
  tryRule({"设置 closed by a Latin full stop on the settings page", kSettings,
           settingsRowSays("清除缓存", "清除缓存."), "Latin full stop",
           "\"清除缓存.\" (Label) ends Chinese words with a Latin full stop"});
  // A table's own words are read as any other: the train list's failure tip, as a table once wrote
  // it, over my study.
  tryRule({"the train list's failure tip closed by a Latin full stop over e-learning my study",
           {"E-learning my study", {"tab:3", "我的学习"}, "MyCourseViewController", "New teacher induction"},
           [](const std::shared_ptr<plat::Window>& w) {
             const auto page = pageOf(labelShowing(w, "New teacher induction"));
             ASSERT_TRUE(page) << "no course on my study";
             appfw::TipCenter::shared().presentFailureTips("获取培训列表失败.", page);
           },
           "Latin full stop",
           "\"获取培训列表失败.\" (Label) ends Chinese words with a Latin full stop"});
  appfw::TipCenter::shared().dismissTips();
}
