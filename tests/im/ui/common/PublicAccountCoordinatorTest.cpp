// The public-account coordinator: the stacks it leaves when it opens an account's chat (limited
// to one or not) and when it closes a detail page after an unsubscription, the detail page it
// builds (the subscribed copy), its log lines, and the shared search bar and colour image.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CommonTestSupport.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/ui/common/PublicAccountCommonViewBuilder.h"
#include "im/ui/common/PublicAccountCoordinatingController.h"
#include "im/ui/common/PublicAccountDetailPage.h"
#include "im/ui/common/PublicAccountInfoAdapter.h"
#include "im/ui/common/PublicAccountScreens.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "support/LogCapture.h"
#include "support/ShippedTexts.h"

namespace {

using Coordinator = PublicAccountCoordinatingController;

// What a stack looks like: "list", "chat:<conversation>", "detail:<conversation>", "add".
std::string describe(const plat::ViewControllerPtr& page) {
  // A chat is recognised first, then a detail page through the interface it also implements, which
  // is why the cast goes sideways from the view controller. A detail without info or conversation
  // id reads "detail:"; any other page gives its title, or its class name if the title is empty.
  if (Coordinator::isChatPage(page)) return "chat:" + Coordinator::conversationOfChatPage(page);
  if (const auto detail = std::dynamic_pointer_cast<PublicAccountDetailPage>(page)) {
    const auto info = detail->publicAccountInfo();
    return "detail:" + (info ? info->conversationId().value_or("") : "");
  }
  return page->title().empty() ? page->className() : page->title();
}

class CoordinatorTest : public CommonUITest {
 protected:
  Coordinator& coordinator = Coordinator::sharedInstance();

  // The reverse of describe. "chat:" has 5 characters, so the rest is the conversation id. For
  // "detail:a7" the 7 characters of the prefix and the letter are skipped, and the remaining "7"
  // makes the account whose conversation id is again "a7"; what follows the letter must therefore
  // be a number. Anything else becomes a plain page with that title.
  plat::ViewControllerPtr page(const std::string& target) {
    if (target.starts_with("chat:"))
      return IMScreens::shared().messageViewController(std::make_shared<IMSConversation>(target.substr(5)),
                                                       plat::Value());
    if (target.starts_with("detail:"))
      return coordinator.createPublicAccountDetailViewControllerWithOfficialAccount(
          officialAccount(std::stoull(target.substr(8))));
    auto plain = std::make_shared<plat::ViewController>();
    plain->setTitle(target);
    return plain;
  }
  // Needs at least one target, because the first page is what the navigation is shown with. The
  // loop takes that same page over instead of building it twice, then the whole stack is set
  // without animation and any transition still running is finished.
  std::shared_ptr<plat::NavigationController> stack(const std::vector<std::string>& targets) {
    auto navc = ui.showInNavigation(page(targets.front()));
    std::vector<plat::ViewControllerPtr> pages;
    for (const auto& target : targets)
      pages.push_back(pages.empty() ? navc->viewControllers().front() : page(target));
    navc->setViewControllers(pages, false);
    ui.runAnimations();
    return navc;
  }
  // Finishes running transitions first, as a push or pop may not have settled when the coordinator
  // returns.
  std::vector<std::string> described(const plat::NavigationController& navc) {
    ui.runAnimations();
    std::vector<std::string> targets;
    for (const auto& p : navc.viewControllers())
      targets.push_back(describe(p));
    return targets;
  }
};

TEST_F(CoordinatorTest, OpeningAnAccountsChatLeavesTheseStacks) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::string conversation;
    bool limitedToOne;
    std::vector<std::string> after;
  };
  // When limited to one, an existing chat of the same conversation is returned to and everything
  // above it goes: with chats of a7 at positions 1 and 3, the one at 1 is kept and two pages
  // remain. If there is none, a new chat is pushed even if another conversation's chat is in the
  // stack.
  const std::vector<Case> cases = {
      {"back to the account's own chat", {"list", "chat:a7", "detail:a7"}, "a7", true, {"list", "chat:a7"}},
      {"another conversation's chat is not taken",
       {"list", "chat:p2", "detail:a7"},
       "a7",
       true,
       {"list", "chat:p2", "detail:a7", "chat:a7"}},
      {"the chat nearest the root wins",
       {"list", "chat:a7", "detail:a7", "chat:a7"},
       "a7",
       true,
       {"list", "chat:a7"}},
      {"not limited pushes another", {"list", "chat:a7"}, "a7", false, {"list", "chat:a7", "chat:a7"}},
      {"not limited with no chat", {"list"}, "a9", false, {"list", "chat:a9"}},
  };
  for (const auto& c : cases) {
    const auto navc = stack(c.before);
    coordinator.openPublicAccountConversationViewControllerWithConversationId(c.conversation, c.limitedToOne,
                                                                              navc);
    EXPECT_EQ(described(*navc), c.after) << c.name;
    // A newly pushed chat must hide the tab bar. The check is waived where the stack got shorter
    // or stayed the same, because the page on top was then built by the fixture and not pushed by
    // the coordinator.
    EXPECT_TRUE(navc->topViewController()->hidesBottomBarWhenPushed() || c.after.size() < c.before.size() ||
                c.after == c.before)
        << c.name;
  }
}

