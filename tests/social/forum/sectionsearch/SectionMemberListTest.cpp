// The member list: loading and paging, who may change whose role, the change and its notice,
// and the mention picker.

#include <gtest/gtest.h>

#include "SectionSearchFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "social/forum/sectionsearch/SectionMemberListCell.h"
#include "social/forum/sectionsearch/SectionMemberListViewController.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

using Page = SectionMemberListViewController;

// Keeps each call in order, so a test can check both what was handed back and that it came just
// once.
class Picked : public SelectAtMemberDelegate {
 public:
  void didSelectAtUserID(std::uint64_t uid, const std::string& name) override {
    picks.emplace_back(uid, name);
  }
  std::vector<std::pair<std::uint64_t, std::string>> picks;
};

// The page sends two independent requests when it opens, one for the section and one for its
// members, and a third when a role is changed. Answers are queued under these keys before the page
// is pushed.
class SectionMemberListTest : public SectionSearchTest {
 protected:
  static constexpr const char* kSection = "GET forums/s1";
  static constexpr const char* kMembers = "GET subscribers/s1";
  static constexpr const char* kRole = "POST subscribers/role";

  // Holds no name, so a row's name has to come from elsewhere, later than the list. The roles are
  // 0 for a non-member, 1 owner, 2 manager, 3 member and 4 waiting.
  static std::string member(std::uint64_t uid, std::uint32_t role) {
    return R"({"forum_id": "s1", "uid": )" + std::to_string(uid) + R"(, "role": )" + std::to_string(role) +
           "}";
  }
  // Plain members with uids counting up from `first`: members(20) gives 3000 to 3019, clear of the
  // uids 1003 to 1005 in team().
  static std::string members(std::size_t n, std::uint64_t first = 3000) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < n; ++i)
      items.push_back(member(first + i, 3));
    return pageJSON(items);
  }
  // The signed-in reader owns or manages the section as `role` says; the list holds the reader
  // as owner, the known author as member, then a manager, a non-member and a waiting member.
  static std::string team() {
    // The order matters, because tests pick rows by index: row 1 is the author with role 3, row 2
    // the manager 1003.
    return pageJSON(
        {member(kReader, 1), member(kAuthor, 3), member(1003, 2), member(1004, 0), member(1005, 4)});
  }
  // This role is the reader's own in the section, apart from the roles in the member list. It
  // decides whether a tap may offer a role change.
  static std::string section(int role) {
    return R"({"id": "s1", "name": "Section one", "role": )" + std::to_string(role) + "}";
  }

  // Pushes the page made by the factory over a root page and waits for its first members.
  std::shared_ptr<Page> open(const plat::Value& arguments = plat::Value::dictionary({{"sectionId", "s1"}}),
                             bool waitForSection = true) {
    // Counted before the push because a test may open the page several times against the same
    // server. In a second round the count starts at 1, and a check for "at least one" would be met
    // by the earlier round.
    const std::size_t asked = count(kSection);
    if (!push(arguments)) return nullptr;
    // EXPECT and not ASSERT, since gtest's fatal checks return without a value and do not compile
    // in a function that returns a pointer.
    EXPECT_TRUE(animateUntil([&] { return page->memberList().has_value(); }));
    if (waitForSection) {
      // The section can arrive after the members, and a tap before that would find the reader's
      // role unknown. A test whose section request fails passes false, as the name would never
      // come.
      EXPECT_TRUE(animateUntil([&] { return count(kSection) > asked && page->sectionInfo().name; }));
    }
    ui.settle();
    return page;
  }
  // Pushes the page made by the factory over a root page.
  std::shared_ptr<Page> push(const plat::Value& arguments = plat::Value::dictionary({{"sectionId", "s1"}})) {
    root = std::make_shared<OpenedPage>("Root", plat::Value());
    navigation = ui.showInNavigation(root);
    navigation->setNavigationBarHidden(true, false);
    page = std::dynamic_pointer_cast<Page>(
        ForumScreenFactory::create("SectionMemberListViewController", arguments));
    // The cast gives null when the factory makes nothing or another class; open() passes the null
    // on for the test to assert.
    if (!page) return nullptr;
    navigation->pushViewController(page, false);
    ui.settle();
    return page;
  }
  // Gives an empty vector for a list not loaded as well as for an empty one, so wait for the list
  // first.
  std::vector<std::uint64_t> uids() const {
    std::vector<std::uint64_t> out;
    if (page->memberList())
      for (const auto& m : *page->memberList())
        out.push_back(m.uid);
    return out;
  }
  // Settles first, so the cell shows the latest state of the list. The result is null if the row
  // has no cell of this type.
  std::shared_ptr<SectionMemberListCell> row(long index) {
    ui.settle();
    return std::dynamic_pointer_cast<SectionMemberListCell>(page->contentTableView()->cellForRow({0, index}));
  }
  // Lets the toasts over the page run out.
  void toastsGo() {
    // Moves the test's clock instead of sleeping. The clock goes first, so that the animations
    // which remove the toasts are due when they are run. Without this a later count of toasts
    // would include the earlier one.
    time.advance(std::chrono::seconds(3));
    ui.runAnimations();
    ui.settle();
  }
  void pullForMore() {
    QYV_beginLoadMore(*page->contentTableView());
    ui.runAnimations();
    ui.settle();
  }

  std::shared_ptr<OpenedPage> root;
  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<Page> page;
};

