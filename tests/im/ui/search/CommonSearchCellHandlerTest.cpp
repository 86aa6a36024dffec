// The result-row handlers as the search tables use them: which cell and height each row class
// gets, the host's callbacks against the built-in actions, the analytics of a tap, the check box
// of multiple choice, following an account, switching the organisation.

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/common/PublicAccountSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/search/CommonSearch/CommonSearchComponent.h"
#include "im/ui/search/CommonSearch/Handler/CommonSearchAgentCellHandler.h"
#include "im/ui/search/CommonSearch/Handler/CommonSearchGroupCellHandler.h"
#include "im/ui/search/CommonSearch/Handler/CommonSearchHasMoreCellHandler.h"
#include "im/ui/search/CommonSearch/Handler/CommonSearchOrgSwitchCellHandler.h"
#include "im/ui/search/CommonSearch/Handler/CommonSearchPublicAccountCellHandler.h"
#include "im/ui/search/CommonSearch/Handler/CommonSearchSectionHeadCellHandler.h"
#include "im/ui/search/CommonSearch/Handler/CommonSearchUserCellHandler.h"
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/search/CommonSearch/View/CommonSearchCell.h"
#include "im/ui/search/CommonSearch/View/CommonSearchFooterCell.h"
#include "im/ui/search/CommonSearch/View/CommonSearchGroupHeadCell.h"
#include "im/ui/search/SearchRowsTestSupport.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCOrganization.h"

namespace {

// The public-account pages' view of the IM SDK: every conversation asked for exists.
class OpenPublicAccountSDK : public PublicAccountSDK {
 public:
  // Never null, so a page that asks for a chat always has one to show, whatever the id.
  std::shared_ptr<IMSConversation> getConversation(const std::string& conversationId) override {
    return std::make_shared<IMSConversation>(conversationId);
  }
};

const std::string kSearchEvent = CommonSearchComponent::kTrackEventName;

// Each handler owns the next one and the data source owns the first. The raw pointers below borrow
// from that chain: they serve to set callbacks and are valid only while the chain lives. Use
// hasMore after makeChain() and orgSwitch after makeChain(true), because the other variant does
// not set them.
class CellHandlerTest : public SearchRowsTest {
 protected:
  // The aggregate chain (agent > public account > group > user > has-more > section head), or the
  // list chain with the organisation switch in place of has-more.
  void makeChain(bool withOrgSwitch = false) {
    chain = std::make_shared<ChainTable>();
    // The chain is built from its end, since each constructor takes over the handler that follows
    // it.
    std::unique_ptr<JWBaseCellHandler> tail =
        std::make_unique<CommonSearchSectionHeadCellHandler>(host, nullptr);
    if (withOrgSwitch) {
      auto org = std::make_unique<CommonSearchOrgSwitchCellHandler>(host, std::move(tail));
      // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
      // same holds for the handlers below.
      orgSwitch = org.get();
      tail = std::move(org);
    } else {
      auto more = std::make_unique<CommonSearchHasMoreCellHandler>(host, std::move(tail));
      hasMore = more.get();
      tail = std::move(more);
    }
    auto userHandler = std::make_unique<CommonSearchUserCellHandler>(host, std::move(tail));
    user = userHandler.get();
    auto groupHandler = std::make_unique<CommonSearchGroupCellHandler>(host, std::move(userHandler));
    group = groupHandler.get();
    auto accountHandler =
        std::make_unique<CommonSearchPublicAccountCellHandler>(host, std::move(groupHandler));
    account = accountHandler.get();
    chain->head = std::make_unique<CommonSearchAgentCellHandler>(host, std::move(accountHandler));
  }
  std::shared_ptr<plat::TableView> show(std::vector<plat::Value> rows) {
    chain->rows = std::move(rows);
    // The former table leaves the page first, so taps and lookups meet just the one that shows the
    // current rows.
    if (table) table->removeFromSuperview();
    table = showTable(chain);
    return table;
  }
  plat::TableViewCellPtr cellAt(long row) { return table->cellForRow({0, row}); }
  // Null when the row has another cell class, as the title row does.
  std::shared_ptr<CommonSearchCell> resultCell(long row) {
    return std::dynamic_pointer_cast<CommonSearchCell>(cellAt(row));
  }
  // Records a failed tap but lets the test go on; callers that cannot continue assert on the
  // result. The wait lets pages and callbacks finish before the checks.
  bool tapRow(long row) {
    const bool tapped = ui->selectRow(table, 0, row);
    if (!tapped) ADD_FAILURE() << ui->lastFailure();
    ui->settle();
    return tapped;
  }