TEST_F(CoordinatorTest, AChatOfAnUnknownConversationPushesNothingAndLogsOnce) {
  LogCapture logs;
  const auto navc = stack({"list"});
  // The fake gives no conversation for this id, so there is nothing to build a chat from.
  coordinator.openPublicAccountConversationViewControllerWithConversationId("unknown", false, navc);
  // The second way to the same result: info made without an account leads to no chat either, this
  // time with the limit on.
  coordinator.openPublicAccountConversationViewControllerWithPulbicAccount(
      PublicAccountInfoAdapter::initWithOfficialAccount(std::nullopt), true, navc);
  EXPECT_EQ(described(*navc), std::vector<std::string>{"list"});
  std::size_t lines = 0;
  for (const auto& line : logs.lines())
    if (line.message == Coordinator::kNoChatPageLog) ++lines;
  // One line for each of the two attempts, so neither fails silently and neither logs twice.
  EXPECT_EQ(lines, 2u);
}

// An account the device holds no agent record of cannot have its chat laid out until the agent
// service answered: nothing is pushed at once, and when no record can be had (here nobody is
// signed in to ask) the person reads why on the page.
TEST_F(CoordinatorTest, AnAccountsChatWithoutItsAgentRecordSaysWhyItDidNotOpen) {
  // Puts the shipped texts into this test's resources, so that the message can be compared with
  // the words a person would read.
  campus::test::copyShippedTexts(resources);
  // Gives the conversation a partner, which the fake leaves out for conversations in the other
  // tests here.
  sdk->contacts["a9"] = "281474976730009";
  const auto navc = stack({"list"});
  coordinator.openPublicAccountConversationViewControllerWithConversationId("a9", false, navc);
  // The refusal does not come within the call, so pending work has to finish before the page is
  // inspected.
  ui.settle();
  EXPECT_EQ(described(*navc), std::vector<std::string>{"list"});
  std::vector<std::string> shown;
  // A message may sit in either label, so the details are read when the main label is empty.
  // Hidden ones are skipped, and exactly one must be left on show.
  for (const auto& hud : plat::ProgressHUD::allHUDsForView(navc->view()))
    if (hud->isShown())
      shown.push_back(hud->labelText().empty() ? hud->detailsLabelText() : hud->labelText());
  ASSERT_EQ(shown.size(), 1u);
  // Either reason is accepted, in Chinese or English, so the test depends neither on the language
  // nor on which of the two failures is reported.
  EXPECT_THAT(shown[0], ::testing::AnyOf("请求失败，请稍后重试", "The request failed. Try again later",
                                         "网络未连接", "The network is not connected"));
}