TEST_F(SectionMemberListTest, AsksTheSectionAndTheFirstPageTogetherAndPagesOnWhileFull) {
  answer(kSection, section(3));
  answer(kMembers, {{200, members(20), false}, {200, members(0), false}});
  ASSERT_TRUE(open());
  ASSERT_EQ(count(kMembers), 1u);
  EXPECT_EQ(paging(requestsOf(kMembers)[0]), "0/20/false");
  EXPECT_EQ(page->contentTableView()->numberOfRows(0), 20);
  EXPECT_EQ(page->contentTableView()->rectForRow({0, 0}).height(), Page::kRowHeight);
  EXPECT_EQ(page->loadMoreFlag(), 0);

  pullForMore();
  // The flag is the sign to wait for: the second page is empty, so the list stays at 20 and would
  // not show that the answer came.
  ASSERT_TRUE(until([&] { return page->loadMoreFlag() == 1; }));
  ASSERT_EQ(count(kMembers), 2u);
  EXPECT_EQ(paging(requestsOf(kMembers)[1]), "1/20/false");
  EXPECT_EQ(uids().size(), 20u);
}

TEST_F(SectionMemberListTest, AShortFirstPageStopsPagingAndAnEmptySectionShowsNothing) {
  answer(kSection, section(3));
  answer(kMembers, members(19));
  ASSERT_TRUE(open());
  EXPECT_EQ(page->loadMoreFlag(), 1);
  pullForMore();
  EXPECT_EQ(count(kMembers), 1u);

  answer(kMembers, members(0));
  // Loads again from the start, and the empty answer has to replace the 19 members. The wait is
  // for an empty list because the list already has a value.
  page->loadData();
  ASSERT_TRUE(until([&] { return page->memberList()->empty(); }));
  // Unlike the search pages, which fill the table with one empty row, this list shows no section.
  EXPECT_EQ(page->contentTableView()->numberOfSections(), 0);
  EXPECT_FALSE(loadFailure(*page->contentTableView())) << "an empty section is no failure";
}

// A first page that failed, or was not asked for without a network, says so under the list in
// place of a blank page; its button pulls again and the members take it away.
TEST_F(SectionMemberListTest, AFailedOrOfflineFirstPageSaysSoAndItsButtonPullsAgain) {
  // The section loads well, so the failure shown can come from the member request alone.
  answer(kSection, section(3));
  // Uses push() because open() would wait for members that do not come at first.
  expectFailedFirstPageSaysSoAndAsksAgain(
      kMembers, members(2), [&] { return push(); }, &Page::memberList);
}

