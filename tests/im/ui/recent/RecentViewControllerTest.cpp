#include "im/ui/recent/RecentTestSupport.h"
#include "im/ui/shell/IMPersonChange.h"

#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/NoResultView.h"

namespace {

using Strings = std::vector<std::string>;

class RecentViewControllerTest : public RecentTest {
 protected:
  void SetUp() override {
    RecentTest::SetUp();
    startWith(R"({"namespace": "com.jw.vqj", "name": "uc_component"})", "TestUserCentre");
  }
};

// The user centre's sign-out page: records what was opened.
class UserCentre : public KQPComponentBase {
 public:
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>& uri) override {
    opened.push_back(uri->getPageName().value_or(""));
  }
  static inline Strings opened;
};

TEST_F(RecentViewControllerTest, EntriesShowPinnedFirstThenTheLatestActivity) {
  person(1, 100);
  person(2, 300);
  pin(person(3, 50), 1000);
  pin(person(4, 10), 2000);
  // A draft newer than every message puts an unpinned entry first among the unpinned.
  auto drafted = person(5, 20);
  drafted->setExt(plat::Value::dictionary({{"draft_text", "x"}, {"draft_time", plat::Date{400}}}));
  // A broken pin value counts as no pin, so the order stays well defined.
  auto broken = person(6, 200);
  broken->setExt(plat::Value::dictionary({{"stickTime", std::nan("")}}));
  open();
  EXPECT_EQ(rows(), (Strings{"p4", "p3", "p5", "p2", "p6", "p1"}));
}

TEST_F(RecentViewControllerTest, AddingAConversationMovesItUpUnlessItsMessageIsOlder) {
  person(1, 100);
  auto second = person(2, 200);
  open();
  ASSERT_EQ(rows(), (Strings{"p2", "p1"}));

  // Another object for conversation p1 with an older message than the listed one: no change.
  auto stale = std::make_shared<IMSConversation>("p1");
  stale->setContactURI(uri("1", 1));
  stale->setLatestMessage(text("p1", 1, 50));
  page->addNewRecentConversation(stale);
  EXPECT_EQ(rows(), (Strings{"p2", "p1"}));
  EXPECT_NE(page->recentMessages()[1], stale);

  // An equal time replaces the entry; a newer one also sorts it to the top.
  auto equal = std::make_shared<IMSConversation>("p1");
  equal->setContactURI(uri("1", 1));
  equal->setLatestMessage(text("p1", 1, 100));
  page->addNewRecentConversation(equal);
  EXPECT_EQ(page->recentMessages()[1], equal);
  equal->setLatestMessage(text("p1", 1, 300));
  page->addNewRecentConversation(equal);
  EXPECT_EQ(rows(), (Strings{"p1", "p2"}));

  // Without refresh the entry waits at the top for the caller's sort.
  second->setLatestMessage(text("p2", 2, 10));
  page->addNewRecentConversation(second, false);
  EXPECT_EQ(page->recentMessages().front(), second);
  page->addNewRecentConversation(nullptr);
  EXPECT_EQ(page->recentMessages().size(), 2u);
}

TEST_F(RecentViewControllerTest, TheUnreadTotalSetsTitleTabBadgeAndIconBadge) {
  struct Case {
    std::uint16_t first, second;
    std::string title;
    bool visible;
    std::string message;
  };
  const std::vector<Case> cases = {
      {0, 0, "Chats", false, "0"},
      {90, 9, "Chats(99)", true, "99"},
      {99, 1, "Chats(99+)", true, "100"},
  };
  auto a = person(1, 100);
  auto b = person(2, 200);
  // A muted conversation counts like any other.
  b->setIsMuteNotification(true);
  open();
  for (const auto& c : cases) {
    a->setUnreadMessageAmount(c.first);
    b->setUnreadMessageAmount(c.second);
    page->reloadTable();
    ui->settle();
    EXPECT_EQ(page->title(), c.title);
    const auto badge = lastBadge();
    ASSERT_TRUE(badge);
    EXPECT_EQ(*badge, std::tuple(c.visible, c.message, 0u, std::string("chat_list"))) << c.title;
    EXPECT_EQ(plat::Application::shared().applicationIconBadgeNumber(),
              c.visible ? std::stoll(c.message) : 0);
  }

  // While the connection is not caught up the title stays, the badges still follow.
  recent->status = 4;
  a->setUnreadMessageAmount(3);
  b->setUnreadMessageAmount(0);
  page->reloadTable();
  ui->settle();
  EXPECT_EQ(page->title(), "Chats(99+)");
  EXPECT_EQ(std::get<1>(*lastBadge()), "3");
  EXPECT_EQ(plat::Application::shared().applicationIconBadgeNumber(), 3);
}