  // An empty convId stands for a person without a known chat, whom the handler has to look up by
  // uid.
  static std::shared_ptr<CommonSearchUserCellViewModel> person(std::uint64_t uid,
                                                               const std::string& convId = "") {
    auto row = std::make_shared<CommonSearchUserCellViewModel>();
    row->uid = uid;
    row->conversationId = convId;
    row->searchTitle = "user " + std::to_string(uid);
    return row;
  }
  // Everything derives from the id: groupRow(7) is "group 7" with conversation "g7". A test that
  // opens the chat must register that same conversation id.
  static std::shared_ptr<CommonSearchGroupCellViewModel> groupRow(std::uint64_t gid) {
    auto row = std::make_shared<CommonSearchGroupCellViewModel>();
    row->groupId = gid;
    row->groupInfo.groupId = gid;
    row->groupInfo.name = "group " + std::to_string(gid);
    row->groupInfo.convId = "g" + std::to_string(gid);
    row->conversationId = row->groupInfo.convId;
    return row;
  }
  // The conversation id comes from the fake account, "psp9" for account 9. The follow button gets
  // its title and room only when the account is not subscribed.
  static std::shared_ptr<CommonSearchPublicAccountCellViewModel> accountRow(std::uint64_t pspId,
                                                                            bool subscribed) {
    auto row = std::make_shared<CommonSearchPublicAccountCellViewModel>();
    row->officialAccount = FakeSearchSDK::account(pspId, "account " + std::to_string(pspId));
    row->pspId = pspId;
    row->conversationId = row->officialAccount.converId;
    row->isSubscribed = subscribed;
    if (!subscribed) {
      row->rightButtonAreaWidth = 60;
      row->rightButtonTitle = "follow";
    }
    return row;
  }
  // The view-more test expects these values again, unchanged, in the arguments of the page that
  // opens.
  static std::shared_ptr<CommonSearchHasMoreMarkViewModel> moreRow() {
    auto row = std::make_shared<CommonSearchHasMoreMarkViewModel>();
    row->type = CommonSearchHasMoreMarkViewModel::kGroups;
    row->options = 0x05;
    row->recentTypeOptions = 0x2;
    row->title = "more groups";
    row->sectionTitle = "Groups";
    row->currentSearchString = "phy";
    return row;
  }
  static std::shared_ptr<CommonSearchSectionTitleViewModel> titleRow(const std::string& title) {
    auto row = std::make_shared<CommonSearchSectionTitleViewModel>();
    row->title = title;
    return row;
  }

