/*
 * Drives the group creation page by taps and typed text against a recording SDK, and checks the
 * request sent, the notice shown and the screen it ends on. The fixture opens the page, fills the
 * name and presses the right bar item; `creations` then reads back the recorded calls, whose text
 * carries the name, the introduction, the join permission and the members. A test that needs the
 * state between request and answer sets `hold`, which parks answers in `held` until the test runs
 * them. Recorded calls, errors and the created id are shared fixture state, so a test making
 * several attempts must set or clear them between attempts.
 */
#include "im/ui/groups/members/CreateGroupViewController.h"

#include "im/ui/groups/members/CreateGroupScreens.h"
#include "im/ui/groups/search/GroupSearchTestSupport.h"
#include "platform/base/Text.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RequestHold.h"
#include "platform/ui/TextMetrics.h"
#include "support/ReadingTimeSteps.h"
#include "support/ShippedTexts.h"

using namespace std::chrono_literals;

namespace {

// A delegate whose optional method can be switched off. With `implements` false the page has to
// pass it over and hand the group to the block, though the delegate object is still set.
class RecordingDelegate : public CreateGroupViewControllerDelegate {
 public:
  bool implementsOnCreateGroupDone() const override { return implements; }
  void onCreateGroupDone(const IMSGroup& group, CreateGroupViewController&) override {
    taken.push_back(group.groupId);
  }
  bool implements = true;
  std::vector<std::uint64_t> taken;
};

class CreateGroupTest : public GroupSearchTest {
 protected:
  // The introduction flag is set before the page opens, so it is in place when the form is built.
  std::shared_ptr<CreateGroupViewController> openCreate(bool introduction = true) {
    auto page = CreateGroupViewController::init();
    page->isNeedIntroduction = introduction;
    return open(page);
  }
  // Presses Done and lets the queued work finish, so calls and notices can be read on return. The
  // ASSERTs leave only this helper: after a failure here the calling test still runs on.
  void done(const std::shared_ptr<CreateGroupViewController>& page) {
    const auto items = page->navigationItem().rightBarButtonItems();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(ui->tap(items[0])) << ui->lastFailure();
    settleAll();
  }
  // Clears the box first, because typing adds to the text already there. An empty name therefore
  // means a cleared box and no typing.
  void typeName(const std::shared_ptr<CreateGroupViewController>& page, const std::string& name) {
    page->txtVwGroupName()->setText("");
    if (!name.empty()) {
      ASSERT_TRUE(ui->type(page->txtVwGroupName(), name)) << ui->lastFailure();
    }
  }
  // Gives "" both for a page without a notice and for one whose notice is hidden, so comparing
  // with "" means that nothing is on show.
  static std::string hudText(const std::shared_ptr<CreateGroupViewController>& page) {
    return page->proHUD() && page->proHUD()->isShown() ? page->proHUD()->labelText() : "";
  }
  bool popGestureEnabled() { return navigation->interactivePopGestureRecognizer()->isEnabled(); }
  std::vector<std::string> creations() const { return callsStartingWith("create"); }
};

// Lengths are measured after trimming. 64 letters between two pairs of blanks make 68 characters
// and pass, while 65 bare letters are refused; an introduction of 255 letters with a blank and a
// line end around it passes, while 256 letters are refused. The overlong introduction shows the
// same message as the overlong name.
TEST_F(CreateGroupTest, InvalidNamesAndIntroductionsAreRefusedWithTheirMessages) {
  auto page = openCreate();
  struct Case {
    std::string name;
    std::string introduction;
    std::string message;  // empty: sent
  };
  const std::vector<Case> cases = {
      {"", "", "CreateGroupViewController_hub_Msg_GroupNameMustInput"},
      {" \n\t ", "", "CreateGroupViewController_hub_Msg_GroupNameCannotEmpty"},
      {std::string(65, 'n'), "", "CreateGroupViewController_hub_Msg_GroupNameAllowCharNum"},
      {"  " + std::string(64, 'n') + "  ", "", ""},
      {"club", std::string(256, 'i'), "CreateGroupViewController_hub_Msg_GroupNameAllowCharNum"},
      {"club", " " + std::string(255, 'i') + "\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.name + "\"");
    // The page and the SDK serve all the cases, so the calls are emptied here; otherwise a refused
    // case would still find the creation of an earlier one.
    groupsSdk->calls.clear();
    typeName(page, c.name);
    // Setting the text directly goes around the length check that typing meets, which is how 256
    // letters can reach Done.
    page->txtVwGroupDesc()->setText(c.introduction);
    groupsSdk->operationError.reset();
    // An accepted form is made to fail at the server: the page then stays open with its form,
    // ready for the next case, instead of moving on to the member picker.
    groupsSdk->createError = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
    done(page);
    if (c.message.empty()) {
      // Trimming serves the check alone. The name and the introduction are sent with their blanks
      // and line ends.
      EXPECT_EQ(creations(), std::vector<std::string>{"create " + c.name + "|" + c.introduction + "|1|1|[]"});
    } else {
      EXPECT_TRUE(creations().empty());
      EXPECT_EQ(hudText(page), T(c.message));
    }
    // The notice goes away with time. Moving the clock past it keeps this case's message from
    // being taken for the next one's.
    time.advance(support::seconds(support::kPastAnyNotice));
    ui->runAnimations();
    EXPECT_EQ(hudText(page), "");
  }
}

// The permission sent is the row's index plus one: the page starts at 1 with the first row marked,
// the third row gives 3, and the second, tapped last, gives the 2 in the request.
TEST_F(CreateGroupTest, ThePermissionRowsMarkOneChoiceWhichIsSentAndRecorded) {
  auto page = openCreate();
  const auto& rows = page->btnArray();
  ASSERT_EQ(rows.size(), 3u);
  // Reads the choice from what the rows show, by comparing each row's image with the check image,
  // so it can be held against `eLastPerm`.
  const auto marked = [&] {
    std::vector<bool> out;
    for (const auto& row : rows)
      out.push_back(row->imageForState(plat::kStateNormal).name() == CreateGroupViewController::kCheckImage);
    return out;
  };
  EXPECT_EQ(page->eLastPerm(), 1);
  EXPECT_EQ(marked(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(page->btnTitle(),
            (std::vector<std::string>{T("CreateGroupViewController_btn_Title_AllowAllPersonJoin"),
                                      T("CreateGroupViewController_btn_Title_NeedAuthentication"),
                                      T("CreateGroupViewController_btn_Title_NotAllowedJoin")}));
  ASSERT_TRUE(ui->tap(rows[2])) << ui->lastFailure();
  EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
  // A second tap on the marked row must not clear it: the value stays 3, so there is no way to end
  // up with no choice.
  ASSERT_TRUE(ui->tap(rows[2]));
  EXPECT_EQ(page->eLastPerm(), 3);
  ASSERT_TRUE(ui->tap(rows[1]));
  EXPECT_EQ(marked(), (std::vector<bool>{false, true, false}));
  // Tag 250 gives 0, which is none of the permissions 1 to 3 that the rows stand for.
  EXPECT_EQ(CreateGroupViewController::getJoinPermByTag(250), 0);
  EXPECT_EQ(CreateGroupViewController::getInputLimit(7), 999u);

  typeName(page, " Chess ");
  done(page);
  EXPECT_EQ(creations(), std::vector<std::string>{"create  Chess ||2|1|[]"});
  // One press of Done records two parameters under the same event name, the press first and then
  // the text of the chosen permission.
  EXPECT_EQ(tracked(CreateGroupViewController::kTrackEvent), (std::vector<std::string>{"完成", "需要验证"}));
  // The name starts with two 0x10 bytes; the escape ends at `I`, which is no hex digit. They are
  // part of the key, and `tracked` compares whole names, so a search for the readable part alone
  // would find nothing.
  EXPECT_EQ(std::string(CreateGroupViewController::kTrackEvent), "\x10\x10IM_group_start");
}

TEST_F(CreateGroupTest, APasteIntoTheIntroductionKeepsWhatFitsOnACharacterBoundary) {
  auto page = openCreate();
  const auto intro = page->txtVwGroupDesc();
  ASSERT_TRUE(intro->becomeFirstResponder());
  // The limit is 255 UTF-16 units: of 300 pasted letters the first 255 stay. A paste that had to
  // be cut also closes the keyboard, so the box has to take the focus again before the next one.
  intro->insertText(std::string(300, 'p'));
  EXPECT_EQ(intro->text(), std::string(255, 'p'));
  EXPECT_FALSE(intro->isFirstResponder());

  intro->setText(std::string(250, 'a'));
  ASSERT_TRUE(intro->becomeFirstResponder());
  intro->setSelectedRange({250, 0});
  intro->insertText("bbbb\xF0\x9F\x98\x80z");  // four letters, an emoji across unit 255, one more
  // 250 and 4 units make 254. The emoji needs two more and would end at 256, so it is dropped
  // whole rather than split. The `z` would have fitted but goes too, because what is kept is an
  // unbroken beginning of the paste.
  EXPECT_EQ(intro->text(), std::string(250, 'a') + "bbbb");
  EXPECT_EQ(plat::text::utf16Length(intro->text()), 254u);

  // At the limit, typing more is refused, a line end or a replacement is not.
  intro->setText(std::string(255, 'a'));
  // The check looks at the length after the change: adding one to 255 gives 256 and is refused,
  // exchanging one for one stays at 255, and an empty text adds nothing.
  EXPECT_FALSE(page->shouldChangeText(*intro, {255, 0}, "x"));
  EXPECT_TRUE(page->shouldChangeText(*intro, {10, 1}, "x"));
  EXPECT_TRUE(page->shouldChangeText(*intro, {3, 0}, ""));
}

// Without an introduction box the permission title moves up, and the request carries an empty
// introduction. The members are given as strings and sent as numbers, "7" and "8" becoming [7,8].
TEST_F(CreateGroupTest, WithoutTheIntroductionThePermissionTitleFollowsTheNameBoxAndMembersAreSent) {
  auto page = CreateGroupViewController::init();
  page->isNeedIntroduction = false;
  page->selectMembers = std::vector<std::string>{"7", "8"};
  open(page);
  EXPECT_FALSE(page->txtVwGroupDesc());
  EXPECT_FALSE(page->introductionTitle());
  EXPECT_EQ(page->permissionTitle()->frame().minY(), 44 + 21);
  typeName(page, "Team");
  done(page);
  EXPECT_EQ(creations(), std::vector<std::string>{"create Team||1|1|[7,8]"});
}

// The delegate comes first and the block is asked only when the delegate does not take the group,
// so one creation is never reported to both. The page does not close itself in the delegate's
// case; it stays on top with its success notice.
TEST_F(CreateGroupTest, TheCreatedGroupGoesToTheDelegateElseTheBlock) {
  auto delegate = std::make_shared<RecordingDelegate>();
  std::vector<std::uint64_t> blocked;
  auto block = [&blocked](const std::shared_ptr<IMSGroupObject>& group, const plat::ViewControllerPtr& page) {
    blocked.push_back(group->group().groupId);
    EXPECT_EQ(page->className(), "CreateGroupViewController");
  };
  auto page = CreateGroupViewController::init();
  page->delegate = delegate;
  page->createGroupBlock = block;
  open(page);
  typeName(page, "A");
  done(page);
  EXPECT_EQ(delegate->taken, std::vector<std::uint64_t>{500});
  EXPECT_TRUE(blocked.empty());
  EXPECT_EQ(hudText(page), T("CreateGroupViewController_hub_Msg_CreatGroup"));
  EXPECT_EQ(navigation->topViewController(), page);

  delegate->implements = false;
  // A new id for the second creation tells the two apart: 500 must stay the delegate's only group
  // and 501 must reach the block.
  groupsSdk->createdGid = 501;
  done(page);
  EXPECT_EQ(delegate->taken, std::vector<std::uint64_t>{500});
  EXPECT_EQ(blocked, std::vector<std::uint64_t>{501});
}

TEST_F(CreateGroupTest, WithNobodyToTakeItThePageInvitesAndThenOpensTheChatAboveItself) {
  // The creation is answered with group 500, so its chat is given to the client before the page is
  // asked to open it.
  sdk->addConversation("g500", 1)->setGroupId(500);
  auto page = openCreate();
  typeName(page, "Trip");
  EXPECT_TRUE(popGestureEnabled());
  // With the answer parked the page stays in the middle of its request, the only time at which
  // swipe back is off.
  groupsSdk->hold = true;
  done(page);
  EXPECT_FALSE(popGestureEnabled());
  // Holding ends before the parked answers run: an answer that starts another request could
  // otherwise add to `held` while the loop is walking it.
  groupsSdk->hold = false;
  for (auto& answer : groupsSdk->held)
    answer();
  groupsSdk->held.clear();
  settleAll();
  ui->runAnimations();
  auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->options(), 0x11);
  EXPECT_TRUE(picker->isMultiple());
  EXPECT_EQ(picker->titleText(), T("AddGroupMemberViewController_select_group_member"));
  ASSERT_TRUE(picker->isForceSelectedUid);
  // The user, 1001, is fixed as selected in the picker, while 7 can still be chosen.
  EXPECT_TRUE(picker->isForceSelectedUid(1001));
  EXPECT_FALSE(picker->isForceSelectedUid(7));
  EXPECT_EQ(hudText(page), T("CreateGroupViewController_hub_Msg_GroupLoginSucceed"));

  // A failed invitation keeps the picker open for another try.
  groupsSdk->operationError = HTTPOperationHelper::errorWithCode("IMG/MEMBER_DUPLICATE");
  picker->onMultiSelectFinished({7, 8});
  settleAll();
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController(), picker);
  EXPECT_EQ(callsStartingWith("invite"), std::vector<std::string>{"invite 500 7,8"});
  // The error appears on the creation page, below the picker, and not on the picker itself.
  EXPECT_EQ(hudText(page), imsdkErrorDescription(*groupsSdk->operationError));

  groupsSdk->operationError.reset();
  picker->onMultiSelectFinished({7});
  settleAll();
  ui->runAnimations();
  // The home page is a plain controller and is told by its title, the others by their class. The
  // expected stack shows that the chat took the picker's place and that the creation page stayed
  // below it.
  std::vector<std::string> stack;
  for (const auto& controller : navigation->viewControllers())
    stack.push_back(controller->title() == "home" ? "home" : controller->className());
  EXPECT_EQ(stack, (std::vector<std::string>{"home", "CreateGroupViewController", "MessageViewController"}));
  // Swipe back works again on the chat above the page.
  EXPECT_TRUE(popGestureEnabled());
}

// Swipe back is off while the request is out, so the failure path has to switch it on again just
// as the success path does. The texts stay in place for another press of Done.
TEST_F(CreateGroupTest, AFailedCreationShowsTheErrorKeepsTheFormAndRestoresSwipeBack) {
  auto page = openCreate();
  typeName(page, "Trip");
  page->txtVwGroupDesc()->setText("about");
  groupsSdk->createError = HTTPOperationHelper::errorWithCode("IMSDK/GROUP_NAME_LENTH_LIMIT");
  done(page);
  EXPECT_EQ(hudText(page), imsdkErrorDescription(*groupsSdk->createError));
  EXPECT_TRUE(popGestureEnabled());
  EXPECT_EQ(page->txtVwGroupName()->text(), "Trip");
  EXPECT_EQ(page->txtVwGroupDesc()->text(), "about");
  EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(CreateGroupTest, TheScreenSlotOpensThePageTheWayEachOpenerAsks) {
  installCreateGroupScreens();
  // The slot is filled by the install call, so that has to come first. An opener's empty member
  // list arrives as no list at all and a null block as no block, which leaves the page to its own
  // way after the creation.
  const auto plain = std::dynamic_pointer_cast<CreateGroupViewController>(
      IMScreens::shared().createGroupViewController({}, true, nullptr));
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->isNeedIntroduction);
  EXPECT_FALSE(plain->selectMembers);
  EXPECT_FALSE(plain->createGroupBlock);
  const auto picked = std::dynamic_pointer_cast<CreateGroupViewController>(
      IMScreens::shared().createGroupViewController({"3"}, false, [](const auto&, const auto&) {}));
  ASSERT_TRUE(picked);
  EXPECT_FALSE(picked->isNeedIntroduction);
  EXPECT_EQ(picked->selectMembers, std::vector<std::string>{"3"});
  EXPECT_TRUE(picked->createGroupBlock);
}

TEST_F(CreateGroupTest, BackRecordsItsEventAndATapBesideTheInputsClosesTheKeyboard) {
  auto page = openCreate();
  ASSERT_TRUE(ui->type(page->txtVwGroupName(), "x"));
  ASSERT_TRUE(page->txtVwGroupName()->isFirstResponder());
  // Below the inputs and the permission rows, at the foot of what the keyboard leaves on show.
  const plat::Point beside{100, page->scrlView()->bounds().maxY() - 5};
  // A press at a chosen point is used instead of a tap on a control, because the touch has to land
  // on the bare scroll view. The gesture counts once the finger is lifted and the queued work has
  // run.
  ASSERT_TRUE(ui->press(page->scrlView(), beside)) << ui->lastFailure();
  ui->lift();
  settleAll();
  EXPECT_FALSE(page->txtVwGroupName()->isFirstResponder());

  ASSERT_TRUE(ui->tap(page->navigationItem().leftBarButtonItems()[0]));
  ui->runAnimations();
  EXPECT_EQ(top(), "home");
  // Going back records this one event and nothing from Done, although a name had been typed.
  EXPECT_EQ(tracked(CreateGroupViewController::kTrackEvent), std::vector<std::string>{"返回"});
}

}  // namespace

