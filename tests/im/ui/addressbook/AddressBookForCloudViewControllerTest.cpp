/*
 * Opens the cloud address book through its component address and checks its category rows, search
 * hook, contact sections, failure and empty views, and the way a contact leads to a chat. The fake
 * service supplies the organisation's users and conversations and counts the requests, while a
 * recording component stands in for the cloud-office pages. What a test wants from the first load
 * has to be in the fake before open(), because opening the page already loads the contacts. Held
 * look-ups let a test act between a tap and its answer.
 */
#include "AddressBookTestSupport.h"
#include "im/ui/addressbook/AddressBookChatOpener.h"
#include "im/ui/addressbook/AddressBookForCloudViewController.h"
#include "im/ui/addressbook/ContactsViewController.h"
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/base/ClassFactory.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// A cloud-office component: records the pages it is asked to open.
class CloudOfficeComponent : public KQPComponentBase {
 public:
  struct Opened {
    std::string url;
    plat::Value param;
  };
  using KQPComponentBase::goPage;
  // A missing uri, or one without an address, is recorded as an empty string, so the call still
  // counts.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    opened().push_back({uri ? uri->url().value_or("") : "", param});
  }
  // The component is registered by class, so a test holds no instance to ask; the list is
  // therefore shared by all instances and has to be emptied around each test.
  static std::vector<Opened>& opened() {
    static std::vector<Opened> list;
    return list;
  }
};

class CloudAddressBookTest : public AddressBookTest {
 protected:
  void SetUp() override {
    AddressBookTest::SetUp();
    CloudOfficeComponent::opened().clear();
    plat::ClassFactory::shared().registerClass<CloudOfficeComponent>("CloudOfficeComponent");
    // Stands in for the search: it notes who hosts it and with which options, and hands back no
    // search logic.
    CommonSearchScreens::shared().commonSearchAggregateLogicImp =
        [this](const auto&, const auto& controller, const auto&, std::int64_t options, std::int64_t) {
          searchHost = controller;
          searchOptions = options;
          return std::shared_ptr<IIMCommonSearchLogicImp>();
        };
  }
  void TearDown() override {
    page.reset();
    CloudOfficeComponent::opened().clear();
    AddressBookTest::TearDown();
  }
  void startWithCloudOffice(const std::string& properties = "[]") {
    startWithAll({{R"({"namespace": "com.jw.cloudoffice", "name": "org"})", "CloudOfficeComponent"},
                  {R"({"namespace": "com.jw.cloudoffice", "name": "invite"})", "CloudOfficeComponent"}},
                 properties);
  }
  // Asks for the page by address instead of creating it, so the registration of the page is tested
  // as well. One of the start helpers must have run before.
  void open() {
    const auto wrapper =
        manager()->getPage(KQPPageUri::pageURIWithURL("cmp://zad.av.uvariz.ed/cloud_contact"));
    ASSERT_TRUE(wrapper);
    page = std::dynamic_pointer_cast<AddressBookForCloudViewController>(wrapper->getController());
    ASSERT_TRUE(page) << "the slot still makes a placeholder";
    navigation = ui->showInNavigation(page);
    settleAll();
  }
  // The cached name and the nick name differ in case, "user7001" against "User7001". The short
  // pinyin is what the contact is filed under.
  AddressBookUser user(std::uint64_t uid, const std::string& shortPinyin) {
    cacheUser(uid, "user" + std::to_string(uid));
    AddressBookUser u;
    u.uid = uid;
    u.nickName = "User" + std::to_string(uid);
    u.nickNameShort = shortPinyin;
    return u;
  }
  // Reduces the page's sections to uids, keeping the order of sections and rows, so that one
  // comparison covers both grouping and sorting.
  std::vector<std::vector<std::uint64_t>> sections() const {
    std::vector<std::vector<std::uint64_t>> uids;
    for (const auto& section : page->contactsViewController()->dataArray()) {
      uids.emplace_back();
      for (const auto& m : section)
        uids.back().push_back(m.uid);
    }
    return uids;
  }

