// Campus life in the running app (shipped declarations, the development backend, alice signed in
// as main signs her in), as a person meets it: in the class group's chat alice's own line has no
// name over it and carol's has hers; a gift from the backpack goes to the person picked; the
// square's strip lists the people album; alice's flower lists are her own; the activity pages
// load, keep their content clear of the bars and the detail page shows the activity's own page
// and its empty comments. (The chat list's avatars and the official account's chat are met in
// the shipped copies.)

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/MainPageShellFixture.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/recent/RecentCell.h"
#include "im/ui/recent/RecentViewController.h"
#include "platform/app/Device.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/Reachability.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextInput.h"
#include "social/activity/ui/ActivityListViewController.h"
#include "social/backpack/ui/BackpackViewController.h"
#include "social/flower/ui/SFFlowerInfoListViewController.h"
#include "social/flower/ui/SFFlowerManageViewController.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/lottery/ui/LotteryViewController.h"
#include "social/microblog/common/MicroblogBaseWeiboCell.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/compose/MicroBlogEditViewController.h"
#include "social/microblog/detail/MicroBlogDetailViewController.h"
#include "social/microblog/detail/MicroblogDetailBottomView.h"
#include "social/microblog/detail/MicroblogDetailSkin.h"
#include "social/microblog/detail/MicroblogPersonInfoView.h"
#include "social/microblog/home/MicroBlogViewController.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxViewController.h"
#include "social/microblog/postview/MicroblogVoteView.h"
#include "social/microblog/service/MicroblogConventionProtocol.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/square/MicroBlogAdItemView.h"
#include "social/microblog/vote/MicroBlogStartVoteOptionView.h"
#include "social/microblog/vote/MicroBlogStartVoteSwitchTypeCell.h"
#include "social/microblog/vote/MicroBlogStartVoteTextCell.h"
#include "social/microblog/vote/MicroBlogStartVoteViewController.h"
#include "social/microblog/vote/MicroBlogVoteDetailImageOptionCell.h"
#include "support/ui/UIDriver.h"
#include "uikit/media/picker/QYVImagePickerController.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

class KQPCampusLife : public MainPageShell {
 protected:
  // Taps the middle of the label showing exactly `text` once it shows, whatever takes the tap
  // there (a section's clear cover over its title row).
  ::testing::AssertionResult tapOver(const std::string& text);
};

}  // namespace

namespace {

::testing::AssertionResult KQPCampusLife::tapOver(const std::string& text) {
  const auto window = delegate->window();
  std::optional<plat::Point> at;
  const auto find = [&] {
    std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
      if (view->isHidden() || view->alpha() < 0.05) return;
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(view); label && label->text() == text)
        at = view->convertRectTo(view->bounds(), nullptr).center();
      for (const auto& child : view->subviews())
        walk(child);
    };
    walk(window);
    return at.has_value();
  };
  if (!eventually(find)) return ::testing::AssertionFailure() << "nothing shows \"" << text << "\"";
  const auto target = window->hitTest(*at);
  if (!target || !ui->press(target, target->convertPointFrom(*at, nullptr)))
    return ::testing::AssertionFailure() << ui->lastFailure();
  ui->lift();
  return ::testing::AssertionSuccess();
}

TEST_F(KQPCampusLife, InTheGroupChatOwnLinesCarryNoNameAndOthersLinesCarryTheirs) {
  ASSERT_TRUE(openChat("group:5001"));
  const auto input = firstInput(delegate->window());
  ASSERT_TRUE(input) << ui->describe();
  ASSERT_TRUE(ui->type(input, "I have finished it.\n")) << ui->lastFailure();
  ASSERT_TRUE(eventually([&] { return shows("I have finished it."); })) << ui->describe();
  EXPECT_TRUE(eventually([&] { return shows("Carol"); })) << "carol's line has no name\n" << ui->describe();
  EXPECT_FALSE(shows("Alice")) << "alice's own line carries her name\n" << ui->describe();
}

// The top on screen of the first row or tile on show, none when none is.
std::optional<double> firstRowTop(const plat::ViewPtr& root) {
  std::optional<double> top;
  std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
    if (view->isHidden() || view->alpha() < 0.05) return;
    if (std::dynamic_pointer_cast<plat::TableViewCell>(view) ||
        std::dynamic_pointer_cast<plat::CollectionViewCell>(view)) {
      const double y = view->convertRectTo(view->bounds(), nullptr).minY();
      if (!top || y < *top) top = y;
      return;
    }
    for (const auto& child : view->subviews())
      walk(child);
  };
  walk(root);
  return top;
}

// Alice gives bob a flower from her backpack: a tap on the item shows its detail, whose send
// button asks whom for with the contact picker; the sheet is then for bob, and once it is sent
// the picker has gone and alice has one flower fewer.
TEST_F(KQPCampusLife, AGiftFromTheBackpackGoesToThePersonPicked) {
  ASSERT_TRUE(tapText("我"));
  ASSERT_TRUE(tapText("我的背包"));
  ASSERT_TRUE(eventually([&] { return shows("Flower") && shows("10"); }))
      << "the backpack does not name its items";
  EXPECT_FALSE(shows("401"));
  const auto backpack = selectedTab()->topViewController();
  const auto gridTop = firstRowTop(backpack->view());
  ASSERT_TRUE(tapText("Flower"));
  ASSERT_TRUE(eventually([&] { return stackHas("BPItemDetailViewController"); })) << stack();
  EXPECT_FALSE(stackHas("IMCommonSelectViewController")) << "the picker opens before the detail";
  ASSERT_TRUE(tapText("赠送"));
  ASSERT_TRUE(eventually([&] { return stackHas("IMCommonSelectViewController"); })) << stack();
  ASSERT_TRUE(tapText("Bob"));
  ASSERT_TRUE(eventually([&] { return stackHas("BPSendGiftViewController"); })) << stack();
  EXPECT_TRUE(eventually([&] { return shows("送给") && placesOf(delegate->window(), "Bob").size() >= 1; }));
  EXPECT_FALSE(shows("0")) << "the sheet is for nobody\n" << ui->describe();
  ASSERT_TRUE(tapText("赠送"));
  EXPECT_TRUE(eventually([&] { return !stackHas("IMCommonSelectViewController") && shows("9"); }))
      << "the picker stays or the count is as it was\n"
      << stack() << ui->describe();
  // Back on the backpack, its grid starts where it first did.
  while (selectedTab()->topViewController() != backpack && selectedTab()->viewControllers().size() > 1) {
    selectedTab()->popViewController(false);
    ui->settle();
  }
  ASSERT_EQ(selectedTab()->topViewController(), backpack) << stack();
  EXPECT_TRUE(eventually([&] { return firstRowTop(backpack->view()) == gridTop; }))
      << firstRowTop(backpack->view()).value_or(-1) << " against " << gridTop.value_or(-1) << "\n"
      << ui->describe();
}