  std::shared_ptr<ChainTable> chain;
  std::shared_ptr<plat::TableView> table;
  CommonSearchUserCellHandler* user = nullptr;
  CommonSearchGroupCellHandler* group = nullptr;
  CommonSearchPublicAccountCellHandler* account = nullptr;
  CommonSearchHasMoreCellHandler* hasMore = nullptr;
  CommonSearchOrgSwitchCellHandler* orgSwitch = nullptr;
};

// One row of each class in a single table, so the right cell shows that the handlers before it let
// the row pass down the chain.
TEST_F(CellHandlerTest, EachRowClassGetsItsCellAndHeightAndAnUnknownRowNothing) {
  makeChain();
  auto agent = std::make_shared<CommonSearchAgentsViewModel>();
  agent->searchTitle = "File assistant";
  // The last row is a bare object of no known row class, to reach the end of the chain without a
  // taker.
  show({plat::Value(person(42)), plat::Value(groupRow(7)), plat::Value(accountRow(9, true)),
        plat::Value(agent), plat::Value(moreRow()), plat::Value(titleRow("Contacts")),
        plat::Value(std::make_shared<plat::KeyValueObject>())});
  struct Case {
    long row;
    const char* identifier;
    double height;
  };
  for (const Case c :
       {Case{0, "CommonSearchCell", 66}, Case{1, "CommonSearchCell", 66}, Case{2, "CommonSearchCell", 66},
        Case{3, "CommonSearchCell", 66}, Case{4, "CommonSearchGroupFooterCell", 44},
        Case{5, "CommonSearchGroupHeadCell", 35}}) {
    SCOPED_TRACE(c.row);
    // Stops before the cell is used, as a missing cell would be a null pointer here.
    ASSERT_TRUE(cellAt(c.row));
    EXPECT_EQ(cellAt(c.row)->reuseIdentifier(), c.identifier);
    EXPECT_DOUBLE_EQ(table->rectForRow({0, c.row}).height(), c.height);
  }
  EXPECT_EQ(resultCell(0)->searchTitleLabel()->text(), "user 42");
  EXPECT_EQ(resultCell(3)->searchTitleLabel()->text(), "File assistant");
  EXPECT_EQ(cellAt(4)->textLabel()->text(), "more groups");
  EXPECT_EQ(cellAt(4)->accessoryType(), plat::TableViewCell::AccessoryType::DisclosureIndicator);
  EXPECT_EQ(cellAt(5)->textLabel()->text(), "Contacts");
  // The title row's hairline starts 15 in and is one pixel high.
  const auto head = std::dynamic_pointer_cast<CommonSearchGroupHeadCell>(cellAt(5));
  ASSERT_TRUE(head);
  head->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(head->lineView()->frame().x(), 15);
  EXPECT_DOUBLE_EQ(head->lineView()->frame().height(), 1 / plat::Screen::main().scale());
  // No handler knows the last row: a plain empty cell of height 0.
  EXPECT_FALSE(chain->head->cellForRowAtIndexPath(*table, {0, 6}, chain->rows[6]));
  EXPECT_DOUBLE_EQ(table->rectForRow({0, 6}).height(), 0);

  // The organisation switch takes the place of has-more in the chain, so its row needs a chain of
  // its own.
  makeChain(true);
  show({plat::Value(std::make_shared<CommonSearchOrgSwitchCellViewMdoel>())});
  EXPECT_EQ(cellAt(0)->reuseIdentifier(), "CommonSearchOrgSwitchCell");
  EXPECT_DOUBLE_EQ(table->rectForRow({0, 0}).height(), 50);
}

TEST_F(CellHandlerTest, HostCallbacksGetTheTappedResultAndNothingIsOpened) {
  makeChain();
  std::vector<std::string> chosen;
  user->setOnUserCellClickBlock([&](std::uint64_t uid) { chosen.push_back("user " + std::to_string(uid)); });
  group->setOnGroupCellClickBlock([&](const IMSGroup& g) { chosen.push_back("group " + g.name); });
  account->setOnPublicAccountsCellClickBlock(
      [&](const IMSOfficialAccount& a) { chosen.push_back("account " + std::to_string(a.pspId)); });
  // Account 9 is not subscribed: without a callback its tap would open the detail page, so the row
  // also shows that the callback wins over that choice.
  show({plat::Value(person(42, "p42")), plat::Value(groupRow(7)), plat::Value(accountRow(9, false))});
  for (long row : {0, 1, 2})
    ASSERT_TRUE(tapRow(row)) << ui->lastFailure();
  // The avatars report the same results.
  for (long row : {0, 1, 2})
    ASSERT_TRUE(ui->tap(resultCell(row)->avatar())) << ui->lastFailure();
  EXPECT_EQ(chosen, (std::vector<std::string>{"user 42", "group group 7", "account 9", "user 42",
                                              "group group 7", "account 9"}));
  // The host page is still alone on the stack after six taps, so no built-in action ran beside the
  // callbacks.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(CellHandlerTest, WithoutCallbacksRowsOpenTheirChatsSettingsAndDetailPages) {
  PublicAccountSDK::setShared(std::make_shared<OpenPublicAccountSDK>());
  // The shared SDK outlives the test, so the destructor takes it back however the test is left.
  struct Reset {
    ~Reset() { PublicAccountSDK::setShared(nullptr); }
  } reset;
  makeChain();
  // Chats exist for person 42, group 7 and account 9. Person 43 gets none, which is the case of
  // the failed lookup.
  sdk->addConversation("p42", 0);
  sdk->addConversation("g7", 1);
  sdk->addConversation("psp9", 0);
  auto agent = std::make_shared<CommonSearchAgentsViewModel>();
  agent->conversation = std::make_shared<IMSConversation>("agent1");
  show({plat::Value(person(42, "p42")), plat::Value(person(43)), plat::Value(groupRow(7)),
        plat::Value(accountRow(9, true)), plat::Value(accountRow(10, false)), plat::Value(agent)});
  // Runs one tap and names the page it led to, with the conversation if the page was given one, as
  // in "MessageViewController p42". It then returns to the root, so each tap starts from the same
  // stack. If nothing opened, the name is that of the host page, "ViewController".
  const auto openedBy = [&](const std::function<bool()>& act) {
    EXPECT_TRUE(act()) << ui->lastFailure();
    ui->settle();
    std::string opened = topClass();
    if (const auto page =
            std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController()))
      if (!page->arguments()["conversation"].isNull())
        opened += " " + page->arguments()["conversation"].stringValue();
    navigation->popToRootViewController(false);
    ui->settle();
    return opened;
  };
  EXPECT_EQ(openedBy([&] { return tapRow(0); }), "MessageViewController p42");
  // Without a conversation id the chat is looked up by the person; none is known, so nothing opens.
  EXPECT_EQ(openedBy([&] { return tapRow(1); }), "ViewController");
  // Shows that the lookup was really tried for 43 and that the tap was not just ignored.
  EXPECT_EQ(sdk->calls().back(), "byEntity 43");
  EXPECT_EQ(openedBy([&] { return tapRow(2); }), "MessageViewController g7");
  // For a group the avatar leads to the settings while the row leads to the chat.
  EXPECT_EQ(openedBy([&] { return ui->tap(resultCell(2)->avatar()); }), "GroupChatManageViewController");
  EXPECT_EQ(openedBy([&] { return tapRow(3); }), "MessageViewController psp9");
  // The subscription decides for a row tap: account 9 opened its chat, account 10, not subscribed,
  // opens its detail page. The avatar below opens the detail page even for the subscribed account
  // 9.
  EXPECT_EQ(openedBy([&] { return tapRow(4); }), "PublicAccountDetailViewController");
  EXPECT_EQ(openedBy([&] { return ui->tap(resultCell(3)->avatar()); }), "PublicAccountDetailViewController");
  EXPECT_EQ(openedBy([&] { return tapRow(5); }), "MessageViewController agent1");
  EXPECT_EQ(openedBy([&] { return ui->tap(resultCell(5)->avatar()); }), "MessageViewController agent1");
}

