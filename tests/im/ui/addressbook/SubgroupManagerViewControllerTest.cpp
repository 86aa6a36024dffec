/*
 * Exercises the page that manages friend groups and, when given a friend's uri, lets the user
 * choose a group for a new friend. The fixture hands the page a group list and the uri before
 * pushing it over a source page, then reads rows back as short texts. Row numbers depend on the
 * mode: outside editing an add row comes first, so a group sits one row lower than it does while
 * editing. Actions go through taps, swipes and alerts, and are checked against the calls recorded
 * by the fake SDK and the notices shown on the page.
 */
#include "AddressBookTestSupport.h"
#include "im/ui/addressbook/SubgroupManagerViewController.h"
#include "platform/base/Text.h"
#include "platform/ui/AlertView.h"
#include "support/ReadingTimeSteps.h"

namespace {

class SubgroupManagerTest : public AddressBookTest {
 protected:
  void SetUp() override {
    AddressBookTest::SetUp();
    start();
    // The first value is the group id and the last the number of friends, which decides whether a
    // group may be deleted. Group 0 is the default one: the page shows it as "My friends", not by
    // the name given here.
    groups = {{0, "Default", "", "", 2},
              {5, "Classmates", "", "", 3},
              {6, "Empty", "", "", 0},
              {7, "Old", "", "", 0}};
  }
  void TearDown() override {
    page.reset();
    AddressBookTest::TearDown();
  }
  // An empty uri opens the page for managing, any other for choosing. The source page is shown
  // first so that there is something to return to when this page closes.
  void open(const std::string& friendUri = "") {
    showSource();
    page = SubgroupManagerViewController::create();
    page->setSubgroupArray(groups);
    page->setFriendUri(friendUri);
    navigation->pushViewController(page, false);
    settleAll();
  }
  plat::TableViewCellPtr row(long r) {
    ui->settle();
    // A row outside the visible area may have no cell yet, so it is scrolled into view and looked
    // up again after the layout has settled.
    if (!page->tableView()->cellForRow({0, r}))
      page->tableView()->scrollToRow({0, r}, plat::TableView::ScrollPosition::Middle, false);
    ui->settle();
    return page->tableView()->cellForRow({0, r});
  }
  // The cell's type tells the mode: "+" is the add row, "(lock)" marks a locked group while
  // managing, and "(v)" the checked group while choosing.
  std::string rowText(long r) {
    const auto cell = row(r);
    if (auto add = std::dynamic_pointer_cast<AddSubgroupCell>(cell)) return "+";
    if (auto manage = std::dynamic_pointer_cast<SubgroupManagerCell>(cell))
      return manage->groupNameTextField()->text() + (manage->showLockIcon() ? " (lock)" : "");
    if (auto select = std::dynamic_pointer_cast<SelectSubGroupCell>(cell))
      return select->subGroupName()->text() + (select->selectedImageView()->isHidden() ? "" : " (v)");
    return "?";
  }
  std::vector<std::string> rows() {
    std::vector<std::string> texts;
    for (long r = 0; r < page->tableView()->numberOfRows(0); ++r)
      texts.push_back(rowText(r));
    return texts;
  }
  // Gives the newest alert in the window's list, or null if the list is empty.
  std::shared_ptr<plat::AlertView> alert() const {
    const auto& alerts = window->shownAlerts();
    return alerts.empty() ? nullptr : alerts.back();
  }
  // Opens the create alert from the add row.
  std::shared_ptr<plat::TextField> openCreate() {
    // Row 0 is the add row only outside editing, so this must not be called while editing. EXPECT
    // is used because ASSERT cannot be used in a function that returns a value; the caller has to
    // check for null.
    EXPECT_TRUE(ui->selectRow(page->tableView(), 0, 0));
    const auto shown = alert();
    EXPECT_TRUE(shown);
    return shown ? shown->textFieldAtIndex(0) : nullptr;
  }
  // The same bar button enters and leaves editing, so two calls restore the first mode.
  void toggleEditing() {
    ASSERT_TRUE(ui->tap(page->navigationItem().rightBarButtonItem())) << ui->lastFailure();
    ui->settle();
  }