// A sheet needs two things: the reader's role in the section is 1, and the tapped member's role is
// 2 or 3. The button then offers the other of those two roles.
TEST_F(SectionMemberListTest, OnlyTheOwnerGetsTheRoleSheetAndOnlyForMembersAndManagers) {
  struct Case {
    int sectionRole;
    bool sectionLoads;
    long row;
    const char* button;  // nullptr: no sheet
  };
  // The owner taps each row of team() in turn; then a manager and a plain member tap rows that
  // would give the owner a sheet. In the last case the section fails to load, so the page does not
  // learn that the reader is the owner and offers nothing.
  for (const Case& c : {Case{1, true, 0, nullptr}, Case{1, true, 1, Page::kToManagerKey},
                        Case{1, true, 2, Page::kToMemberKey}, Case{1, true, 3, nullptr},
                        Case{1, true, 4, nullptr}, Case{2, true, 1, nullptr}, Case{2, true, 2, nullptr},
                        Case{3, true, 1, nullptr}, Case{1, false, 1, nullptr}}) {
    SCOPED_TRACE(testing::Message() << c.sectionRole << c.sectionLoads << c.row);
    const std::size_t asked = count(kSection);
    if (c.sectionLoads)
      answer(kSection, section(c.sectionRole));
    else
      answer(kSection, R"({"code": "FORUM/ERROR", "message": "no"})", 500);
    answer(kMembers, team());
    ASSERT_TRUE(open(plat::Value::dictionary({{"sectionId", "s1"}}), c.sectionLoads));
    if (!c.sectionLoads) {
      // With no section name to wait for, the test at least makes sure that the section was asked
      // for before it taps.
      ASSERT_TRUE(until([&] { return count(kSection) == asked + 1; }));
    }
    ui.settle();
    ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, c.row)) << ui.lastFailure();
    const auto alert = ui.currentAlert();
    if (c.button) {
      ASSERT_TRUE(alert);
      EXPECT_EQ(alert->title, "");
      EXPECT_EQ(alert->buttons, (std::vector<std::string>{text(c.button), text(Page::kCancelKey)}));
      // Cancelling must send nothing, which the count of role requests below checks for this case
      // too.
      ui.pressAlertButton(text(Page::kCancelKey));
    } else {
      // No alert and an alert without buttons both count as no sheet.
      EXPECT_FALSE(alert && !alert->buttons.empty());
    }
    ui.settle();
    EXPECT_EQ(count(kRole), 0u);
    // Takes this round's page off the window, so the next round starts with a page and a
    // navigation of its own.
    window->setRootViewController(nullptr);
    ui.settle();
  }
}

TEST_F(SectionMemberListTest, EachRowSaysTheRoleOfWhoLeadsOrWaitsToBeAccepted) {
  answer(kSection, section(1));
  answer(kMembers, team());
  ASSERT_TRUE(open());
  ui.settle();
  // In the row order of team(). An empty key marks a row without a role text; the loop tests its
  // first character so as not to look up a text for it.
  const char* const keys[] = {SectionMemberListCell::kOwnerKey, "", SectionMemberListCell::kManagerKey, "",
                              SectionMemberListCell::kWaitingKey};
  for (long i = 0; i < 5; ++i)
    EXPECT_EQ(row(i)->roleLable()->text(), *keys[i] ? text(keys[i]) : std::string()) << i;
}

// Follows one change all the way: tap, sheet, request, reply, then the list, the row, the notice
// and the toast.
TEST_F(SectionMemberListTest, MakingAMemberAManagerUpdatesTheRowPostsTheChangeAndToasts) {
  answer(kSection, section(1));
  answer(kMembers, team());
  answer(kRole, member(kAuthor, 2));
  std::vector<plat::Value> notices;
  // Observes before the change is made so as not to miss the notice. The block refers to the local
  // vector, so it is removed again before the test ends.
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      Page::kRoleChangeNotification, [&](const plat::Notification& n) { notices.push_back(n.object); });
  ASSERT_TRUE(open());
  EXPECT_EQ(row(1)->roleLable()->text(), "");
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, 1));
  ASSERT_TRUE(ui.pressAlertButton(text(Page::kToManagerKey)));
  ASSERT_TRUE(until([&] { return !notices.empty(); }));
  plat::NotificationCenter::defaultCenter()->removeObserver(token);

  const auto sent = requestsOf(kRole);
  ASSERT_EQ(sent.size(), 1u);
  const auto body = plat::Value::fromJSON(sent[0].body);
  EXPECT_EQ(body["forum_id"], plat::Value("s1"));
  EXPECT_EQ(body["uid"].unsignedLongLongValue(), kAuthor);
  EXPECT_EQ(body["role"].integerValue(), 2);
  // The notice names its fields differently from the request: forum_id becomes section_id and uid
  // becomes user_id. 1002 is the author's uid.
  EXPECT_EQ(notices[0],
            plat::Value::dictionary(
                {{"section_id", "s1"}, {"user_id", std::uint64_t{1002}}, {"role", std::uint32_t{2}}}));
  EXPECT_EQ((*page->memberList())[1].role, 2u);
  EXPECT_EQ(row(1)->roleLable()->text(), text(SectionMemberListCell::kManagerKey));
  EXPECT_EQ(toastsIn(page->view()), (std::vector<std::string>{text(Page::kChangeSuccessKey)}));

  // And back: the manager becomes a member again, without a role text.
  toastsGo();
  answer(kRole, member(kAuthor, 3));
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, 1)) << ui.lastFailure();
  ASSERT_TRUE(ui.pressAlertButton(text(Page::kToMemberKey)));
  // The count alone could be met as soon as the request is sent, so the wait also asks for the
  // role that the reply sets.
  ASSERT_TRUE(until([&] { return count(kRole) == 2 && (*page->memberList())[1].role == 3; }));
  EXPECT_EQ(plat::Value::fromJSON(requestsOf(kRole)[1].body)["role"].integerValue(), 3);
  EXPECT_EQ(row(1)->roleLable()->text(), "");
}