TEST_F(CellHandlerTest, ASubscribedAccountReusesTheOpenChatOfThatAccount) {
  makeChain();
  sdk->addConversation("psp9", 0);
  show({plat::Value(accountRow(9, true))});
  // The stack becomes host, chat, search page. The chat must be recognised by its conversation
  // when the account row is tapped.
  const auto chat = IMScreens::shared().messageViewController(sdk->getConversation("psp9"), plat::Value());
  navigation->pushViewController(chat, false);
  auto searchPage = std::make_shared<plat::ViewController>();
  navigation->pushViewController(searchPage, false);
  ui->settle();
  // The table's page is now below the chat: the handler acts for the page on top.
  auto topChain = std::make_shared<ChainTable>();
  // This handler stands alone, with no next one, since the table holds nothing but an account row.
  topChain->head = std::make_unique<CommonSearchPublicAccountCellHandler>(searchPage, nullptr);
  topChain->rows = {plat::Value(accountRow(9, true))};
  const auto topTable = showTable(topChain, searchPage);
  ASSERT_TRUE(ui->selectRow(topTable, 0, 0)) << ui->lastFailure();
  ui->settle();
  // Going back to the open chat cuts three pages to two; a second chat pushed on top would make
  // four.
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(navigation->topViewController(), chat);
}

