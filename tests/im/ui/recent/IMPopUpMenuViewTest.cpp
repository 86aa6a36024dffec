/*
 * Drives the recent page's pop-up menu from both ends: which rows it offers for given flags,
 * properties and components, and what happens on screen after a row is picked. A test prepares the
 * stub held in `recent`, opens the page, and takes a menu either from the page's decorators or
 * from setType. Rows are then chosen in the shown table, so a pick runs the menu's own selection
 * handling and the resulting page is read from the top of the navigation stack. The stub supplies
 * users, policies and request outcomes, and its call journal shows what was finally sent.
 */
#include "im/ui/recent/IMPopUpMenuView.h"

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/recent/RecentHeaderViewDecorator.h"
#include "im/ui/recent/RecentTestSupport.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AnimationCenter.h"
#include "platform/ui/TextField.h"
#include "support/ReadingTimeSteps.h"

namespace {

using Strings = std::vector<std::string>;

class IMPopUpMenuViewTest : public RecentTest {
 protected:
  static Strings titles(const std::shared_ptr<IMPopUpMenuView>& menu) {
    Strings out;
    for (const auto& item : menu->menuItems())
      out.push_back(item.title);
    return out;
  }
  // Walks two steps back from the page's outermost decorator and expects the header decorator
  // there. If the chain is put together in another order the cast fails and null comes back, so
  // the position of the header decorator matters to the tests that use this.
  std::shared_ptr<IMPopUpMenuView> menuOfPage() {
    const auto network = page->decorator()->previousDecorator();
    const auto header = std::dynamic_pointer_cast<RecentHeaderViewDecorator>(network->previousDecorator());
    return header ? header->popUpMenu() : nullptr;
  }
  // Shows the menu and picks the row.
  void choose(const std::shared_ptr<IMPopUpMenuView>& menu, long row) {
    // The table has to be on screen and settled before a row can be picked. The animations run
    // afterwards so that a pushed page is already on top when the caller looks. A failed ASSERT
    // leaves just this helper, not the calling test, so callers still check what they find next.
    menu->showPopUpMenuInView(page->view());
    ui->settle();
    ASSERT_TRUE(ui->selectRow(menu->tableview(), 0, row)) << ui->lastFailure();
    ui->runAnimations();
  }
  std::shared_ptr<IMCommonSelectPage> picker() {
    // Null when the top page is of another type, which is why the callers assert the result before
    // using it.
    return std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  }
  std::shared_ptr<plat::AlertController> alertOn(const plat::ViewControllerPtr& host) {
    // Gives null both when nothing is presented and when the presented page is no alert, so it can
    // serve as the condition of a wait.
    return std::dynamic_pointer_cast<plat::AlertController>(host->presentedViewController());
  }
};

TEST_F(IMPopUpMenuViewTest, ItemsFollowTheFlagsPropertiesAndComponents) {
  start(R"([{"name": "im_close_friend", "value": true}])");
  open();
  // Flags 63 would also allow the add-friends row, but im_close_friend takes it out. With neither
  // a QR component nor a bug-report uid set here, three rows are left.
  const auto three = IMPopUpMenuView::setType(63, true, page);
  EXPECT_EQ(titles(three), (Strings{"Chat_PopUpMenu_Start_Group_Chat", "Chat_PopUpMenu_Add_Official_Account",
                                    "Chat_PopUpMenu_File_Assistant_Title"}));
  // Left edge 375 - 170 - 5 = 200, so the list ends 5 points short of 375. The height is three
  // rows of 44 plus 6 points above the table, 138 in all.
  EXPECT_EQ(three->containView()->frame(), (plat::Rect{375 - 170 - 5, 65, 170, 3 * 44 + 6}));

  const auto groupList = IMPopUpMenuView::setType(66, false, page);
  EXPECT_EQ(titles(groupList),
            (Strings{"AddFriendMainViewController_SearchGroup", "Chat_PopUpMenu_Start_Group_Chat"}));
  groupList->showPopUpMenuInView(page->view());
  ui->settle();
  // This menu was built with false as its second argument: its cells hide the left image and the
  // label moves up to x = 10. The separator shows between the rows, so row 0 has one and row 1,
  // the last, has none.
  for (long row = 0; row < 2; ++row) {
    const auto cell =
        std::dynamic_pointer_cast<IMPopUpMenuCell>(groupList->tableview()->cellForRow({0, row}));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->leftImageView()->isHidden());
    EXPECT_EQ(cell->rightTextLabel()->frame().origin.x, 10);
    EXPECT_EQ(cell->sperateLineImageView()->isHidden(), row == 1);
  }
}