TEST_F(RecentViewControllerTest, OpeningTheListMakesEachShownRowOnce) {
  for (std::uint64_t i = 1; i <= 30; ++i)
    person(i, 100 + i);
  open();
  const auto table = page->tableView();
  const auto shown = table->indexPathsForVisibleRows().size();
  ASSERT_GT(shown, 3u);
  // The view's parts and decorators each ask for the rows while it loads; they are made once.
  EXPECT_EQ(table->cellRequests(), shown);
  EXPECT_EQ(rows().front(), "p30");
}

TEST_F(RecentViewControllerTest, AnEmptyListShowsTheEmptyView) {
  open();
  EXPECT_EQ(page->emptyView()->alpha(), 1);
  EXPECT_EQ(std::get<1>(*lastBadge()), "0");
  person(1, 10);
  page->addNewRecentConversation(recent->getConversation("p1"));
  ui->settle();
  EXPECT_EQ(page->emptyView()->alpha(), 0);
}

TEST_F(RecentViewControllerTest, AListThatLosesItsLastRowShowsTheEmptyView) {
  person(1, 10);
  open();
  swipe(0, 1);  // delete
  // The row goes once its removal is stored, on the store's queue.
  drain(plat::DispatchQueue::global());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return page->emptyView() != nullptr; }));
  EXPECT_EQ(page->emptyView()->superview(), page->tableView());
  EXPECT_EQ(page->emptyView()->alpha(), 1);
}

TEST_F(RecentViewControllerTest, PinAndUnpinFollowTheStateAndDeleteRemovesTheRowOnceStored) {
  person(1, 100);
  person(2, 200);
  open();
  ASSERT_EQ(rows(), (Strings{"p2", "p1"}));
  EXPECT_EQ(swipeTitles(1), (Strings{"Pin", "Delete"}));
  // A finger drawn leftwards over the row shows the buttons, and the first pins it.
  ASSERT_TRUE(ui->swipe(cell(1), plat::kSwipeLeft)) << ui->lastFailure();
  const auto buttons = page->tableView()->swipeActionsView();
  ASSERT_TRUE(buttons);
  ASSERT_EQ(buttons->subviews().size(), 2u);
  EXPECT_EQ(buttons->subviews()[0]->accessibilityLabel(), "Pin");
  ASSERT_TRUE(ui->tap(buttons->subviews()[0])) << ui->lastFailure();
  EXPECT_EQ(rows(), (Strings{"p1", "p2"}));
  EXPECT_TRUE((*recent->getConversation("p1")->ext())["stickTime"].isNumber());
  EXPECT_EQ(swipeTitles(0), (Strings{"Unpin", "Delete"}));
  swipe(0, 0);
  EXPECT_EQ(rows(), (Strings{"p2", "p1"}));
  EXPECT_FALSE((*recent->getConversation("p1")->ext())["stickTime"].isNumber());
  EXPECT_EQ(recent->calls(), (Strings{"config p1", "config p1"}));

  swipe(0, 1);
  drain(plat::DispatchQueue::global());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return recent->calls().size() == 3; }));
  EXPECT_EQ(recent->calls().back(), "remove p2 on global");
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return rows() == Strings{"p1"}; }));
  EXPECT_EQ(page->recentMessages().size(), 1u);
}

// The store refuses the pin and the removal: the list keeps what is stored (the order, the row,
// the conversation's settings) and says the change was not saved.
TEST_F(RecentViewControllerTest, APinOrDeleteTheStoreRefusesLeavesTheListAsStoredAndSaysSo) {
  person(1, 100);
  person(2, 200);
  open();
  recent->fail("save", "p1");
  recent->fail("remove", "p2");
  swipe(1, 0);  // pin p1
  EXPECT_EQ(rows(), (Strings{"p2", "p1"}));
  EXPECT_FALSE(recent->getConversation("p1")->ext() &&
               (*recent->getConversation("p1")->ext())["stickTime"].isNumber());
  EXPECT_EQ(swipeTitles(1), (Strings{"Pin", "Delete"}));
  swipe(0, 1);  // delete p2
  drain(plat::DispatchQueue::global());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return recent->calls().size() == 2; }));
  ui->settle();
  EXPECT_EQ(rows(), (Strings{"p2", "p1"}));
  EXPECT_EQ(page->recentMessages().size(), 2u);
  EXPECT_EQ(hudTexts(page->view()), (Strings{IMPersonChange::kNotSavedKey}));
}