// Me → 修改昵称: the nickname page, whose 完成 keeps the new name with the user centre, says so
// and goes back; the signed-in user carries the name, and so does the Me page at once.
TEST_F(KQPCampusLife, AliceChangesHerNicknameFromTheMePage) {
  ASSERT_TRUE(tapText("我"));
  ASSERT_TRUE(eventually([&] { return shows("账号"); })) << ui->describe();
  // The row lies below the first screen: the page is scrolled to its end, as a person would.
  std::shared_ptr<plat::TableView> table;
  std::function<void(const plat::ViewPtr&)> find = [&](const plat::ViewPtr& view) {
    if (!table) table = std::dynamic_pointer_cast<plat::TableView>(view);
    for (const auto& child : view->subviews())
      find(child);
  };
  find(selectedTab()->topViewController()->view());
  ASSERT_TRUE(table);
  table->setContentOffset({0, std::max(0.0, table->contentSize().height - table->bounds().height())}, false);
  ui->settle();
  ASSERT_TRUE(tapText("修改昵称"));
  ASSERT_TRUE(eventually([&] { return stackHas("UCCRegisterForInfoViewController"); })) << stack();
  const auto field = firstInput(delegate->window());
  ASSERT_TRUE(field);
  ASSERT_TRUE(ui->type(field, "Alice W.")) << ui->lastFailure();
  ASSERT_TRUE(tapText("完成"));
  EXPECT_TRUE(eventually([&] { return shows("昵称已保存"); })) << ui->describe();
  EXPECT_TRUE(eventually([&] { return !stackHas("UCCRegisterForInfoViewController"); })) << stack();
  const auto current = UCManager::getCurrentUser();
  ASSERT_TRUE(current && current->user());
  EXPECT_EQ(current->user()->nickName(), "Alice W.");
  EXPECT_TRUE(eventually([&] { return shows("Alice W."); })) << "the Me page keeps the old name\n"
                                                             << ui->describe();
  // What the user centre keeps of her follows, so the next sign-in's lookup reads the new name.
  std::shared_ptr<UCUser> kept;
  std::thread([&] { kept = UCManager::getUserByID(current->user()->uid(), std::nullopt); }).join();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->nickName(), "Alice W.");
}

// The square's strip lists the entries the backend's configuration names, the people album
// among them, which opens alice's album.
TEST_F(KQPCampusLife, TheSquareListsThePeopleAlbum) {
  ASSERT_TRUE(tapText("广场"));
  ASSERT_TRUE(eventually([&] { return shows("论坛") && shows("相册"); })) << ui->describe();
  ASSERT_TRUE(tapText("相册"));
  EXPECT_TRUE(eventually([&] { return stackHas("PEAPeopleAlbumController"); })) << stack();
}

// The square's banner opens what it advertises: the seed's names one activity, whose page opens.
TEST_F(KQPCampusLife, TheSquaresBannerOpensItsActivity) {
  ASSERT_TRUE(tapText("广场"));
  const auto window = delegate->window();
  std::optional<plat::Point> at;
  ASSERT_TRUE(eventually([&] {
    std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
      if (at || view->isHidden() || view->alpha() < 0.05) return;
      // The carousel holds its items side by side: the one on show takes the tap.
      if (std::dynamic_pointer_cast<MicroBlogAdItemView>(view) && view->bounds().width() > 0) {
        const auto middle = view->convertRectTo(view->bounds(), nullptr).center();
        const auto hit = window->bounds().contains(middle) ? window->hitTest(middle) : nullptr;
        if (hit && (hit == view || hit->isDescendantOf(view.get()))) at = middle;
      }
      for (const auto& child : view->subviews())
        walk(child);
    };
    walk(window);
    return at.has_value();
  })) << "no banner on the square\n"
      << ui->describe();
  const auto target = window->hitTest(*at);
  ASSERT_TRUE(target && ui->press(target, target->convertPointFrom(*at, nullptr)))
      << ui->lastFailure() << "\n"
      << ui->describe();
  ui->lift();
  EXPECT_TRUE(eventually([&] { return stackHas("ActivityDetailViewController"); })) << stack();
}

// The rows of a flower list as a person reads them: the name and the count.
std::vector<std::string> flowerRows(const SFFlowerInfoListViewController& list) {
  std::vector<std::string> rows;
  for (const auto& cell : list.contentTableView()->visibleCells())
    if (const auto row = std::dynamic_pointer_cast<SFFlowerInfoListCell>(cell))
      rows.push_back(row->nameLabel()->text() + " " + row->countLabel()->text());
  return rows;
}

// Alice sees the flowers sent to her and by her, each row naming the other side (the seed: bob
// sent her 3, carol 1, she sent bob 2), newest first on the first tab.
TEST_F(KQPCampusLife, AlicesFlowerListsAreHerOwnNamedByTheOtherSide) {
  ASSERT_TRUE(tapText("我"));
  ASSERT_TRUE(tapText("我的鲜花"));
  std::shared_ptr<SFFlowerManageViewController> manager;
  ASSERT_TRUE(eventually([&] {
    return (manager = std::dynamic_pointer_cast<SFFlowerManageViewController>(
                selectedTab()->topViewController())) != nullptr;
  })) << stack();
  const std::vector<std::string> received = {"Carol 1", "Bob 3"}, sent = {"Bob 2"};
  const auto& toMe = manager->receiveFlowerNewestController();
  ASSERT_TRUE(toMe);
  EXPECT_TRUE(eventually([&] { return flowerRows(*toMe) == received; })) << ui->describe();
  ASSERT_TRUE(tapText("我送谁花"));
  EXPECT_TRUE(eventually([&] {
    const auto& byMe = manager->sendFlowerNewestController();
    return byMe && flowerRows(*byMe) == sent;
  })) << ui->describe();
}