TEST_F(CellHandlerTest, ViewMoreOpensTheFullSearchOfItsCategoryInSingleChoiceWithTheCancelBlock) {
  makeChain();
  int cancelled = 0;
  hasMore->setCancelBlock([&] { ++cancelled; });
  // Stays empty until the handler asks for the page, so the assertion after the tap shows that the
  // page was requested at all.
  std::optional<IMCommonSearchViewControllerArguments> opened;
  // Replaces the page factory, to catch the arguments and to give back a plain page that can be
  // recognised by its title.
  CommonSearchScreens::shared().commonSearchViewController =
      [&](const IMCommonSearchViewControllerArguments& a) {
        opened = a;
        auto page = std::make_shared<plat::ViewController>();
        page->setTitle("full search");
        return page;
      };
  show({plat::Value(moreRow())});
  ASSERT_TRUE(tapRow(0)) << ui->lastFailure();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->searchString, "phy");
  EXPECT_EQ(opened->options, 0x05);
  EXPECT_EQ(opened->recentTypeOptions, 0x2);
  EXPECT_EQ(opened->titleText, "Groups");
  EXPECT_FALSE(opened->isMultiSelected);
  // The full search gets no person callback and no selection predicate: it has to act on its own
  // rows by itself.
  EXPECT_FALSE(opened->onUserCellClickBlock);
  EXPECT_FALSE(opened->isSelectedForUser);
  // The arguments hold the source page weakly, so it is locked before the comparison.
  EXPECT_EQ(opened->sourceSearchViewController.lock(), host);
  ASSERT_TRUE(opened->cancelBlock);
  // Calling the block that was handed on must reach the one set on the handler.
  opened->cancelBlock();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(navigation->topViewController()->title(), "full search");
}

TEST_F(CellHandlerTest, EveryTapThroughThePersonHandlerIsASuccessfulSearchAndATitleTapDoesNothing) {
  makeChain();
  CommonSearchScreens::shared().commonSearchViewController =
      [](const IMCommonSearchViewControllerArguments&) { return std::make_shared<plat::ViewController>(); };
  // Title and view-more rows are handled behind the person handler, so their taps pass through it
  // on the way.
  show({plat::Value(titleRow("Contacts")), plat::Value(moreRow()), plat::Value(person(42, "p42"))});
  ASSERT_TRUE(tapRow(0));
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  // Even the title tap, which opens nothing, is counted: the person handler records the tap before
  // it passes it on.
  EXPECT_EQ(analytics(kSearchEvent), std::vector<std::string>{"搜索成功"});
  ASSERT_TRUE(tapRow(1));
  EXPECT_EQ(analytics(kSearchEvent).size(), 2u);
  navigation->popToRootViewController(false);
  ui->settle();
  // Group rows stand before the person handler: their taps are not counted.
  makeChain();
  // The callbacks keep the taps from opening pages, so the stack stays as it is while the count is
  // checked.
  user->setOnUserCellClickBlock([](std::uint64_t) {});
  group->setOnGroupCellClickBlock([](const IMSGroup&) {});
  show({plat::Value(groupRow(7)), plat::Value(person(42))});
  ASSERT_TRUE(tapRow(0));
  // The group handler takes the tap and the person handler never sees it: the count stays at 2,
  // and the person row then makes it 3.
  EXPECT_EQ(analytics(kSearchEvent).size(), 2u);
  ASSERT_TRUE(tapRow(1));
  EXPECT_EQ(analytics(kSearchEvent).size(), 3u);
}

