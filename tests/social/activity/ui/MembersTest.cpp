/*
 * Checks how an activity's members are shown: the length of a stay, a member's row, the box of
 * avatars and the paged list. The first three feed hand-built ActivityMember values straight into
 * the helper and the views, while the list page loads from the fixture's scripted server and is
 * judged by its rows and the requests it sent. The screen width is part of the shared device
 * facts, so a test sets it before it builds the box.
 */
#include "platform/app/Device.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/NavigationController.h"
#include "social/activity/ui/ActivityListPages.h"
#include "social/activity/ui/ActivityMemberListViewController.h"
#include "social/activity/ui/ActivityMemberViewCell.h"
#include "social/activity/ui/ActivityScreenFixture.h"
#include "social/activity/ui/UserListView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// Times that are left out stay unset, and that is what separates the four kinds of row: signed in,
// signed out, both and neither.
ActivityMember member(std::uint64_t uid, std::optional<double> in = std::nullopt,
                      std::optional<double> out = std::nullopt) {
  ActivityMember m;
  m.uid = uid;
  if (in) m.signInAt = plat::Date{*in};
  if (out) m.signOutAt = plat::Date{*out};
  return m;
}

std::vector<ActivityMember> members(int count) {
  std::vector<ActivityMember> out;
  for (int i = 1; i <= count; ++i)
    out.push_back(member(static_cast<std::uint64_t>(i)));
  return out;
}

class MembersTest : public ActivityScreenTest {
 protected:
  void useScreenWidth(double width) {
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    plat::Device::set(facts);
  }
};

TEST_F(MembersTest, StaysCountInHalfHoursPastTheFirstMinute) {
  // What is left over after whole hours decides: up to 60 seconds adds nothing, up to 1800 adds
  // half an hour, and more adds a full one. So 7261 leaves 61 and gives 2.5, while 9001 leaves
  // 1801 and gives 3. A negative length counts as 0.
  struct Case {
    double seconds;
    const char* hours;
  } const cases[] = {{7200, "2"}, {7230, "2"}, {7260, "2"},   {7261, "2.5"}, {9000, "2.5"},
                     {9001, "3"}, {300, "0.5"}, {60, "0"},    {-60, "0"},    {0, "0"},
                     {3420, "1"}, {5400, "1.5"}};
  for (const auto& c : cases)
    EXPECT_EQ(ActivityComponentHelper::serviceDuration(c.seconds),
              plat::formatText(text("actMember_join_act_duration"), {std::string(c.hours)}))
        << c.seconds;
  // The cases above build their expected text from the same string table, so this literal pins the
  // finished wording itself.
  EXPECT_EQ(ActivityComponentHelper::serviceDuration(7261), "2.5小时");
}

TEST_F(MembersTest, ARowSaysHowTheMemberSigned) {
  auto cell = std::make_shared<ActivityMemberViewCell>();
  cell->setMember(member(5, 1000));
  EXPECT_EQ(cell->signSituationLabel()->text(), text("actMember_been_sign_in"));
  EXPECT_TRUE(cell->signDurationLabel()->isHidden());
  cell->setMember(member(5, std::nullopt, 1000));
  EXPECT_EQ(cell->signSituationLabel()->text(), text("actMember_been_sign_out"));
  EXPECT_TRUE(cell->signDurationLabel()->isHidden());
  // From 1000 to 10000 is 9000 seconds, which the duration label shows as 2.5 hours. Only a member
  // with both times gets that label.
  cell->setMember(member(5, 1000, 1000 + 9000));
  EXPECT_EQ(cell->signSituationLabel()->text(), text("actMember_been_sign_in_and_out"));
  EXPECT_FALSE(cell->signDurationLabel()->isHidden());
  EXPECT_EQ(cell->signDurationLabel()->text(),
            plat::formatText(text("actMember_join_act_duration"), {"2.5"}));
  // The same cell is filled four times, as a list reuses its cells, so a member without times must
  // clear what the last one left.
  cell->setMember(member(5));
  EXPECT_TRUE(cell->signSituationLabel()->isHidden());
  EXPECT_EQ(cell->uid(), 5);
}