// "我的活动" lists alice's activities; it, the member list and the photo list start their first
// row below the status and navigation bars (64 points).
TEST_F(KQPCampusLife, TheActivityListsLoadAndStartBelowTheBars) {
  ASSERT_TRUE(tapText("应用"));
  openOverSelectedTab(*ui, "cmp://rar.od.irodov.activity/actMyList?uid=1001");
  ASSERT_TRUE(eventually([&] { return shows("Campus tree planting") && shows("Winter reading week"); }))
      << ui->describe();
  EXPECT_FALSE(shows("New Year concert")) << "an activity alice is not in";
  struct Case {
    const char* tap;     // on the detail page of activity 1
    const char* screen;  // what it opens
  };
  const Case cases[] = {{nullptr, "MyActivityViewController"},
                        {"参与成员", "ActivityMemberListViewController"},
                        {"活动照片", "ActivityPhotoListViewController"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    if (c.tap) {
      openOverSelectedTab(*ui, "cmp://rar.od.irodov.activity/actDetail?actId=1");
      ASSERT_TRUE(tapOver(c.tap));
    }
    ASSERT_TRUE(eventually([&] { return stackHas(c.screen) && firstRowTop(delegate->window()); })) << stack();
    const auto top = selectedTab()->topViewController()->view();
    EXPECT_TRUE(eventually([&] { return firstRowTop(top).value_or(0) >= 64; }))
        << "the first row starts at " << firstRowTop(top).value_or(-1) << "\n"
        << ui->describe();
  }
}

// The detail page shows the activity's own page (its name, time, place and description) in
// place of an empty block, and "暂无评论" where a tap reaches it, above the bottom bar.
TEST_F(KQPCampusLife, TheActivityDetailShowsItsPageAndItsEmptyCommentsAboveTheBar) {
  ASSERT_TRUE(tapText("应用"));
  openOverSelectedTab(*ui, "cmp://rar.od.irodov.activity/actDetail?actId=3");
  EXPECT_TRUE(eventually([&] {
    const auto text = ui->describe();
    return text.find("\"Campus tree planting") != std::string::npos &&
           text.find("Planting young trees along the east path") != std::string::npos;
  })) << ui->describe();
  EXPECT_TRUE(eventually([&] { return !placesOf(delegate->window(), "暂无评论").empty(); }))
      << ui->describe();
}

// A friend's page offers his posts, his album and a gift for him; his album's first row lies
// below the bars.
TEST_F(KQPCampusLife, AFriendsPageOffersHisPostsHisAlbumAndAGift) {
  openOverSelectedTab(*ui, "cmp://rar.od.irodov.me/me_HomePage?uid=1002");
  ASSERT_TRUE(eventually([&] {
    return shows("Bob") && shows("TA的微博") && shows("TA的相册") && shows("送TA礼物");
  })) << ui->describe();
  ASSERT_TRUE(tapText("TA的相册"));
  ASSERT_TRUE(eventually([&] {
    return stackHas("PEAPeopleAlbumController") && firstRowTop(delegate->window());
  })) << stack();
  EXPECT_GE(firstRowTop(selectedTab()->topViewController()->view()).value_or(0), 64) << ui->describe();
}

// A stranger's page (one found by his code) offers a message to him: 发消息 opens the chat with
// him.
TEST_F(KQPCampusLife, AStrangersPageOffersAMessageToHim) {
  openOverSelectedTab(*ui, "cmp://rar.od.irodov.me/me_HomePage?uid=1006");
  ASSERT_TRUE(eventually([&] { return shows("Frank") && shows("发消息"); })) << ui->describe();
  ASSERT_TRUE(tapText("发消息"));
  EXPECT_TRUE(eventually([&] { return top<MessageViewController>() != nullptr && shows("Frank"); }))
      << stack() << "\n"
      << ui->describe();
}

// Pages opened by address show what they are for below the bars: the flower tasks' people and
// the winners' list, which, opened for no lottery in particular, lists the winners of every one.
TEST_F(KQPCampusLife, PagesOpenedByAddressShowTheirRowsBelowTheBars) {
  struct Case {
    const char* address;
    const char* shown;
  };
  const Case cases[] = {{"cmp://rar.od.irodov.flower/sendFlowerTask", "Bob"},
                        {"cmp://rar.od.irodov.lottery/lotteryRecord", "School badge"}};
  ASSERT_TRUE(tapText("应用"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    openOverSelectedTab(*ui, c.address);
    EXPECT_TRUE(eventually([&] { return shows(c.shown) && firstRowTop(delegate->window()); }))
        << ui->describe();
    EXPECT_FALSE(shows("该抽奖不存在"));
    EXPECT_GE(firstRowTop(selectedTab()->topViewController()->view()).value_or(0), 64) << ui->describe();
  }
}

// The square's post cards: a post without a place shows no pin, one with a place shows it inside
// the card; each action of the row shows its icon with its count or, without one, its name.
TEST_F(KQPCampusLife, TheSquaresCardsShowTheirPinsInsideAndTheirActionsByIconAndName) {
  ASSERT_TRUE(tapText("广场"));
  std::vector<std::shared_ptr<MicroblogBaseWeiboCell>> cards;
  const auto collect = [&] {
    cards.clear();
    std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
      if (view->isHidden()) return;
      if (const auto card = std::dynamic_pointer_cast<MicroblogBaseWeiboCell>(view)) cards.push_back(card);
      for (const auto& child : view->subviews())
        walk(child);
    };
    walk(delegate->window());
    return cards.size() >= 2;
  };
  ASSERT_TRUE(eventually(collect)) << ui->describe();
  for (const auto& card : cards) {
    const auto& pin = card->lbsAddressButton();
    if (pin->currentTitle().empty()) {
      EXPECT_TRUE(pin->isHidden()) << "a pin without a place";
    } else {
      EXPECT_TRUE(card->bounds().contains(pin->convertRectTo(pin->bounds(), card.get())));
    }
    for (const auto& action : {card->bottomView()->forwardButton(), card->bottomView()->commentButton(),
                               card->bottomView()->praiseButton(), card->bottomView()->favoriteButton()}) {
      EXPECT_FALSE(action->currentImage().isEmpty()) << action->currentTitle();
      EXPECT_NE(action->currentTitle(), "0") << "a bare count";
    }
  }
}

// The hot post page opened by itself names itself and offers the way back.
TEST_F(KQPCampusLife, TheHotPostPageOpenedByItselfHasATitleAndABackButton) {
  ASSERT_TRUE(tapText("应用"));
  openOverSelectedTab(*ui, "cmp://rar.od.irodov.forum/forumHotPostPage");
  ASSERT_TRUE(eventually([&] { return stackHas("HotPostViewController") && shows("热门帖子"); }))
      << ui->describe();
  EXPECT_GE(firstRowTop(selectedTab()->topViewController()->view()).value_or(64), 64) << ui->describe();
  const auto header = std::dynamic_pointer_cast<ForumBaseViewController>(selectedTab()->topViewController());
  ASSERT_TRUE(header);
  ASSERT_TRUE(ui->tap(header->navigationHeader()->leftButton())) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] { return !stackHas("HotPostViewController"); })) << stack();
}