TEST_F(CellHandlerTest, MultipleChoiceShowsTheCheckBoxFromThePredicateAndRefreshesItAfterTaps) {
  makeChain();
  std::set<std::uint64_t> picked = {43};
  std::vector<std::uint64_t> taps;
  user->setIsMultiSelected(true);
  // The predicate is the one source of the check state. It answers from the set, so a change made
  // by the tap callback is seen the next time it is asked.
  user->setIsSelectedForUser([&](std::uint64_t uid) -> long {
    if (uid == 44) return CommonSearchCellViewModel::kSelectedFixed;
    return picked.count(uid) ? CommonSearchCellViewModel::kSelected : CommonSearchCellViewModel::kNotSelected;
  });
  user->setOnUserCellClickBlock([&](std::uint64_t uid) {
    taps.push_back(uid);
    // Toggles the person: erase returns 0 for 42, who is then added, and 1 for 43, who is thereby
    // removed. Person 44 is left alone.
    if (uid != 44 && !picked.erase(uid)) picked.insert(uid);
  });
  const auto a = person(42), b = person(43), fixed = person(44);
  show({plat::Value(a), plat::Value(b), plat::Value(fixed)});
  // Showing the rows was enough to reserve the room for the box and to fill in the state from the
  // predicate.
  EXPECT_DOUBLE_EQ(a->rightCheckBoxAreaWidth, 33);
  EXPECT_EQ(a->selectedStatus(), CommonSearchCellViewModel::kNotSelected);
  EXPECT_EQ(b->selectedStatus(), CommonSearchCellViewModel::kSelected);
  EXPECT_EQ(fixed->selectedStatus(), CommonSearchCellViewModel::kSelectedFixed);
  EXPECT_FALSE(resultCell(0)->rightCheckBoxButton()->isHidden());

  // The box, the row and the avatar are tapped in turn, one for each person. All three must call
  // the host first and then ask the predicate again, or the row would keep the state from before
  // the tap.
  ASSERT_TRUE(ui->tap(resultCell(0)->rightCheckBoxButton())) << ui->lastFailure();
  EXPECT_EQ(a->selectedStatus(), CommonSearchCellViewModel::kSelected);
  ASSERT_TRUE(tapRow(1));
  EXPECT_EQ(b->selectedStatus(), CommonSearchCellViewModel::kNotSelected);
  ASSERT_TRUE(ui->tap(resultCell(2)->avatar())) << ui->lastFailure();
  EXPECT_EQ(fixed->selectedStatus(), CommonSearchCellViewModel::kSelectedFixed);
  // The fixed user's tap still reaches the host, which decides to ignore it.
  EXPECT_EQ(taps, (std::vector<std::uint64_t>{42, 43, 44}));
}