TEST_F(MembersTest, TheBoxShowsAsManyAvatarsAsTheScreenHolds) {
  struct Case {
    double width;
    std::size_t avatars;
  } const cases[] = {{320, 4}, {375, 5}, {414, 6}};
  for (const auto& c : cases) {
    useScreenWidth(c.width);
    auto box = UserListView::initWithFrame({{0, 0}, {c.width, 0}});
    box->fillWithArray(members(7), 50, 7);
    EXPECT_EQ(box->memberViewArray().size(), c.avatars) << c.width;
    // The box was created with height 0 and sets its own height when it is filled.
    EXPECT_DOUBLE_EQ(box->frame().height(), 107);
    // The content width is the same at all three screen widths, so it does not follow the number
    // of avatars drawn.
    EXPECT_DOUBLE_EQ(box->scorller()->contentSize().width, 420);
  }
  // A second fill replaces the avatars.
  auto box = UserListView::initWithFrame({{0, 0}, {414, 0}});
  box->fillWithArray(members(7), 50, 7);
  box->fillWithArray(members(2), 50, 2);
  EXPECT_EQ(box->memberViewArray().size(), 2u);
}

TEST_F(MembersTest, TheCountAndTheNoMemberText) {
  auto box = UserListView::initWithFrame({{0, 0}, {375, 0}});
  // A count of -1 with an empty list reads as 0 of 50 and shows the no-member text.
  box->fillWithArray(std::vector<ActivityMember>{}, 50, -1);
  EXPECT_EQ(box->joinNum()->text(), plat::formatText(text("userlistview_current_join_members"), {"0", "50"}));
  EXPECT_FALSE(box->noResultLabel()->isHidden());
  // A limit of 0 means unlimited and switches to the other wording. Without a list the count alone
  // decides: 3 hides the no-member text, and 0 below shows it.
  box->fillWithArray(std::nullopt, 0, 3);
  EXPECT_EQ(box->joinNum()->text(), plat::formatText(text("userlistview_not_limit"), {"3"}));
  EXPECT_TRUE(box->noResultLabel()->isHidden());
  box->fillWithArray(std::nullopt, 0, 0);
  EXPECT_FALSE(box->noResultLabel()->isHidden());
  EXPECT_EQ(box->title()->text(), text("userlistview_join_members"));
}

TEST_F(MembersTest, AFullPageOfMembersAsksTheNextOffset) {
  // Twenty rows make a full page, after which the list must expect more. The single row of the
  // second answer falls short of that and ends the paging.
  plat::Value rows = plat::Value::array();
  for (int i = 1; i <= 20; ++i)
    rows.push_back(plat::Value::dictionary({{"uid", i}}));
  server.respond("GET", "/v0.2/activities/8/users", 200, rows.toJSON());
  auto page = std::make_shared<ActivityMemberListViewController>();
  page->setActivityID(8);
  ui.showInNavigation(page);
  ASSERT_TRUE(until([&] { return page->members.size() == 20; }));
  EXPECT_FALSE(server.requests().front().params.contains("orderby"));
  EXPECT_FALSE(activity_list_pages::noMoreData(*page->tableView()));
  // Replaces the scripted answer before more is asked for; otherwise the first page would be
  // delivered again.
  server.respond("GET", "/v0.2/activities/8/users", 200, R"([{"uid": 21}])");
  QYV_beginLoadMore(*page->tableView());
  ASSERT_TRUE(until([&] { return page->members.size() == 21; }));
  // Each matching request overwrites the value, so the offset of the latest one remains: 20, the
  // number of rows already held.
  std::string lastOffset;
  for (const auto& request : server.requests())
    if (request.path == "/v0.2/activities/8/users") lastOffset = request.param("offset");
  EXPECT_EQ(lastOffset, "20");
  EXPECT_TRUE(activity_list_pages::noMoreData(*page->tableView()));
}

}  // namespace