// The chevron beside the square's title opens the same menu as the title, and a second tap on it
// closes it again.
TEST_F(KQPCampusLife, TheSquaresTitleChevronOpensAndClosesItsMenu) {
  ASSERT_TRUE(tapText("广场"));
  std::shared_ptr<MicroBlogViewController> square;
  ASSERT_TRUE(eventually([&] {
    return (square =
                std::dynamic_pointer_cast<MicroBlogViewController>(selectedTab()->topViewController())) &&
           square->selectTipView();
  })) << stack();
  EXPECT_FALSE(shows("我的关注"));
  ASSERT_TRUE(ui->tap(square->selectTipView())) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] { return shows("我的关注") && shows("热门"); })) << ui->describe();
  ASSERT_TRUE(ui->tap(square->selectTipView())) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] { return !shows("我的关注"); })) << ui->describe();
}

// The post detail's bottom bar shows only the buttons it lays out: each one on show lies whole
// inside the bar, none spills a title over its top edge from an empty frame.
TEST_F(KQPCampusLife, ThePostDetailsBarShowsOnlyTheButtonsItLaysOut) {
  ASSERT_TRUE(tapText("广场"));
  ASSERT_TRUE(tapText("浏览0次"));
  std::shared_ptr<MicroBlogDetailViewController> detail;
  ASSERT_TRUE(eventually([&] {
    return (detail = std::dynamic_pointer_cast<MicroBlogDetailViewController>(
                selectedTab()->topViewController())) != nullptr &&
           shows("See you at football practice.");
  })) << stack();
  std::shared_ptr<MicroblogDetailBottomView> bar;
  std::function<void(const plat::ViewPtr&)> find = [&](const plat::ViewPtr& view) {
    if (const auto b = std::dynamic_pointer_cast<MicroblogDetailBottomView>(view)) bar = b;
    for (const auto& child : view->subviews())
      find(child);
  };
  find(detail->view());
  ASSERT_TRUE(bar);
  int shown = 0;
  for (const auto& child : bar->subviews()) {
    const auto button = std::dynamic_pointer_cast<plat::Button>(child);
    if (!button || button->isHidden()) continue;
    ++shown;
    EXPECT_FALSE(button->frame().isEmpty()) << "\"" << button->currentTitle() << "\" has no slot";
    EXPECT_TRUE(bar->bounds().contains(button->frame())) << button->currentTitle();
  }
  EXPECT_GE(shown, 2) << ui->describe();
}

// The forum's message box lists each reply to alice's post once, though bob and erin both answered
// the same post: "回复我的帖子" holds two rows, each quoting the post.
TEST_F(KQPCampusLife, TheForumMessageBoxListsEachReplyOnce) {
  ASSERT_TRUE(tapText("应用"));
  openOverSelectedTab(*ui, "cmp://rar.od.irodov.forum/forumMessageBoxPage");
  const auto rows = [&] {
    std::vector<std::string> names;
    std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
      if (view->isHidden()) return;
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(view);
          label && (label->text() == "Bob" || label->text() == "Erin"))
        names.push_back(label->text());
      for (const auto& child : view->subviews())
        walk(child);
    };
    walk(delegate->window());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> once = {"Bob", "Erin"};
  EXPECT_TRUE(eventually([&] { return shows("没有更多了") && rows() == once; })) << ui->describe();
}

// The square's cards as they are on show.
std::vector<std::shared_ptr<MicroblogBaseWeiboCell>> cardsIn(const plat::ViewPtr& root) {
  std::vector<std::shared_ptr<MicroblogBaseWeiboCell>> cards;
  std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
    if (view->isHidden()) return;
    if (const auto card = std::dynamic_pointer_cast<MicroblogBaseWeiboCell>(view); card && card->post())
      cards.push_back(card);
    for (const auto& child : view->subviews())
      walk(child);
  };
  walk(root);
  return cards;
}

// A favourite on the square is kept (no favourites component runs here: the interaction service
// holds it, as it holds the seeded favourite of alice's library post, counted on its card), and
// taken back the same way.
TEST_F(KQPCampusLife, AFavouriteOnTheSquareIsKeptAndCounted) {
  ASSERT_TRUE(tapText("广场"));
  const auto card = [&](const std::string& id) -> std::shared_ptr<MicroblogBaseWeiboCell> {
    for (const auto& c : cardsIn(delegate->window()))
      if (c->post()->microblog.microBlogID == id) return c;
    return nullptr;
  };
  const auto favourite = [&](const std::string& id) {
    const auto c = card(id);
    return c ? c->bottomView()->favoriteButton()->currentTitle() : std::string("no card");
  };
  const auto ids = [&] {
    std::string all;
    for (const auto& c : cardsIn(delegate->window()))
      all += c->post()->microblog.microBlogID + "=" + c->bottomView()->favoriteButton()->currentTitle() + " ";
    return all;
  };
  // Alice's library post lies below the first screen.
  ASSERT_TRUE(eventually([&] { return card("seed-mb-2") != nullptr; })) << ids();
  std::shared_ptr<plat::TableView> table;
  for (auto v = card("seed-mb-2")->superview(); v && !table; v = v->superview())
    table = std::dynamic_pointer_cast<plat::TableView>(v);
  ASSERT_TRUE(table);
  const auto scrollTo = [&](double y) {
    table->setContentOffset({0, y}, false);
    ui->settle();
  };
  for (double y = 0; !card("seed-mb-1") && y < table->contentSize().height; y += table->bounds().height() / 2)
    scrollTo(y);
  EXPECT_TRUE(eventually([&] { return favourite("seed-mb-1") == "1"; })) << ids();
  scrollTo(0);
  ASSERT_TRUE(eventually([&] { return favourite("seed-mb-2") == "收藏"; })) << favourite("seed-mb-2");
  const auto counted = [&](bool favoured) {
    std::optional<CmtIrtObjectCounter> answer;
    CmtIrtServiceManager::currentManager()->counterService()->getObjectCounter(
        "MICROBLOG", "OBJECT", "seed-mb-2", [&](const CmtIrtObjectCounter& c) { answer = c; },
        [&](const plat::Error&) { answer = CmtIrtObjectCounter{}; });
    return eventually([&] { return answer.has_value(); }) && answer->isFavorited == favoured &&
           answer->favorNum == (favoured ? 1u : 0u);
  };
  ASSERT_TRUE(ui->tap(card("seed-mb-2")->bottomView()->favoriteButton())) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] { return counted(true); })) << "the service does not hold the favourite";
  EXPECT_EQ(favourite("seed-mb-2"), "1");
  ASSERT_TRUE(ui->tap(card("seed-mb-2")->bottomView()->favoriteButton())) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] { return counted(false); })) << "the favourite stays in the service";
  EXPECT_EQ(favourite("seed-mb-2"), "收藏");
}