  std::shared_ptr<AddressBookForCloudViewController> page;
  plat::ViewControllerPtr searchHost;
  // Starts at a value no test expects, so a search hook that was never called cannot pass for one
  // that was.
  std::int64_t searchOptions = -1;
};

TEST_F(CloudAddressBookTest, ThreeCategoryRowsAboveTheContactsWithA241PointHeader) {
  startWithCloudOffice();
  open();
  const auto categories = page->categoryTableView();
  ASSERT_EQ(categories->numberOfRows(0), 3);
  EXPECT_EQ(categories->rectForRow({0, 0}).height(), 56);
  // Three rows of 56 make 168, and 44 more make 212. The 29-point header begins there and ends at
  // 241, the height of the whole table header.
  EXPECT_EQ(categories->frame().height(), 3 * 56 + 44);
  EXPECT_EQ(page->myAttentionHeader()->frame(), (plat::Rect{{0, 3 * 56 + 44}, {375, 29}}));
  EXPECT_EQ(page->contactsViewController()->height(), 241);
  EXPECT_EQ(page->tableHeaderView()->frame().height(), 241);
  EXPECT_EQ(page->contactsViewController()->friendTableView()->tableHeaderView(), page->tableHeaderView());
  std::vector<std::string> titles, icons;
  for (long r = 0; r < 3; ++r) {
    auto cell = std::dynamic_pointer_cast<AddrBookBaseCell>(categories->cellForRow({0, r}));
    ASSERT_TRUE(cell);
    titles.push_back(cell->categoryName()->text());
    // A missing image becomes an empty name, so it fails the comparison below instead of crashing
    // the test.
    icons.push_back(cell->categoryAvatar()->image() ? cell->categoryAvatar()->image()->name() : "");
    EXPECT_TRUE(cell->remindView()->isHidden());
  }
  EXPECT_EQ(titles,
            (std::vector<std::string>{"Organisation", "AddrBookView_header_lb_Title_Group", "Friends"}));
  EXPECT_EQ(icons, (std::vector<std::string>{"zad.av.uvariz.ed_skin.bundle/MyOrganizations.png",
                                             "zad.av.uvariz.ed_skin.bundle/myGroupsIcon.png",
                                             "zad.av.uvariz.ed_skin.bundle/friendIcon.png"}));
}

TEST_F(CloudAddressBookTest, TheOrganisationRowAndPlusOpenTheCloudOfficePagesByAddress) {
  startWithCloudOffice();
  open();
  ASSERT_TRUE(ui->selectRow(page->categoryTableView(), 0, 0)) << ui->lastFailure();
  ASSERT_TRUE(ui->tap(page->navigationItem().rightBarButtonItem())) << ui->lastFailure();
  const auto& opened = CloudOfficeComponent::opened();
  // Both addresses land in the same list in the order of the taps: the row first, then the plus
  // button.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].url, "cmp://com.jw.cloudoffice.org/entrance");
  EXPECT_EQ(opened[1].url, "cmp://com.jw.cloudoffice.invite/inviteMain");
  for (const auto& o : opened)
    EXPECT_EQ(o.param["KEY_CMP_SRC_CONTROLLER"].asObject(), page);
  EXPECT_EQ(navigation->topViewController(), page) << "the organisation tree is not pushed";

  // The other rows push their pages.
  ASSERT_TRUE(ui->selectRow(page->categoryTableView(), 0, 1));
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController()->className(), "IMMyGroupListViewController");
  navigation->popViewController(false);
  // The pop has to finish before the next row is selected, or the page would not yet be back on
  // top.
  ui->runAnimations();
  ASSERT_TRUE(ui->selectRow(page->categoryTableView(), 0, 2));
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController()->className(), "FriendViewController");
  EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
}