  std::vector<IMSFriendGroup> groups;
  std::shared_ptr<SubgroupManagerViewController> page;
};

TEST_F(SubgroupManagerTest, RowsInEachMode) {
  open();
  EXPECT_EQ(rows(), (std::vector<std::string>{"+", "My friends (lock)", "Classmates", "Empty", "Old"}));
  EXPECT_EQ(page->tableView()->swipeActions({0, 2}).size(), 0u) << "no deleting outside editing";
  toggleEditing();
  EXPECT_TRUE(page->isEditing());
  EXPECT_EQ(rows(), (std::vector<std::string>{"My friends (lock)", "Classmates", "Empty", "Old"}));
  // Without the add row, row 0 is now the default group, which must not offer deletion.
  EXPECT_EQ(page->editingStyleForRow(*page->tableView(), {0, 0}), plat::TableViewCell::EditingStyle::None);
  EXPECT_EQ(page->editingStyleForRow(*page->tableView(), {0, 1}), plat::TableViewCell::EditingStyle::Delete);
  toggleEditing();
  EXPECT_EQ(rows().front(), "+");
}

TEST_F(SubgroupManagerTest, ChooseModeStartsOnTheFirstGroupAndMovesTheCheck) {
  open("3001");
  EXPECT_EQ(rows(), (std::vector<std::string>{"+", "My friends (v)", "Classmates", "Empty", "Old"}));
  // Row 2 is "Classmates": the add row takes 0 and the default group 1. The check has to move, not
  // be added.
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 2));
  EXPECT_EQ(rows(), (std::vector<std::string>{"+", "My friends", "Classmates (v)", "Empty", "Old"}));
}

TEST_F(SubgroupManagerTest, NamesStopAt30UnitsAndComposedTextIsCutWhenItEnds) {
  open();
  const auto field = openCreate();
  ASSERT_TRUE(field);
  ASSERT_TRUE(ui->type(field, std::string(31, 'a'))) << ui->lastFailure();
  EXPECT_EQ(field->text(), std::string(30, 'a')) << "typing stops at 30";
  // 29 units plus the 2 inserted make 31, one over the limit. The text stays at 29 and is not
  // filled up to 30 with the "b".
  field->setText(std::string(29, 'a'));
  field->insertText("bc");
  EXPECT_EQ(field->text(), std::string(29, 'a')) << "a paste that would exceed is refused whole";
  field->setText(std::string(28, 'a'));
  field->setMarkedText("xyz");
  EXPECT_EQ(plat::text::utf16Length(field->text()), 31u) << "composing may run over";
  // Ending the composition applies the limit: 28 + 3 = 31 units are cut to 30, which drops the
  // "z".
  field->unmarkText();
  EXPECT_EQ(field->text(), std::string(28, 'a') + "xy");
}

TEST_F(SubgroupManagerTest, ABlankNameSendsNothingAndANewGroupIsAppended) {
  open();
  auto field = openCreate();
  field->setText("   ");
  ASSERT_TRUE(ui->pressAlertButton("OK"));
  settleAll();
  EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{"Name cannot be empty"}));
  EXPECT_EQ(fake->calls().size(), 0u);
  // Lets the first notice run out, otherwise it would still be found by the check for no notices
  // at the end.
  advance(support::kPastAnyNotice);

  field = openCreate();
  // The spaces around the name are trimmed before it is sent, as the recorded "create Family"
  // shows.
  field->setText(" Family ");
  ASSERT_TRUE(ui->pressAlertButton("OK"));
  settleAll();
  EXPECT_EQ(fake->count("create Family"), 1u);
  EXPECT_EQ(rows().back(), "Family");
  EXPECT_TRUE(hudTexts(page->view()).empty());
}

TEST_F(SubgroupManagerTest, ARenameShowsAtTheNextReload) {
  open();
  toggleEditing();
  const auto first = std::dynamic_pointer_cast<SubgroupManagerCell>(row(0));
  ASSERT_TRUE(ui->tap(first->groupNameTextField())) << ui->lastFailure();
  EXPECT_FALSE(alert()) << "the default group is not renamed";
  const auto second = std::dynamic_pointer_cast<SubgroupManagerCell>(row(1));
  ASSERT_TRUE(ui->tap(second->groupNameTextField())) << ui->lastFailure();
  const auto shown = alert();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->textFieldAtIndex(0)->text(), "Classmates");
  shown->textFieldAtIndex(0)->setText("Mates");
  ASSERT_TRUE(ui->pressAlertButton("OK"));
  settleAll();
  EXPECT_EQ(fake->count("rename 5 Mates"), 1u);
  EXPECT_EQ(rowText(1), "Classmates") << "not reloaded yet";
  // Leaving editing reloads the table. The add row is back, so the renamed group moves from row 1
  // to row 2.
  toggleEditing();
  EXPECT_EQ(rowText(2), "Mates");
}