// alice's library post is deleted from her other phone while her square shows its card: the card
// opens a page that says "该微博已不存在", and the card leaves the square.
TEST_F(KQPCampusLife, ACardOfAPostDeletedMeanwhileSaysSoAndLeavesTheSquare) {
  ASSERT_TRUE(tapText("广场"));
  const auto card = [&](const std::string& id) -> std::shared_ptr<MicroblogBaseWeiboCell> {
    for (const auto& c : cardsIn(delegate->window()))
      if (c->post()->microblog.microBlogID == id) return c;
    return nullptr;
  };
  ASSERT_TRUE(eventually([&] { return card("seed-mb-2") != nullptr; })) << ui->describe();
  const auto square = std::dynamic_pointer_cast<MicroBlogViewController>(selectedTab()->topViewController());
  ASSERT_TRUE(square) << stack();
  std::shared_ptr<plat::TableView> table;
  for (auto v = card("seed-mb-2")->superview(); v && !table; v = v->superview())
    table = std::dynamic_pointer_cast<plat::TableView>(v);
  ASSERT_TRUE(table);
  for (double y = 0; !card("seed-mb-1") && y < table->contentSize().height;
       y += table->bounds().height() / 2) {
    table->setContentOffset({0, y}, false);
    ui->settle();
  }
  ASSERT_TRUE(card("seed-mb-1")) << ui->describe();
  // Its card at the top of the list, clear of the tab bar.
  table->setContentOffset({0, card("seed-mb-1")->frame().minY()}, false);
  ui->settle();

  // Deleted elsewhere: the service forgets the post and this copy hears nothing of it.
  std::optional<bool> deleted;
  MicroblogServiceManager::currentManager()->microblogService()->deleteMicroBlog(
      "seed-mb-1", square->orgId(), square->vOrgId(),
      [&](const std::optional<MicroblogInfo>&) { deleted = true; },
      [&](const plat::Error&) { deleted = false; });
  ASSERT_TRUE(eventually([&] { return deleted.has_value(); }));
  ASSERT_TRUE(*deleted);
  ASSERT_TRUE(card("seed-mb-1")) << "the card is stale until it is opened";

  ASSERT_TRUE(ui->tap(card("seed-mb-1")->weiboContentView())) << ui->lastFailure();
  bool said = false, opened = false;
  EXPECT_TRUE(eventually([&] {
    opened = opened || std::dynamic_pointer_cast<MicroBlogDetailViewController>(
                           selectedTab()->topViewController()) != nullptr;
    said = said || shows("该微博已不存在");
    return said && selectedTab()->topViewController() == square;
  })) << ui->describe();
  EXPECT_TRUE(opened);
  EXPECT_FALSE(shows("出错了（MBLOG/MICROBLOG_NOT_FOUND），请稍后再试")) << ui->describe();
  EXPECT_TRUE(eventually([&] { return !card("seed-mb-1"); })) << "the card stays on the square";
  table->setContentOffset({0, 0}, false);
  ui->settle();
  EXPECT_TRUE(eventually([&] { return card("seed-mb-2") != nullptr; })) << "another card went too";
}

// The image view or button below `root` showing the picture named `name`.
plat::ViewPtr pictureNamed(const plat::ViewPtr& root, const std::string& name) {
  if (root->isHidden()) return nullptr;
  if (const auto image = std::dynamic_pointer_cast<plat::ImageView>(root);
      image && image->image().name() == name)
    return root;
  if (const auto button = std::dynamic_pointer_cast<plat::Button>(root);
      button && button->imageForState(plat::kStateNormal).name() == name)
    return root;
  for (const auto& child : root->subviews())
    if (auto found = pictureNamed(child, name)) return found;
  return nullptr;
}

// The picture options below `root`, as they are on show.
std::vector<std::shared_ptr<MicroBlogVoteDetailImageOptionCell>> pictureOptionsIn(const plat::ViewPtr& root) {
  std::vector<std::shared_ptr<MicroBlogVoteDetailImageOptionCell>> found;
  std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
    if (view->isHidden()) return;
    if (const auto option = std::dynamic_pointer_cast<MicroBlogVoteDetailImageOptionCell>(view))
      found.push_back(option);
    for (const auto& child : view->subviews())
      walk(child);
  };
  walk(root);
  return found;
}

// The mean red, green and blue of a picture.
std::array<double, 3> meanColour(const plat::Image& picture) {
  std::array<double, 3> sum{};
  const int w = picture.pixelWidth(), h = picture.pixelHeight();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c)
        sum[static_cast<std::size_t>(c)] += picture.pixelAt(x, y)[c];
  for (auto& s : sum)
    s /= std::max(1, w * h);
  return sum;
}