// One tap pair on Done makes one group, and one pair on the picker's finish one invitation: each
// control is taken while its request is out and given back with the answer.
TEST_F(CreateGroupTest, TwoQuickTapsOnDoneMakeOneGroupAndOnFinishOneInvitation) {
  // The notice is compared with its wording further down, so the shipped texts are put in place
  // and reloaded before the page is opened.
  campus::test::copyShippedTexts(resources);
  resetResources();
  sdk->addConversation("g500", 1)->setGroupId(500);
  auto page = openCreate();
  typeName(page, "W1 dbl");
  const auto item = page->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(item);
  // The server answers what it held, and the screens settle.
  const auto answerHeld = [&] {
    groupsSdk->hold = false;
    for (auto& answer : groupsSdk->held)
      answer();
    groupsSdk->held.clear();
    settleAll();
    ui->runAnimations();
  };
  groupsSdk->hold = true;
  ASSERT_TRUE(ui->tap(item)) << ui->lastFailure();
  // The result is ignored on purpose: the item may already refuse the tap, and what counts is the
  // number of requests.
  ui->tap(item);
  // Calling the handler by its selector goes around the disabled item, so the page itself has to
  // refuse a second request while one is out. Three attempts make one creation.
  page->performSelector("rightHeaderButtonClick:", plat::Value(), plat::Value());
  settleAll();
  EXPECT_EQ(creations().size(), 1u);
  EXPECT_FALSE(item->isEnabled());
  EXPECT_EQ(hudText(page), "正在创建群…");
  answerHeld();
  EXPECT_TRUE(item->isEnabled());
  auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker);
  // The picker hands its finish's hold over while it tells the page; the page keeps it while
  // the invitation is out.
  const auto finish = std::make_shared<plat::Button>();
  groupsSdk->hold = true;
  // Taking the hold disables the button. The picker lends it only for the length of the call
  // below, and then its own is replaced by an empty one.
  picker->finishHold = plat::RequestHold::take(finish);
  picker->onMultiSelectFinished({7});
  picker->finishHold = plat::RequestHold();
  settleAll();
  EXPECT_EQ(callsStartingWith("invite"), std::vector<std::string>{"invite 500 7"});
  // The picker has let go by now, so a button that is still disabled proves that the page kept the
  // hold. It comes free with the invitation's answer.
  EXPECT_FALSE(finish->isEnabled());
  answerHeld();
  EXPECT_TRUE(finish->isEnabled());
  EXPECT_EQ(navigation->topViewController()->className(), "MessageViewController");
}