TEST_F(IMPopUpMenuViewTest, AllSixItemsWithTheQRComponentAndABugUidAndTheFrameMaths) {
  // The component entry brings the scanning row and the uid property the bug-report row, which
  // completes the list of six.
  startWith(R"({"namespace": "rar.od.irodov", "name": "qr-code"})", "TestEventListener",
            R"([{"name": "im_bug_feedback_uid", "value": "77"}])");
  open();
  const auto menu = menuOfPage();
  ASSERT_TRUE(menu);
  EXPECT_EQ(titles(menu),
            (Strings{"Chat_PopUpMenu_Add_Friends", "Chat_PopUpMenu_Start_Group_Chat",
                     "Chat_PopUpMenu_Add_Official_Account", "Chat_PopUpMenu_File_Assistant_Title",
                     "Chat_PopUpMenu_Scanning", "Chat_PopUpMenu_Bug_Report"}));
  for (const auto& item : menu->menuItems())
    EXPECT_FALSE(item.image.name().empty()) << item.title;
  EXPECT_EQ(menu->frame(), plat::Screen::main().bounds());
  // Six rows give 6 * 44 + 6 = 270. The table starts 6 points down inside that and takes the
  // remaining 264.
  EXPECT_EQ(menu->containView()->frame(), (plat::Rect{200, 65, 170, 270}));
  EXPECT_EQ(menu->tableview()->frame(), (plat::Rect{0, 6, 170, 264}));
  // Scaling about 88 % across the top edge keeps the frame where it is.
  EXPECT_EQ(menu->containAnchorPoint(), (plat::Point{0.88, 0}));
  // The position is where the anchor point lies in the parent: 200 + 0.88 * 170 = 349.6. Taking
  // 0.88 * 170 = 149.6 off again gives the left edge of 200, so anchor and position have to change
  // together or the list would jump sideways.
  EXPECT_DOUBLE_EQ(menu->containPosition().x, 200 + 0.88 * 170);
  EXPECT_DOUBLE_EQ(menu->containPosition().y, 65);
}

TEST_F(IMPopUpMenuViewTest, ThePlusButtonTogglesTheMenuTheOverlayClosesItAndAChoiceRemovesItAtOnce) {
  start();
  open();
  const auto plus = page->navigationItem().rightBarButtonItems()[0];
  ASSERT_TRUE(ui->tap(plus)) << ui->lastFailure();
  ui->settle();
  const auto menu = menuOfPage();
  // The menu hangs in the window, not in the page's view, although the page's view is what
  // showPopUpMenuInView receives.
  ASSERT_EQ(menu->superview().get(), window.get());
  EXPECT_EQ(menu->alpha(), 1);
  EXPECT_EQ(menu->backgroundColor(), plat::Color(0, 0, 0, 0.3));

  // A second tap closes it with the 0.3 s shrinking animation.
  plat::AnimationCenter::reset();
  // The call that shows the menu closes it when it is already up. The animation records were
  // cleared just before, so the last record read below belongs to this closing.
  menu->showPopUpMenuInView(page->view());
  ASSERT_FALSE(plat::AnimationCenter::shared().records().empty());
  const auto close = plat::AnimationCenter::shared().records().back();
  EXPECT_DOUBLE_EQ(close.duration, 0.3);
  // The mask compares just these two options; other bits in the record do not matter to the test.
  EXPECT_EQ(close.options & (plat::kAnimationCurveEaseOut | plat::kAnimationBeginFromCurrentState),
            plat::kAnimationCurveEaseOut | plat::kAnimationBeginFromCurrentState);
  // The transform holds its end value as soon as the closing begins, while the view itself stays
  // in the window until the animation's time is up.
  EXPECT_EQ(menu->containView()->transform(), plat::AffineTransform::scale(0.01, 0.01));
  // At 0.29 s the menu is still attached; the next 0.01 s completes the 0.3 s and detaches it.
  advance(0.29);
  EXPECT_EQ(menu->superview().get(), window.get());
  advance(0.01);
  EXPECT_FALSE(menu->superview());

  // The overlay outside the list closes it too; the same menu shows again.
  menu->showPopUpMenuInView(page->view());
  ui->settle();
  // Closing left the list scaled to 0.01, so showing the menu again has to restore the identity
  // transform or the list would come back almost invisible.
  EXPECT_EQ(menu->containView()->transform(), plat::AffineTransform::identity());
  // The list starts at x = 200, so a press at x = 20 lands on the overlay beside it.
  ASSERT_TRUE(ui->press(menu, plat::Point{20, 500})) << ui->lastFailure();
  ui->lift();
  advance(0.3);
  EXPECT_FALSE(menu->superview());

  // Choosing removes it without an animation.
  menu->showPopUpMenuInView(page->view());
  ui->settle();
  ASSERT_TRUE(ui->selectRow(menu->tableview(), 0, 2));
  // Checked without letting any time pass after the pick, so a removal that waited for an
  // animation would fail here.
  EXPECT_FALSE(menu->superview());
  EXPECT_EQ(menu->indexPath()->row, 2);
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController()->className(), "PublicAccountAddViewController");
}