// alice makes a picture vote on the square from two photos of 640 x 480, each named. On her card and
// on the vote page each option shows its own photo filling the option's picture frame, and its
// name whole under it.
TEST_F(KQPCampusLife, APictureVotesOptionsShowTheirPhotosAndTheirNames) {
  ASSERT_TRUE(tapText("广场"));
  ASSERT_TRUE(eventually(
      [&] { return pictureNamed(delegate->window(), "general_top_icon_Publish_normal") != nullptr; }));
  ASSERT_TRUE(ui->tap(pictureNamed(delegate->window(), "general_top_icon_Publish_normal")))
      << ui->lastFailure();
  std::shared_ptr<MicroBlogEditViewController> editor;
  ASSERT_TRUE(eventually([&] {
    return (editor = std::dynamic_pointer_cast<MicroBlogEditViewController>(
                selectedTab()->topViewController())) != nullptr;
  })) << stack();
  ASSERT_TRUE(ui->type(editor->inputAreaView(), "Which colour for the class flag?")) << ui->lastFailure();
  ASSERT_TRUE(ui->tap(pictureNamed(editor->view(), "general_input_bottom_more_normal.png")))
      << ui->lastFailure();
  ASSERT_TRUE(tapText("投票"));
  std::shared_ptr<MicroBlogStartVoteViewController> vote;
  ASSERT_TRUE(eventually([&] {
    return (vote = std::dynamic_pointer_cast<MicroBlogStartVoteViewController>(
                selectedTab()->topViewController())) != nullptr;
  })) << stack();
  ASSERT_TRUE(ui->type(vote->titleRow()->textFeild(), "The class flag")) << ui->lastFailure();
  ASSERT_TRUE(ui->tap(vote->itemTypeRow()->switchButtonTwo())) << ui->lastFailure();

  // Each option's photo, picked from the camera roll.
  const std::vector<std::pair<std::string, plat::Color>> options = {{"Red", plat::Color(0.9, 0.1, 0.1)},
                                                                    {"Blue", plat::Color(0.1, 0.2, 0.9)}};
  const auto folder = std::filesystem::path(::testing::TempDir()) / "campus-picture-vote";
  std::filesystem::create_directories(folder);
  for (std::size_t i = 0; i < options.size(); ++i) {
    const auto& [name, colour] = options[i];
    const auto path = folder / (name + ".png");
    plat::Data pixels;
    for (int p = 0; p < 640 * 480; ++p)
      for (const double c : {colour.red(), colour.green(), colour.blue(), 1.0})
        pixels.push_back(static_cast<std::uint8_t>(c * 255));
    const plat::Data png = plat::Image::fromPixels(640, 480, std::move(pixels)).encodePNG();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const auto row = vote->optionView()->rows().at(i);
    ASSERT_TRUE(ui->tap(row->imageButton())) << ui->lastFailure();
    std::shared_ptr<QYVImagePickerController> picker;
    ASSERT_TRUE(eventually([&] {
      return (picker = std::dynamic_pointer_cast<QYVImagePickerController>(
                  selectedTab()->topViewController())) != nullptr;
    })) << stack();
    QYVAssetList picked = {
        std::make_shared<plat::Asset>(plat::AssetType::Photo, "assets-library://" + name, path.string())};
    row->didSelectAssets(picker.get(), picked, false);
    ASSERT_TRUE(eventually([&] { return selectedTab()->topViewController() == vote; })) << stack();
    ASSERT_TRUE(ui->type(row->textFeild(), name)) << ui->lastFailure();
  }
  ASSERT_TRUE(ui->tap(vote->rightBarButtonItem())) << ui->lastFailure();
  ASSERT_TRUE(eventually([&] { return selectedTab()->topViewController() == editor; })) << stack();
  ASSERT_TRUE(ui->tap(editor->navigationItem().rightBarButtonItem())) << ui->lastFailure();

  // Each option as a person sees it: its photo's colour over its picture frame, its name whole.
  const auto shownAsPicked = [&](const plat::ViewPtr& root, std::string& why) {
    const auto shown = pictureOptionsIn(root);
    if (shown.size() != options.size()) {
      why = std::to_string(shown.size()) + " picture options";
      return false;
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const auto& option = *shown[i];
      const auto& [name, colour] = options[i];
      const auto& label = *option.optionTitleLabel();
      std::string words;
      bool cut = false;
      for (const auto& line : label.displayedLines()) {
        words += line.text;
        cut = cut || line.truncated;
      }
      if (words != name || cut) {
        why = "option " + std::to_string(i) + " reads \"" + words + "\"";
        return false;
      }
      const auto& picture = *option.optionImageView();
      const auto frame = picture.frame();
      const auto bounds = option.bounds();
      if (frame.size.width < bounds.size.width - 6.5 || frame.size.height < bounds.size.height - 6.5 ||
          !bounds.contains(frame)) {
        why = "option " + std::to_string(i) + "'s picture frame is off its option";
        return false;
      }
      const auto image = picture.image();
      const auto mean = meanColour(image);
      const double want[3] = {colour.red() * 255, colour.green() * 255, colour.blue() * 255};
      for (int c = 0; c < 3; ++c)
        if (image.isEmpty() || std::abs(mean[static_cast<std::size_t>(c)] - want[c]) > 20) {
          why = "option " + std::to_string(i) + " shows no photo of its own";
          return false;
        }
    }
    // As drawn: each photo's colour over the upper middle of its frame, each name's letters
    // inked, nothing laid over either.
    const auto window = delegate->window();
    const plat::Image drawn = plat::ScreenRenderer::render(*window, 1);
    const plat::Image unnamed =
        plat::ScreenRenderer::render(*window, 1, plat::ScreenRenderer::LabelTexts::LeftOut);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const auto& option = *shown[i];
      const auto& colour = options[i].second;
      const auto frame = option.optionImageView()->convertRectTo(option.optionImageView()->bounds(), nullptr);
      std::array<double, 3> sum{};
      int n = 0;
      for (int y = static_cast<int>(frame.minY() + frame.height() * 0.15);
           y < static_cast<int>(frame.minY() + frame.height() * 0.45); ++y)
        for (int x = static_cast<int>(frame.minX() + frame.width() * 0.3);
             x < static_cast<int>(frame.minX() + frame.width() * 0.7); ++x, ++n)
          for (int c = 0; c < 3; ++c)
            sum[static_cast<std::size_t>(c)] += drawn.pixelAt(x, y)[c];
      const double want[3] = {colour.red() * 255, colour.green() * 255, colour.blue() * 255};
      for (int c = 0; c < 3; ++c)
        if (n == 0 || std::abs(sum[static_cast<std::size_t>(c)] / n - want[c]) > 45) {
          why = "option " + std::to_string(i) + "'s photo is not what is drawn over its frame";
          return false;
        }
      const auto label =
          option.optionTitleLabel()->convertRectTo(option.optionTitleLabel()->bounds(), nullptr);
      std::size_t inked = 0;
      for (int y = static_cast<int>(label.minY()); y < static_cast<int>(label.maxY()); ++y)
        for (int x = static_cast<int>(label.minX()); x < static_cast<int>(label.maxX()); ++x) {
          const auto a = drawn.pixelAt(x, y), b = unnamed.pixelAt(x, y);
          if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 96) ++inked;
        }
      if (inked < 10) {
        why = "option " + std::to_string(i) + "'s name is not drawn where it reads";
        return false;
      }
    }
    return true;
  };
  std::string why;
  ASSERT_TRUE(eventually([&] {
    return selectedTab()->topViewController() != editor && shownAsPicked(delegate->window(), why);
  })) << why
      << "\n"
      << ui->describe();

  // The vote page.
  const auto icon = pictureNamed(delegate->window(), "social_weibo_icon_vote.png");
  ASSERT_TRUE(icon) << ui->describe();
  // The card's vote mark, tapped where a person sees it.
  const auto at = icon->convertRectTo(icon->bounds(), nullptr).center();
  const auto target = delegate->window()->hitTest(at);
  ASSERT_TRUE(target && ui->press(target, target->convertPointFrom(at, nullptr))) << ui->lastFailure();
  ui->lift();
  ASSERT_TRUE(eventually([&] { return stackHas("MicroBlogVoteDetailViewController"); })) << stack();
  EXPECT_TRUE(eventually([&] { return shows("The class flag") && shownAsPicked(delegate->window(), why); }))
      << why << "\n"
      << ui->describe();
}