TEST_F(RecentViewControllerTest, OfficialAccountButtonsRunTheirOperationWithTheHud) {
  account(7, 4, false);
  account(8, 0);
  open();
  // Row 0 is a7 or a8 (no messages); find each.
  const long collectRow = page->recentMessages()[0]->conversationID() == "a7" ? 0 : 1;
  EXPECT_EQ(cell(collectRow)->leftSlideTags(), (std::vector<int>{3, 0, 5}));
  EXPECT_EQ(cell(1 - collectRow)->leftSlideTags(), (std::vector<int>{2, 0, 5}));

  const auto offline = plat::Error::withDescription("IMSDK", 5, "offline");
  recent->accountError = offline;
  page->tableView()->performSwipeAction({0, collectRow}, 0);
  EXPECT_TRUE(QYVToastHud::instance()->isLoadingViewShown());
  EXPECT_EQ(recent->calls().back(), "account 1 7");
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !hudTexts(page->view()).empty(); }));
  EXPECT_EQ(hudTexts(page->view()), Strings{imsdkErrorDescription(offline)});
  EXPECT_FALSE(QYVToastHud::instance()->isLoadingViewShown());
  EXPECT_EQ(page->recentMessages().size(), 2u);

  recent->accountError.reset();
  swipe(1 - collectRow, 0);
  EXPECT_EQ(recent->calls().back(), "account 0 8");
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return page->recentMessages().size() == 1; }));
  EXPECT_EQ(page->recentMessages()[0]->conversationID(), "a7");
}

TEST_F(RecentViewControllerTest, HeaderViewsStackAboveTheEntriesWithoutCopies) {
  person(1, 100);
  open();
  auto bar = std::make_shared<plat::View>(plat::Rect{0, 0, 320, 40});
  auto other = std::make_shared<plat::View>(plat::Rect{0, 0, 320, 30});
  page->addTableHeaderView(bar);
  page->addTableHeaderView(other);
  page->addTableHeaderView(bar);
  ui->settle();
  EXPECT_EQ(page->headerViewCaches(), (std::vector<plat::ViewPtr>{other, bar}));
  EXPECT_EQ(page->tableView()->numberOfSections(), 2);
  EXPECT_EQ(bar->frame().origin.y, 30);
  EXPECT_EQ(page->tableView()->rectForRow({0, 0}).size.height, 70);
  EXPECT_EQ(rows(), (Strings{"p1"}));
  page->removeTableHeaderView(other);
  page->removeTableHeaderView(bar);
  ui->settle();
  EXPECT_EQ(page->tableView()->numberOfSections(), 1);
}

TEST_F(RecentViewControllerTest, TabReTapsStepThroughTheUnreadEntries) {
  for (std::uint32_t i = 1; i <= 30; ++i)
    person(i, 1000 - i, i == 3 || i == 9 ? 1 : 0);
  open();
  auto top = [&] { return page->tableView()->indexPathsForVisibleRows().front().row; };
  auto tap = [&] {
    page->itemOnClick(true);
    ui->runAnimations();
  };
  tap();
  EXPECT_EQ(top(), 2);
  tap();
  EXPECT_EQ(top(), 8);
  // At the end of the list the search starts again at the first entry.
  page->tableView()->setContentOffset({0, page->tableView()->contentSize().height}, false);
  ui->settle();
  tap();
  EXPECT_EQ(top(), 2);
}

TEST_F(RecentViewControllerTest, ARowTapOpensTheChatThroughTheComponentSlot) {
  person(1, 100);
  open();
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 0)) << ui->lastFailure() << ui->describe();
  ui->runAnimations();
  const auto chat = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->className(), "MessageViewController");
  EXPECT_EQ(chat->arguments()["conversation"].stringValue(), "p1");
}

TEST_F(RecentViewControllerTest, ForcedSignOutAsksThenOpensTheSignOutPage) {
  UserCentre::opened.clear();
  open();
  // The page and its conversation, network and resynchronisation links.
  ASSERT_EQ(recent->observerCount(), 4u);
  recent->tell([](IMSObserver& o) { o.onForceOffLine(); });
  ui->settle();
  ui->runAnimations();
  EXPECT_EQ(recent->observerCount(), 3u);
  const auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->buttons, (Strings{"Common_msg_Confirm"}));
  EXPECT_TRUE(UserCentre::opened.empty());
  ASSERT_TRUE(ui->pressAlertButton(0));
  ui->settle();
  EXPECT_EQ(UserCentre::opened, (Strings{"logout"}));
}

}  // namespace

namespace {
const bool registered = [] {
  plat::ClassFactory::shared().registerClass<UserCentre>("TestUserCentre");
  return true;
}();
}  // namespace