TEST_F(CoordinatorTest, ClosingAfterAnUnsubscriptionLeavesTheseStacks) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  // The detail page goes together with everything above it, and so does the chat directly below if
  // it belongs to the same account. From list, chat p2, chat a7 and detail a7, the last two go and
  // the chat of p2 ends up on top; directly below the detail, a chat of p2 would stay too.
  const std::vector<Case> cases = {
      {"with the account's own chat", {"list", "chat:a7", "detail:a7"}, {"list"}},
      {"opened from a list", {"list", "detail:a7"}, {"list"}},
      {"another conversation's chat stays", {"list", "chat:p2", "detail:a7"}, {"list", "chat:p2"}},
      {"a chat below the detail's own chat stays",
       {"list", "chat:p2", "chat:a7", "detail:a7"},
       {"list", "chat:p2"}},
      {"pages above the detail go too", {"list", "detail:a7", "chat:a7"}, {"list"}},
  };
  for (const auto& c : cases) {
    const auto navc = stack(c.before);
    coordinator.closePublicAccountDetailViewControllerForUnSubscribeWithNavc(navc);
    EXPECT_EQ(described(*navc), c.after) << c.name;
  }

  LogCapture logs;
  // A detail page at the root has no page below to return to, so the stack must stay as it is. A
  // missing navigation controller has to be accepted as well. One matching line from either call
  // satisfies the log check.
  const auto root = stack({"detail:a7"});
  coordinator.closePublicAccountDetailViewControllerForUnSubscribeWithNavc(root);
  coordinator.closePublicAccountDetailViewControllerForUnSubscribeWithNavc(nullptr);
  EXPECT_EQ(described(*root), std::vector<std::string>{"detail:a7"});
  EXPECT_NE(logs.all().find(Coordinator::kCloseNothingLog), std::string::npos);
}

TEST_F(CoordinatorTest, TheDetailPageShowsTheSubscribedCopyAndHidesTheTabBar) {
  // Has the same id as the account passed in below but another name and conversation id, so the
  // checks can tell which of the two copies the page was given.
  auto followed = officialAccount(7, "as followed");
  followed.converId = "a7-local";
  sdk->subscribed = {followed};
  const auto navc = stack({"list"});
  coordinator.openPublicAccountDetailViewControllerWithPublicAccount(
      PublicAccountInfoAdapter::initWithOfficialAccount(officialAccount(7, "as found")), navc);
  // Account 8 is not in the subscribed list, so the page has to keep the info it was opened with.
  coordinator.openPublicAccountDetailViewControllerWithPublicAccount(
      PublicAccountInfoAdapter::initWithOfficialAccount(officialAccount(8, "not followed")), navc);
  ui.runAnimations();
  ASSERT_EQ(navc->viewControllers().size(), 3u);
  const auto first = std::dynamic_pointer_cast<PublicAccountDetailPage>(navc->viewControllers()[1]);
  const auto second = std::dynamic_pointer_cast<PublicAccountDetailPage>(navc->viewControllers()[2]);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->publicAccountInfo()->name(), std::optional<std::string>("as followed"));
  EXPECT_EQ(first->publicAccountInfo()->conversationId(), std::optional<std::string>("a7-local"));
  EXPECT_EQ(second->publicAccountInfo()->name(), std::optional<std::string>("not followed"));
  EXPECT_TRUE(navc->viewControllers()[1]->hidesBottomBarWhenPushed());
  // Detail pages lie at positions 1 and 2; the answer 1 shows that the one nearest the root is
  // reported.
  EXPECT_EQ(coordinator.indexOfViewControllerClassInNavigationPushStack(Coordinator::PageKind::Detail, navc),
            1u);
  EXPECT_EQ(coordinator.indexOfViewControllerClassInNavigationPushStack(Coordinator::PageKind::Chat, navc),
            Coordinator::kNotFound);
  // A missing navigation controller gives the same answer as a stack without such a page, so
  // callers need no check of their own.
  EXPECT_EQ(coordinator.indexOfViewControllerClassInNavigationPushStack(Coordinator::PageKind::Chat, nullptr),
            Coordinator::kNotFound);
}