// The top on screen of the view showing exactly the text, none when nothing does.
std::optional<double> topOf(const plat::ViewPtr& root, const std::string& text) {
  std::optional<double> top;
  std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
    if (view->isHidden() || view->alpha() < 0.05) return;
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(view); label && label->text() == text)
      top = view->convertRectTo(view->bounds(), nullptr).minY();
    for (const auto& child : view->subviews())
      walk(child);
  };
  walk(root);
  return top;
}

// The activities' title menu hangs below the status and navigation bars, where a tap on its one
// item opens alice's activities; the lucky draw's winners' band starts below the status bar.
TEST_F(KQPCampusLife, TheActivitiesMenuAndTheWinnersBandStayClearOfTheStatusBar) {
  ASSERT_TRUE(tapText("应用"));
  openOverSelectedTab(*ui, "cmp://rar.od.irodov.activity/actList");
  std::shared_ptr<ActivityListViewController> list;
  ASSERT_TRUE(eventually([&] {
    return (list =
                std::dynamic_pointer_cast<ActivityListViewController>(selectedTab()->topViewController())) &&
           list->titleButton();
  })) << stack();
  ASSERT_TRUE(ui->tap(list->titleButton())) << ui->lastFailure();
  ASSERT_TRUE(eventually([&] { return topOf(delegate->window(), "我的活动").has_value(); }))
      << ui->describe();
  EXPECT_GE(*topOf(delegate->window(), "我的活动"), 64) << ui->describe();
  ASSERT_TRUE(tapText("我的活动"));
  EXPECT_TRUE(eventually([&] { return stackHas("MyActivityViewController"); })) << stack();

  openOverSelectedTab(*ui, "cmp://rar.od.irodov.lottery/main");
  std::shared_ptr<LotteryViewController> draw;
  ASSERT_TRUE(eventually([&] {
    return (draw = std::dynamic_pointer_cast<LotteryViewController>(selectedTab()->topViewController())) &&
           draw->marqueeViewController();
  })) << stack();
  const auto band = draw->marqueeViewController()->view();
  EXPECT_GE(band->convertRectTo(band->bounds(), nullptr).minY(), 20) << ui->describe();
}

// Reading the message box's lists clears their unread counts for good: the service, asked again
// as the square's poll asks it, gives none back, so the badge stays at what is still unread.
TEST_F(KQPCampusLife, WhatTheMessageBoxShowedStaysRead) {
  const auto box = MicroblogMessageBoxService::instance();
  ASSERT_TRUE(tapText("广场"));
  ASSERT_TRUE(eventually([&] { return box->getUnreadTotalNum() == 6; })) << box->getUnreadTotalNum();
  openOverSelectedTab(*ui, "cmp://rar.od.irodov.weibo/weiboMessageBoxPage");
  std::shared_ptr<MicroblogMessageBoxViewController> page;
  ASSERT_TRUE(eventually([&] {
    return (page = std::dynamic_pointer_cast<MicroblogMessageBoxViewController>(
                selectedTab()->topViewController())) != nullptr;
  })) << stack();
  ASSERT_TRUE(eventually(nothingInFlight));
  for (const auto& tab : {page->atMyReplyBtn(), page->commentMyBtn(), page->praiseMyBtn()}) {
    ASSERT_TRUE(ui->tap(tab)) << ui->lastFailure();
    ASSERT_TRUE(eventually(nothingInFlight));
  }
  EXPECT_EQ(box->getUnreadTotalNum(), 0u);
  box->getUnreadCountFromNet();
  ASSERT_TRUE(eventually(nothingInFlight));
  EXPECT_EQ(box->getUnreadTotalNum(), 0u)
      << "mentions " << box->getUnreadMentionMicroblogNum() << " / " << box->getUnreadMentionCommentNum()
      << ", comments " << box->getUnreadCommentNum() << ", praises " << box->getUnreadPraiseNum();
}

// The backpack's items are used where their use address leads: the lottery draw opens the draw,
// the flower opens the flower tasks; the me page's gifts open the gift box.
TEST_F(KQPCampusLife, TheBackpacksItemsAndTheGiftsRowOpenWhereTheyLead) {
  struct Case {
    const char* item;
    const char* screen;
  };
  for (const Case& c :
       {Case{"Lottery draw", "LotteryViewController"}, Case{"Flower", "SFSendFlowerTaskViewController"}}) {
    SCOPED_TRACE(c.item);
    openOverSelectedTab(*ui, "cmp://rar.od.irodov.backpack/backpackMain");
    ASSERT_TRUE(tapText(c.item));
    ASSERT_TRUE(eventually([&] { return stackHas("BPItemDetailViewController"); })) << stack();
    ASSERT_TRUE(tapText("使用"));
    EXPECT_TRUE(eventually([&] { return stackHas(c.screen); })) << stack();
  }
  selectedTab()->popToRootViewController(false);
  ui->settle();
  ASSERT_TRUE(tapText("我"));
  ASSERT_TRUE(tapText("礼物盒"));
  std::shared_ptr<BackpackViewController> main;
  ASSERT_TRUE(eventually([&] {
    return (main = std::dynamic_pointer_cast<BackpackViewController>(selectedTab()->topViewController())) &&
           main->giftBoxController();
  })) << stack();
  EXPECT_EQ(main->segmentedControl()->selectIndex(), 1);
  EXPECT_EQ(main->mainScrollView()->contentOffset().x, main->view()->bounds().width());
}