TEST_F(CellHandlerTest, WithoutAPredicateOrInSingleChoiceThereIsNoCheckBoxAndNoRefresh) {
  // The box needs both multiple choice and a predicate. The first round has multiple choice
  // without a predicate, the second a predicate in single choice.
  for (const bool multiple : {true, false}) {
    SCOPED_TRACE(multiple);
    makeChain();
    std::vector<std::uint64_t> taps;
    user->setIsMultiSelected(multiple);
    if (!multiple) user->setIsSelectedForUser([](std::uint64_t) -> long { return 1; });
    user->setOnUserCellClickBlock([&](std::uint64_t uid) { taps.push_back(uid); });
    const auto row = person(42);
    // The state is set by hand, so that the check at the end can tell that neither showing nor
    // tapping the row wrote to it.
    row->setSelectedStatus(CommonSearchCellViewModel::kNotSelected);
    show({plat::Value(row)});
    EXPECT_DOUBLE_EQ(row->rightCheckBoxAreaWidth, 0);
    EXPECT_TRUE(resultCell(0)->rightCheckBoxButton()->isHidden());
    // The hidden box cannot be tapped; a row tap reports the user and leaves the state.
    EXPECT_FALSE(ui->canTap(resultCell(0)->rightCheckBoxButton()));
    ASSERT_TRUE(tapRow(0));
    EXPECT_EQ(taps, std::vector<std::uint64_t>{42});
    EXPECT_EQ(row->selectedStatus(), CommonSearchCellViewModel::kNotSelected);
  }
}

// With neither a callback nor a conversation id the tap is still handed on, exactly once, as an
// event.
TEST_F(CellHandlerTest, AnAvatarTapWithoutACallbackIsReportedToTheContainer) {
  makeChain();
  show({plat::Value(person(42))});
  ASSERT_TRUE(ui->tap(resultCell(0)->avatar())) << ui->lastFailure();
  ui->settle();
  ASSERT_EQ(EventListener::received("im_click_portrait").size(), 1u);
}

// Keeps the answer back until the test calls pending, so that the page can be looked at while the
// request is still open.
class FailingFollowSDK : public FakeSearchSDK {
 public:
  void subscribeOfficialAccount(std::uint64_t pspId,
                                std::function<void(const std::optional<IMSOfficialAccount>&)> success,
                                std::function<void(const plat::Error&)> failure) override {
    subscribeRequests.push_back(pspId);
    auto fail = failure;
    auto succeed = success;
    // The outcome is fixed when the request is made, so fails must be set before the tap; changing
    // it later does not affect a waiting answer.
    const bool failing = fails;
    // The lambda copies both callbacks and the flag, because it runs long after this call has
    // returned. Success carries no account.
    pending = [=] {
      if (failing)
        fail(plat::Error::withDescription("IMSDK", 5, "follow refused"));
      else
        succeed(std::nullopt);
    };
  }
  bool fails = false;
  std::function<void()> pending;
};

TEST_F(CellHandlerTest, FollowingShowsTheWaitingTextThenHidesItOrShowsTheError) {
  auto follow = std::make_shared<FailingFollowSDK>();
  // Put in place before the rows are shown and the button is tapped, so the request reaches this
  // SDK and not the fixture's.
  CommonSearchSDK::setShared(follow);
  makeChain();
  const auto row = accountRow(10, false);
  show({plat::Value(row), plat::Value(accountRow(9, true))});
  // A subscribed account has nothing to follow, so its row shows no button.
  EXPECT_TRUE(resultCell(1)->rightButton()->isHidden());
  ASSERT_TRUE(ui->tap(resultCell(0)->rightButton())) << ui->lastFailure();
  EXPECT_EQ(follow->subscribeRequests, std::vector<std::uint64_t>{10});
  // The request is still open here: the waiting text stays up until pending runs.
  EXPECT_EQ(hudTexts(host->view()),
            std::vector<std::string>{text(CommonSearchPublicAccountCellHandler::kFollowingTextKey)});
  follow->pending();
  ui->settle();
  EXPECT_TRUE(hudTexts(host->view()).empty());

  // The same row can be followed again, since the first answer did not mark it as subscribed.
  follow->fails = true;
  ASSERT_TRUE(ui->tap(resultCell(0)->rightButton())) << ui->lastFailure();
  follow->pending();
  ui->settle();
  const auto shown = hudTexts(host->view());
  // Exactly one text is left, so the error took the place of the waiting text. Its wording is not
  // fixed, just that it is another text and not empty.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0], text(CommonSearchPublicAccountCellHandler::kFollowingTextKey));
  EXPECT_FALSE(shown[0].empty());
  // Neither answer changed the row: the handler does not write the subscription into it in this
  // exchange.
  EXPECT_FALSE(row->isSubscribed);
}