// A registered page class is what the coordinator builds; subclasses count as detail pages.
class RealDetailPage : public plat::ViewController, public PublicAccountDetailPage {
 public:
  std::string className() const override { return "PublicAccountDetailViewController"; }
  void setPublicAccountInfo(const IPublicAccountInfoPtr& info) override { info_ = info; }
  IPublicAccountInfoPtr publicAccountInfo() const override { return info_; }

 private:
  IPublicAccountInfoPtr info_;
};

TEST_F(CoordinatorTest, PagesAreMadeByTheClassFactory) {
  auto& factory = plat::ClassFactory::shared();
  // Clears an earlier registration of this name first, so that the page built below can only come
  // from the class registered here.
  factory.unregisterClass(PublicAccountDetailPage::kClassName);
  factory.registerClass<RealDetailPage>(PublicAccountDetailPage::kClassName);
  const auto page =
      coordinator.createPublicAccountDetailViewControllerWithOfficialAccount(officialAccount(3));
  // Comes before the assertions because a failed ASSERT leaves the test at once, and the class
  // would then stay registered for later tests. The page already made is not affected.
  factory.unregisterClass(PublicAccountDetailPage::kClassName);
  ASSERT_TRUE(std::dynamic_pointer_cast<RealDetailPage>(page));
  EXPECT_EQ(std::dynamic_pointer_cast<RealDetailPage>(page)->publicAccountInfo()->publicId(),
            std::optional<std::uint64_t>(3));

  const auto navc = stack({"list"});
  coordinator.openPublicAccountAddViewControllerWithNavc(navc);
  ui.runAnimations();
  EXPECT_EQ(navc->topViewController()->className(), Coordinator::kAddPageClass);
  EXPECT_TRUE(navc->topViewController()->hidesBottomBarWhenPushed());
}

TEST_F(CoordinatorTest, TheSearchBarSpansTheScreenAndTheColourImageFillsItsSize) {
  // The bar takes its width from the device facts, so the width has to be set before the bar is
  // built: 320 here, with a height of 44.
  setScreenWidth(320);
  const auto bar = PublicAccountCommonViewBuilder::buildSearchBarWithPlaceHolder("Search accounts");
  EXPECT_EQ(bar->frame(), (plat::Rect{{0, 0}, {320, 44}}));
  EXPECT_EQ(bar->placeholder(), "Search accounts");
  EXPECT_FALSE(bar->isTranslucent());
  EXPECT_FALSE(bar->clipsToBounds());

  const auto image = PublicAccountCommonViewBuilder::imageWithColor(plat::Color(1, 0, 0), {3, 2});
  EXPECT_EQ(image.width(), 3);
  EXPECT_EQ(image.height(), 2);
  EXPECT_EQ(image.scale(), plat::Screen::main().scale());
  // The size is given in points but pixelAt counts pixels. At a scale of 2, the 3 by 2 image has 6
  // by 4 pixels, and (5, 3) is the last one in the bottom right corner, so the colour is shown to
  // reach the far edge.
  EXPECT_EQ(image.pixelAt(5, 3)[0], 255);
}

TEST_F(CoordinatorTest, TheComponentOpensAccountsThroughTheCoordinator) {
  // The fixture fills the shared screen table with placeholders, so the real screens must be
  // installed before one is asked for. The fixture's destructor puts the placeholders back.
  installPublicAccountScreens();
  sdk->subscribed = {officialAccount(21, "followed")};
  const auto page = std::dynamic_pointer_cast<PublicAccountDetailPage>(
      IMScreens::shared().publicAccountDetailViewController(21, "scanned"));
  ASSERT_TRUE(page);
  // The name passed in is only a fallback: account 21 is subscribed and shows its subscribed name,
  // while 22 is not and keeps "scanned".
  EXPECT_EQ(page->publicAccountInfo()->name(), std::optional<std::string>("followed"));
  const auto other = std::dynamic_pointer_cast<PublicAccountDetailPage>(
      IMScreens::shared().publicAccountDetailViewController(22, "scanned"));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->publicAccountInfo()->name(), std::optional<std::string>("scanned"));
}

}  // namespace