TEST_F(SubgroupManagerTest, AGroupWithFriendsIsNotDeletedAndDeletesGoByGroupId) {
  open();
  toggleEditing();
  // Row 1 is "Classmates" with 3 friends: the page answers with a one-button alert and sends no
  // delete.
  page->tableView()->performSwipeAction({0, 1}, 0);
  settleAll();
  const auto refused = alert();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->tag(), SubgroupManagerViewController::kDeleteRefusedAlertTag);
  EXPECT_EQ(refused->numberOfButtons(), 1u);
  EXPECT_EQ(fake->count("delete 5"), 0u);
  ASSERT_TRUE(ui->pressAlertButton(0));

  // Two deletes in flight: each answer removes its own group, wherever it now is.
  page->tableView()->performSwipeAction({0, 2}, 0);
  // Sent before the first answer is handled. Once group 6 is gone, group 7 has moved from row 3 to
  // row 2, so removing by the remembered row would miss it.
  page->tableView()->performSwipeAction({0, 3}, 0);
  settleAll();
  EXPECT_EQ(fake->count("delete 6"), 1u);
  EXPECT_EQ(fake->count("delete 7"), 1u);
  EXPECT_EQ(rows(), (std::vector<std::string>{"My friends (lock)", "Classmates"}));
  ASSERT_EQ(page->subgroupArray().size(), 2u);
}

TEST_F(SubgroupManagerTest, ChooseModeAsksForANoteByPolicyOrOrganisation) {
  struct Case {
    const char* name;
    std::uint64_t theirOrg;
    std::vector<IMSOrgPolicy> policies;
    bool note;
  };
  // Each of the first two cases has one reason for a note: the policy value "1" with organisation
  // 7, or organisation 9 with no policy. The last has neither, so the friend is added directly.
  const std::vector<Case> cases = {{"policy 1", 7, {{"friend_without_approval", "1"}}, true},
                                   {"other organisation", 9, {}, true},
                                   {"same organisation", 7, {{"friend_without_approval", "0"}}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake->clearCalls();
    fake->policies = c.policies;
    knowUser(3001, "Dan", "dan", "", c.theirOrg);
    open("3001");
    ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 2));
    // The lookup is held so the page can be read while the request runs.
    fake->gate(3001);
    page->rightButton()->sendActionsForControlEvents(plat::kTouchUpInside);
    ASSERT_TRUE(fake->waitUntilGateReached());
    // Has to be read before the gate opens, since the button is enabled again once the request is
    // over.
    EXPECT_FALSE(page->rightButton()->isEnabled()) << "disabled while the request runs";
    fake->openGate();
    settleAll();
    if (c.note) {
      const auto shown = alert();
      ASSERT_TRUE(shown);
      shown->textFieldAtIndex(0)->setText("hello");
      ASSERT_TRUE(ui->pressAlertButton("OK"));
      settleAll();
      EXPECT_EQ(fake->count("addFriend 3001 note=hello group=5"), 1u);
      EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{"Request sent"}));
    } else {
      EXPECT_EQ(fake->count("addFriend 3001 note= group=5"), 1u);
      EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{"Friend added"}));
    }
    EXPECT_TRUE(page->rightButton()->isEnabled());
    // The organisation lookup must not be made on the main thread.
    EXPECT_EQ(fake->count("organisation on main"), 0u);
    EXPECT_EQ(navigation->topViewController(), page);
    // Two seconds on the test clock start the closing of the page, and running the animations
    // completes it.
    advance(2.0);
    ui->runAnimations();
    EXPECT_EQ(navigation->topViewController(), source) << "the page closes 2 s after success";
    page.reset();
  }
}

TEST_F(SubgroupManagerTest, ChooseModeFailuresEnableTheButtonAndAnEmptyListCannotConfirm) {
  fake->userError = serverError("IMSDK/LOOKUP_FAILED");
  open("3001");
  ASSERT_TRUE(ui->tap(page->navigationItem().rightBarButtonItem()));
  settleAll();
  EXPECT_TRUE(page->rightButton()->isEnabled());
  EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{"Lookup failed"}));
  // The user lookup comes before the policy query, so when it fails the policy is never asked for.
  EXPECT_EQ(fake->count("policy"), 0u);
  page.reset();

  // With no groups handed in and the group list request failing, there is nothing to select, and
  // the confirm button must stay disabled.
  groups.clear();
  fake->groupListError = serverError("IMSDK/NET_REQUEST_FAIL");
  open("3001");
  EXPECT_FALSE(page->rightButton()->isEnabled()) << "no group to choose";
  EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{"Network request failed"}));
}

}  // namespace