TEST_F(CellHandlerTest, SwitchingTheOrganisationNamesItReturnsToTheSearchPageAndReportsIt) {
  makeChain(true);
  std::vector<std::uint64_t> switched;
  // The callback records the id, to show at the end that the host was told once and of the right
  // organisation.
  orgSwitch->setOnSwichOrgBlock(
      [&](const std::shared_ptr<UCOrganization>& organization) { switched.push_back(organization->orgId); });
  const auto row = std::make_shared<CommonSearchOrgSwitchCellViewMdoel>();
  show({plat::Value(row)});
  ASSERT_TRUE(tapRow(0)) << ui->lastFailure();
  const auto picker = std::dynamic_pointer_cast<IMVirtualOrgViewController>(navigation->topViewController());
  // The picker must be the page on top, as the choice below is made by calling it directly.
  ASSERT_TRUE(picker);
  // The picker may have gone deeper before the choice.
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui->settle();
  auto organization = FakeSearchSDK::organization(77);
  organization->orgName = "Physics";
  // Two pages now lie above the host, so going back by one would end at the picker. The handler
  // has to return to the search page itself, whatever the depth.
  picker->organizationTap(organization);
  ui->settle();
  // The name goes into the row's model, which the table shows.
  EXPECT_EQ(row->orgName(), "Physics");
  EXPECT_EQ(navigation->topViewController(), host);
  EXPECT_EQ(switched, std::vector<std::uint64_t>{77});
}

TEST_F(CellHandlerTest, ATapAfterTheHandlersAreGoneDoesNothing) {
  makeChain();
  std::vector<std::uint64_t> taps;
  user->setOnUserCellClickBlock([&](std::uint64_t uid) { taps.push_back(uid); });
  show({plat::Value(person(42))});
  // The cell is held here, so it outlives the handlers along with the click block they gave it.
  const auto cell = resultCell(0);
  // Frees the whole chain, since each handler owns the next. The pointer user dangles from here on
  // and must not be used again.
  chain->head.reset();
  // Called directly, as a late tap would do. The block must notice that its handler is gone and
  // return, without touching it or calling the host.
  cell->onAvatarClick()(*cell);
  EXPECT_TRUE(taps.empty());
}

TEST_F(CellHandlerTest, TheFooterRowShowsLoadingThenTheHintOnlyWhenSomethingWasFound) {
  auto footer = JWBaseTableViewCell::create<CommonSearchFooterCell>();
  EXPECT_EQ(CommonSearchFooterCell::identifier(), "CommonSearchFooterCell");
  // The first argument says whether loading is going on, the second whether something was found.
  // While loading, the hint stays hidden.
  footer->setLoadingState(true, false);
  EXPECT_FALSE(footer->loadingView()->isHidden());
  EXPECT_TRUE(footer->loadingView()->isAnimating());
  EXPECT_FALSE(footer->loadingLabel()->isHidden());
  EXPECT_TRUE(footer->hintLabel()->isHidden());
  // Loading ended without a result: the spinner must stop as well as hide, and no hint appears, as
  // "no more" makes sense only below some results.
  footer->setLoadingState(false, false);
  EXPECT_TRUE(footer->loadingView()->isHidden());
  EXPECT_FALSE(footer->loadingView()->isAnimating());
  EXPECT_TRUE(footer->hintLabel()->isHidden());
  // With results the same end of loading brings up the hint, so the second argument alone decides
  // it.
  footer->setLoadingState(false, true);
  EXPECT_FALSE(footer->hintLabel()->isHidden());
  EXPECT_EQ(footer->hintLabel()->text(), text("IMCommonSearch_Aggregate_No_More_Title"));
}

}  // namespace