TEST_F(SectionMemberListTest, AReplyForSomeoneElseStillPostsAndAFailureChangesNothing) {
  answer(kSection, section(1));
  answer(kMembers, team());
  // 9999 is no uid in team(), so the reply matches no row.
  answer(kRole, member(9999, 2));
  std::vector<plat::Value> notices;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      Page::kRoleChangeNotification, [&](const plat::Notification& n) { notices.push_back(n.object); });
  ASSERT_TRUE(open());
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, 1));
  ASSERT_TRUE(ui.pressAlertButton(text(Page::kToManagerKey)));
  ASSERT_TRUE(until([&] { return notices.size() == 1; }));
  // The notice carries the uid of the tapped member, not the one in the reply, while the row keeps
  // its role 3 because the reply named someone else.
  EXPECT_EQ(notices[0]["user_id"].unsignedLongLongValue(), kAuthor);
  EXPECT_EQ((*page->memberList())[1].role, 3u);
  ASSERT_TRUE(until([&] { return toastsIn(page->view()).size() == 1; }));

  // The first toast has to be gone, or the count of 1 awaited below would be met before the
  // refusal is shown.
  toastsGo();
  answer(kRole, R"({"code": "FORUM/ERROR", "message": "Refused"})", 500);
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, 2)) << ui.lastFailure();
  ASSERT_TRUE(ui.pressAlertButton(text(Page::kToMemberKey)));
  ASSERT_TRUE(until([&] { return count(kRole) == 2 && toastsIn(page->view()).size() == 1; }));
  ui.settle();
  // Removed only after the refusal, so that a wrong second notice would have been counted.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ((*page->memberList())[2].role, 2u);
}

TEST_F(SectionMemberListTest, ThePickerHandsTheMemberBackAndCloses) {
  answer(kSection, section(1));
  answer(kMembers, team());
  auto picked = std::make_shared<Picked>();
  root = std::make_shared<OpenedPage>("Root", plat::Value());
  navigation = ui.showInNavigation(root);
  // Does not use push(), because the delegate has to be set between making the page and showing
  // it. The made object is kept in its own variable, since it is cast both to the page and to the
  // picker's interface.
  auto made = ForumScreenFactory::create(SelectAtMemberPage::kClassName,
                                         plat::Value::dictionary({{"sectionId", "s1"}, {"isNeedAt", true}}));
  page = std::dynamic_pointer_cast<Page>(made);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->isNeedAt());
  std::dynamic_pointer_cast<SelectAtMemberPage>(made)->setSelectAtMemberDelegate(picked);
  navigation->pushViewController(page, false);
  ASSERT_TRUE(animateUntil([&] { return page->memberList() && page->sectionInfo().name; }));
  // The names come separately from the member list, so the row is watched until it has one; the
  // pick below is expected to hand back "Ann".
  ASSERT_TRUE(until([&] { return row(1)->nameLabel()->text() == "Ann"; }));

  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, 1));
  ui.runAnimations();
  // The reader is the owner and row 1 a member, which would bring up the role sheet without
  // isNeedAt. Picking takes its place.
  EXPECT_FALSE(ui.currentAlert());
  // Comparing the whole vector also shows that the delegate was called once.
  EXPECT_EQ(picked->picks, (std::vector<std::pair<std::uint64_t, std::string>>{{kAuthor, "Ann"}}));
  EXPECT_EQ(navigation->topViewController(), root);
}

// push() hides the bar in both rounds, and just the isBeforeNavHide argument differs. With false
// the bar stays visible after closing, so the page goes by the argument and not by the state it
// found.
TEST_F(SectionMemberListTest, LeavingHidesTheBarAgainOnlyWhenThePageBelowHidIt) {
  for (bool hide : {true, false}) {
    SCOPED_TRACE(hide);
    answer(kSection, section(3));
    answer(kMembers, team());
    ASSERT_TRUE(open(plat::Value::dictionary({{"sectionId", "s1"}, {"isBeforeNavHide", hide}})));
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(page->title(), text(Page::kTitleKey));
    ASSERT_TRUE(ui.tap(page->navigationItem().leftBarButtonItem()));
    // The pop is animated, so the top page and the bar are read after the animation has run.
    ui.runAnimations();
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(navigation->isNavigationBarHidden(), hide);
    window->setRootViewController(nullptr);
    ui.settle();
  }
}

}  // namespace