// One time for an activity on every screen, in the device's zone: the list and the detail's page
// give Winter reading week's start (09:00 at +08:00) as 01:00 on a device kept in UTC.
TEST_F(KQPCampusLife, AnActivitysTimeIsTheSameInTheListAndTheDetail) {
  const auto before = plat::Device::current();
  auto utc = before;
  utc.timeZone = "UTC";
  plat::Device::set(utc);
  struct Restore {
    plat::DeviceFacts facts;
    ~Restore() { plat::Device::set(facts); }
  } restore{before};
  ASSERT_TRUE(tapText("应用"));
  openOverSelectedTab(*ui, "cmp://rar.od.irodov.activity/actList");
  const auto showsPart = [&](const std::string& part) {
    return ui->describe().find(part) != std::string::npos;
  };
  EXPECT_TRUE(eventually([&] { return showsPart("2027/01/10 01:00"); })) << ui->describe();
  openOverSelectedTab(*ui, "cmp://rar.od.irodov.activity/actDetail?actId=1");
  EXPECT_TRUE(eventually([&] { return showsPart("2027-01-10 01:00"); })) << ui->describe();
  EXPECT_FALSE(showsPart("2027-01-10 09:00"));
}

// The Chess club's sign-up form can be filled and sent: its class field takes what alice types,
// and "Sign up" sends the application and leaves the form; the detail no longer offers 我要报名.
TEST_F(KQPCampusLife, TheChessClubsSignUpFormCanBeFilledAndSent) {
  ASSERT_TRUE(tapText("应用"));
  openOverSelectedTab(*ui, "cmp://rar.od.irodov.activity/actDetail?actId=4");
  ASSERT_TRUE(tapText("我要报名"));
  ASSERT_TRUE(eventually([&] {
    return stackHas("ApplyFormViewController") &&
           ui->describe().find("Chess club sign-up") != std::string::npos;
  })) << stack()
      << ui->describe();
  std::shared_ptr<plat::TextInput> input;
  ASSERT_TRUE(eventually([&] { return (input = firstInput(delegate->window())) != nullptr; }))
      << ui->describe();
  ASSERT_TRUE(ui->type(input, "2")) << ui->lastFailure();
  ASSERT_TRUE(tapText("Sign up"));
  EXPECT_TRUE(eventually([&] { return !stackHas("ApplyFormViewController"); })) << stack() << ui->describe();
  EXPECT_TRUE(eventually([&] { return !shows("我要报名"); })) << ui->describe();
}

}  // namespace

namespace {

// What a card shows of its vote (its box: the options and the vote button, or the results) and
// of its author's face, as a person reads them.
struct CardLook {
  std::string vote;  // "none", "box" or "results"
  std::optional<plat::Image> face;
};

CardLook lookOf(const std::shared_ptr<MicroblogBaseWeiboCell>& card) {
  CardLook look{"none", std::nullopt};
  std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
    if (view->isHidden()) return;
    if (const auto vote = std::dynamic_pointer_cast<MicroblogVoteView>(view)) {
      if (vote->optionView() && !vote->optionView()->view()->isHidden())
        look.vote = vote->voteButton() && !vote->voteButton()->isHidden() ? "box" : "results";
    }
    if (const auto avatar = std::dynamic_pointer_cast<UCECircleAvatarView>(view); avatar && !look.face)
      look.face = avatar->image();
    for (const auto& child : view->subviews())
      walk(child);
  };
  walk(card);
  return look;
}

bool samePicture(const std::optional<plat::Image>& a, const std::optional<plat::Image>& b) {
  if (!a || !b || a->isEmpty() || b->isEmpty()) return false;
  if (a->pixelWidth() != b->pixelWidth() || a->pixelHeight() != b->pixelHeight()) return false;
  for (const auto& [x, y] : {std::pair{0.5, 0.5}, std::pair{0.3, 0.4}, std::pair{0.7, 0.6}}) {
    const int px = static_cast<int>(a->pixelWidth() * x), py = static_cast<int>(a->pixelHeight() * y);
    if (a->pixelAt(px, py) != b->pixelAt(px, py)) return false;
  }
  return true;
}

}  // namespace

// alice sees the square online, the app ends, and it starts again with the network off: 广场
// shows the list she last saw with carol's vote card as it was (its vote box) and carol's face,
// not a card without its box beside the default face.
TEST_F(KQPCampusLife, AfterARestartOfflineTheSquaresVoteCardAndFacesAreTheLastShown) {
  const auto card = [&](const std::string& text) -> std::shared_ptr<MicroblogBaseWeiboCell> {
    for (const auto& c : cardsIn(delegate->window()))
      if (c->post()->microblog.content.find(text) != std::string::npos) return c;
    return nullptr;
  };
  const std::string trip = "Where should Class 1B go on the spring trip?";
  const std::optional<plat::Image> placeholder = mb_detail::image(MicroblogPersonInfoView::kLoadingAvatar);
  ASSERT_FALSE(placeholder->isEmpty());
  ASSERT_TRUE(tapText("广场"));
  CardLook online;
  ASSERT_TRUE(eventually([&] {
    const auto c = card(trip);
    if (!c) return false;
    online = lookOf(c);
    return online.vote != "none" && online.face && !samePicture(online.face, placeholder);
  })) << (card(trip) ? "the card shows " + online.vote + (online.face ? " and a face" : " and no face")
                     : std::string("no card"))
      << "\n"
      << ui->describe();
  ASSERT_TRUE(waitFor(nothingInFlight));

  endTheProcess();
  beginTheProcess();
  plat::NetworkPolicy::setNetworkOff(true);
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  delegate = std::make_shared<AppDelegate>();
  ASSERT_NO_FATAL_FAILURE(launchAsMainDoes());
  ASSERT_TRUE(UCManager::isAuthenticated());
  KQPAppStartup::showMainPage();
  ui.emplace(delegate->window());
  ui->settle();
  ASSERT_TRUE(tapText("广场"));
  CardLook offline;
  const bool same = eventually([&] {
    const auto c = card(trip);
    if (!c) return false;
    offline = lookOf(c);
    return offline.vote == online.vote && samePicture(offline.face, online.face);
  });
  plat::NetworkPolicy::setNetworkOff(false);
  EXPECT_TRUE(same) << "the vote card shows " << offline.vote << " (was " << online.vote << "), "
                    << (samePicture(offline.face, placeholder) ? "the default face" : "a face") << "\n"
                    << ui->describe();
}