TEST_F(IMPopUpMenuViewTest, TheChoiceGoesByTheItemNotItsTitle) {
  // A bug-report name equal to the group-chat title opens the bug-report chat.
  start(R"([{"name": "im_bug_feedback_uid", "value": "77"},
            {"name": "im_bug_feedback_name", "value": "Chat_PopUpMenu_Start_Group_Chat"}])");
  // These two people own the conversations that the bug-report and file-assistant rows must open,
  // p77 and p281474976720003.
  person(77, 10);
  person(281474976720003ull, 10);
  open();
  const auto menu = IMPopUpMenuView::setType(63, true, page);
  ASSERT_EQ(titles(menu).back(), "Chat_PopUpMenu_Start_Group_Chat");
  // The last row now reads the same as row 1, the real group-chat row. A handler that looked the
  // choice up by title would reach row 1 first and open the member picker instead of a chat.
  choose(menu, static_cast<long>(menu->menuItems().size()) - 1);
  auto chat = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->className(), "MessageViewController");
  EXPECT_EQ(chat->arguments()["conversation"].stringValue(), "p77");
  // Back to the root first, because the next pick shows the menu over the page again. The same
  // menu object is used a second time after its removal.
  navigation->popToRootViewController(false);
  ui->settle();

  // The file assistant opens its fixed conversation.
  choose(menu, 3);
  chat = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->arguments()["conversation"].stringValue(), "p281474976720003");
}

TEST_F(IMPopUpMenuViewTest, AddingAFriendAsksForANoteAcrossOrganisationsOrUnderThePolicy) {
  start();
  open();
  struct Case {
    std::uint64_t theirOrg;
    std::vector<IMSOrgPolicy> policies;
    bool note;
  };
  recent->myOrgId = 1;
  // With own organisation 1, the first case asks for a note because 2 differs from 1, whatever the
  // policies. The second is the same organisation with the policy at "1". The third has that
  // policy at "0" and an unrelated one at "1", so matching on the value without the key would
  // wrongly ask for a note.
  const std::vector<Case> cases = {
      {2, {}, true},
      {1, {{"friend_without_approval", "1"}}, true},
      {1, {{"friend_without_approval", "0"}, {"other", "1"}}, false},
  };
  const auto menu = IMPopUpMenuView::setType(63, true, page);
  for (const auto& c : cases) {
    // Gives each case its own trace number: 2 * 10 + 0 = 20, then 11, then 12.
    SCOPED_TRACE(c.theirOrg * 10 + c.policies.size());
    recent->journal.clear();
    recent->users[42] = RecentUser{42, "Bob", "bob", false, c.theirOrg};
    recent->policies = c.policies;
    choose(menu, 0);
    const auto chooser = picker();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->options(), 0x01);
    EXPECT_EQ(chooser->userCellStyle(), 0);
    EXPECT_EQ(chooser->titleText(), "AddFriendsTitle");
    chooser->onUserCellClickBlock(42);
    // The alert comes up only after the user and the policies have been answered, so the test
    // waits for it. By then the progress HUD must be gone.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return alertOn(chooser) != nullptr; }));
    const auto alert = alertOn(chooser);
    EXPECT_TRUE(hudTexts(chooser->view()).empty());
    if (c.note) {
      EXPECT_EQ(alert->title(), "SubGroupManageViewController_add_friend_title");
      ASSERT_EQ(alert->textFields().size(), 1u);
      EXPECT_EQ(alert->textFields()[0]->placeholder(), "SubGroupManageViewController_add_friend_placeholder");
      alert->textFields()[0]->setText("hi, it's me");
    } else {
      EXPECT_EQ(alert->title(), "FriendInfoViewController_alert_Title_AddFriend: Bob");
      EXPECT_TRUE(alert->textFields().empty());
    }
    ASSERT_TRUE(alert->pressAction("Common_msg_Confirm"));
    ui->runAnimations();
    // Without a text field the request still goes out, with an empty note. The typed text contains
    // an apostrophe, which has to arrive unchanged.
    EXPECT_EQ(recent->calls().back(), c.note ? "add friend 42 note 'hi, it's me'" : "add friend 42 note ''");
    EXPECT_EQ(hudTexts(chooser->view()), Strings{c.note ? "SubgroupManagerViewController_friend_request_sent"
                                                        : "SubGroupManageViewController_add_friend_success"});
    EXPECT_EQ(navigation->topViewController(), chooser);  // the picker stays for another try
    advance(plat::ReadingTime::kCap);
    EXPECT_TRUE(hudTexts(chooser->view()).empty());
    // The picker is still on the stack at this point; it has to go before the next case shows the
    // menu over the page.
    navigation->popToRootViewController(false);
    ui->settle();
  }
}