TEST_F(CloudAddressBookTest, WithoutTheCloudOfficeComponentsNothingOpens) {
  // A plain start registers no cloud-office component, so the row's address has nobody to answer
  // it.
  start();
  open();
  ASSERT_TRUE(ui->selectRow(page->categoryTableView(), 0, 0));
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(CloudAddressBookTest, SearchOptionsAre7Or5WithFriendFeaturesOff) {
  for (const bool closeFriend : {false, true}) {
    SCOPED_TRACE(closeFriend);
    if (closeFriend) {
      // The second pass needs a fresh start to read the other properties, so the old page goes
      // first and then the shared instance and its configuration.
      page.reset();
      KQPWendel::resetInstance();
      KQPWendel::resetConfiguration();
    }
    start(closeFriend ? R"([{"name": "im_close_friend", "value": true}])" : "[]");
    open();
    // 7 and 5 differ by the bit worth 2, which the switch takes away. The first pass leaves 7
    // behind, so a 5 also proves that the hook ran again.
    EXPECT_EQ(searchOptions, closeFriend ? 5 : 7);
    EXPECT_EQ(searchHost, plat::ViewControllerPtr(page->contactsViewController()));
    EXPECT_EQ(page->categoryTableView()->numberOfRows(0), 3) << "the friends row stays";
  }
}

TEST_F(CloudAddressBookTest, ContactsFallIntoCollationSectionsUnderTheMagnifierIndex) {
  // Given out of order on purpose: "amy" has to come before "andy" within A, and "bob" goes to B.
  fake->organization = {user(7001, "bob"), user(7002, "andy"), user(7003, "amy")};
  start();
  open();
  const auto contacts = page->contactsViewController();
  EXPECT_EQ(contacts->sectionTitleArray(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(sections(), (std::vector<std::vector<std::uint64_t>>{{7003, 7002}, {7001}}));
  const auto table = contacts->friendTableView();
  EXPECT_EQ(contacts->sectionIndexTitles(*table),
            (std::vector<std::string>{plat::TableView::kIndexSearch, "A", "B"}));
  // The magnifier takes index place 0 and belongs to no section, hence -1. It shifts the letters
  // by one, so place 2, the B, leads to section 1.
  EXPECT_EQ(table->touchSectionIndex(0), -1);
  EXPECT_EQ(table->touchSectionIndex(2), 1);
  EXPECT_EQ(contacts->emptyView()->alpha(), 0);
  EXPECT_FALSE(contacts->activity()->isAnimating());
  EXPECT_EQ(fake->count("organizationUsers"), 1u) << "one load for the first display";
}

// The other user is nicknamed "User7002" but has the pinyin "bob" and lands under B, so the nick
// name counts just when the pinyin is empty.
TEST_F(CloudAddressBookTest, ANameWithoutPinyinIsFiledByItsOwnFirstLetter) {
  auto carol = user(7001, "");
  carol.nickName = "Carol";
  fake->organization = {carol, user(7002, "bob")};
  start();
  open();
  EXPECT_EQ(page->contactsViewController()->sectionTitleArray(), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(sections(), (std::vector<std::vector<std::uint64_t>>{{7002}, {7001}}));
}

TEST_F(CloudAddressBookTest, AFailedLoadUncoversTheFailureViewAndKeepsTheRows) {
  fake->organization = {user(7001, "bob")};
  start();
  open();
  const auto contacts = page->contactsViewController();
  ASSERT_EQ(sections().size(), 1u);
  // Set after the first load has succeeded, so there are rows to keep when the refresh fails.
  fake->organizationError = serverError("IMSDK/NET_REQUEST_FAIL");
  QYV_beginRefreshing(*contacts->friendTableView());
  ui->runAnimations();
  settleAll();
  EXPECT_EQ(fake->count("organizationUsers"), 2u);
  EXPECT_EQ(sections().size(), 1u);
  EXPECT_EQ(contacts->emptyView()->alpha(), 1);
  EXPECT_EQ(contacts->emptyView()->imageView->image().name(), "exclamationmark");
  EXPECT_EQ(contacts->emptyView()->lbTitle->text(), "ContactsViewController_Empty_List_LoadFailed");
  EXPECT_FALSE(contacts->activity()->isAnimating());
}

TEST_F(CloudAddressBookTest, AnOrganisationWithoutUsersShowsTheEmptyView) {
  // The fake's organisation is left empty and no error is set, so this is a successful load with
  // nothing in it.
  start();
  open();
  EXPECT_EQ(page->contactsViewController()->friendTableView()->numberOfSections(), 0);
  EXPECT_EQ(page->contactsViewController()->emptyView()->alpha(), 1);
}

TEST_F(CloudAddressBookTest, AContactOpensTheChatWhenAConversationIsFound) {
  fake->organization = {user(7001, "amy"), user(7002, "bob")};
  // Bob alone has a conversation. The sections are A and B, so Amy is row 0 of section 0 and Bob
  // row 0 of section 1.
  fake->conversations["p7002"] = std::make_shared<IMSConversation>("p7002");
  start();
  open();
  const auto table = page->contactsViewController()->friendTableView();
  ASSERT_TRUE(ui->selectRow(table, 0, 0)) << ui->lastFailure();
  settleAll();
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController(), page);
  ASSERT_TRUE(ui->selectRow(table, 1, 0)) << ui->lastFailure();
  settleAll();
  ui->runAnimations();
  auto chat = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->arguments()["conversation"].stringValue(), "p7002");
  // The recorded call also notes the thread: the look-up must not run on the main one.
  EXPECT_EQ(fake->count("byEntity 7002 off main"), 1u);
}

// The person's conversation may have to be asked of the server: the chat opens on the answer, once
// for two quick taps, and a person for whom none comes is told why, the page staying.
TEST_F(CloudAddressBookTest, AContactsChatOpensOnceOnTheAnswerAndAFailureIsTold) {
  fake->organization = {user(7001, "amy"), user(7002, "bob")};
  fake->conversations["p7002"] = std::make_shared<IMSConversation>("p7002");
  start();
  open();
  const auto table = page->contactsViewController()->friendTableView();
  const auto depth = navigation->viewControllers().size();
  // Holding the answer keeps the first look-up pending while the second tap arrives.
  fake->holdLookups = true;
  ASSERT_TRUE(ui->selectRow(table, 1, 0)) << ui->lastFailure();
  ASSERT_TRUE(ui->selectRow(table, 1, 0)) << ui->lastFailure();
  settleAll();
  EXPECT_EQ(navigation->topViewController(), page);
  fake->letLookupsGo();
  settleAll();
  ui->runAnimations();
  // One page more than before, so the two taps pushed a single chat; the count below shows they
  // also shared one look-up.
  EXPECT_EQ(navigation->viewControllers().size(), depth + 1);
  const auto chat = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->arguments()["conversation"].stringValue(), "p7002");
  EXPECT_EQ(fake->count("byEntity 7002 off main"), 1u);

  // Asked on a page that was left before the answer, and again on the page shown now: only the
  // page on show opens the chat.
  navigation->popToViewController(page, false);
  ui->settle();
  const auto left = std::make_shared<plat::ViewController>();
  navigation->pushViewController(left, false);
  ui->settle();
  // Held again, so that both requests, the one from the page about to be left and the one from the
  // page on show, are waiting when the answer comes.
  fake->holdLookups = true;
  AddressBookChatOpener::openWithUri(left, "7002");
  navigation->popToViewController(page, false);
  ui->settle();
  ASSERT_TRUE(ui->selectRow(table, 1, 0)) << ui->lastFailure();
  settleAll();
  fake->letLookupsGo();
  settleAll();
  ui->runAnimations();
  EXPECT_EQ(navigation->viewControllers().size(), depth + 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController()));
  // The page that was left must not show the chat by presenting it either.
  EXPECT_FALSE(left->presentedViewController());
  // One look-up came from the first part, so this part added just one: the two requests for the
  // same person shared it, though they came from different pages.
  EXPECT_EQ(fake->count("byEntity 7002 off main"), 2u);

  navigation->popToViewController(page, false);
  ui->settle();
  // Amy has no conversation in the fake, so her look-up fails: no page is pushed and the reason
  // appears as a single toast over the contacts.
  ASSERT_TRUE(ui->selectRow(table, 0, 0)) << ui->lastFailure();
  settleAll();
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController(), page);
  EXPECT_EQ(hudTexts(page->contactsViewController()->view()),
            std::vector<std::string>{"Network request failed"});
}

}  // namespace