TEST_F(IMPopUpMenuViewTest, AddFriendFailuresShowTheirTextInThePicker) {
  start();
  open();
  const auto menu = IMPopUpMenuView::setType(63, true, page);
  choose(menu, 0);
  const auto chooser = picker();
  ASSERT_TRUE(chooser);
  // An unknown user: the lookup runs off the main thread and its failure shows.
  chooser->onUserCellClickBlock(42);
  // Waits first for a HUD to appear and then for its text, because the answer comes later than the
  // click.
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return !hudTexts(chooser->view()).empty(); }));
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return hudTexts(chooser->view()) != Strings{""}; }));
  EXPECT_EQ(hudTexts(chooser->view()), Strings{"IMSDK/NET_REQUEST_FAIL"});
  // The first journal entry also names the thread, which proves that the lookup did not block the
  // main one.
  EXPECT_EQ(recent->calls().front(), "sync user on worker");

  // A failed policy request.
  recent->users[42] = RecentUser{42, "Bob", "bob", false, 0};
  // An empty optional stands for a policy request that failed. The empty list used further down is
  // a successful answer without policies, and that one does lead to the alert.
  recent->policies.reset();
  chooser->onUserCellClickBlock(42);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return hudTexts(chooser->view()) == Strings{"policies failed"}; }));
  // The flow stops at the failed policies: the user is never asked to confirm a request whose kind
  // could not be decided.
  EXPECT_FALSE(alertOn(chooser));

  // A failed request.
  recent->policies = std::vector<IMSOrgPolicy>{};
  // Here everything up to the confirmation succeeds and just the sending fails, so the alert
  // appears first and the error text follows it.
  recent->addFriendSucceeds = false;
  chooser->onUserCellClickBlock(42);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return alertOn(chooser) != nullptr; }));
  ASSERT_TRUE(alertOn(chooser)->pressAction("Common_msg_Confirm"));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return hudTexts(chooser->view()) == Strings{"add failed"}; }));
}

TEST_F(IMPopUpMenuViewTest, StartingAGroupChatForcesTheUserAndEndsOnTheNewGroupsChat) {
  start();
  const auto groupConversation = groupChat(9);
  open();
  const auto menu = IMPopUpMenuView::setType(63, true, page);
  choose(menu, 1);
  const auto chooser = picker();
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->options(), 0x11);
  EXPECT_EQ(chooser->userCellStyle(), 1);
  EXPECT_EQ(chooser->titleText(), "AddGroupMemberViewController_select_group_member");
  // The picker asks this callback whether a user is selected for good. It has to be set before it
  // is called, and it says yes to the own id and no to 42.
  ASSERT_TRUE(chooser->isForceSelectedUid);
  EXPECT_TRUE(chooser->isForceSelectedUid(kMe));
  EXPECT_FALSE(chooser->isForceSelectedUid(42));

  // 9223372036854775813 is 2^63 + 5, above the largest signed 64-bit value. It must reach the
  // create page as that same positive number, so no step on the way may go through a signed type.
  chooser->onMultiSelectFinished({kMe, 9223372036854775813ull});
  ui->runAnimations();
  const auto create = std::dynamic_pointer_cast<IMCreateGroupViewController>(navigation->topViewController());
  ASSERT_TRUE(create);
  EXPECT_EQ(create->selectMembers(), (Strings{"1001", "9223372036854775813"}));
  EXPECT_FALSE(create->isNeedIntroduction());

  IMSGroup group;
  group.groupId = 9;
  group.convId = "g9";
  // Calls the block as the create page does once a group exists, passing the page itself. Group 9
  // already has its conversation, g9, which is the one the chat must open.
  create->createGroupBlock(IMSGroupObject::create(group, kMe, nullptr, nullptr), create);
  ui->runAnimations();
  // Picker and create page have both left the stack, so going back from the new chat leads
  // straight to the recent page.
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(navigation->viewControllers()[0], page);
  const auto chat = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->arguments()["conversation"].stringValue(), groupConversation->conversationID());
  EXPECT_TRUE(chat->hidesBottomBarWhenPushed());
}

}  // namespace
