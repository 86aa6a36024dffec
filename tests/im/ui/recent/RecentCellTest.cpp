/*
 * Checks what a row of the recent list shows and does: title, avatar, summary, time, badge, status
 * icon, colours and swipe buttons. A test usually fills the stub in `recent` with users, accounts,
 * groups and conversations, then calls open() and reads the cells. Message times decide the row
 * order, so cells are mostly looked up by conversation id instead of by row. Some names arrive
 * after the row is first filled, and those checks wait for the text instead of reading it once.
 */
#include "im/ui/recent/RecentCell.h"

#include <fstream>

#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/ui/recent/RecentTestSupport.h"
#include "im/ui/shell/IMTimeText.h"
#include "platform/notify/NotificationCenter.h"

namespace {

using Strings = std::vector<std::string>;

class RecentCellTest : public RecentTest {
 protected:
  // The base class sets up first and start() follows, so a test has only to add its data and call
  // open().
  void SetUp() override {
    RecentTest::SetUp();
    start();
  }
  // Waits (bounded) for the row's title to become `title`.
  bool titleBecomes(long row, const std::string& title) {
    // Fetches the cell afresh at each poll, because a reload may put another cell at the row. A
    // missing cell counts as not there yet, and false means that the wait ran out.
    return support::runMainUntil(support::Pump::Settle, [&] {
      const auto c = cell(row);
      return c && c->nameLabel()->text() == title;
    });
  }
  // The index in the page's list is taken as the table row, so the result is right only while the
  // table has been reloaded since the list last changed. Null means that no entry has this id.
  std::shared_ptr<RecentCell> cellOf(const std::string& id) {
    const auto& entries = page->recentMessages();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i]->conversationID() == id) return cell(static_cast<long>(i));
    return nullptr;
  }
  // Collects the characters whose colour is exactly red, in order. The narrowing to char suits
  // ASCII texts such as "[Draft]" and would mangle others.
  std::string redPart(const plat::AttributedString& text) {
    std::string red;
    const auto units = text.units();
    for (std::size_t i = 0; i < text.length(); ++i)
      if (text.attributesAt(i).foregroundColor == plat::Color::redColor()) red += static_cast<char>(units[i]);
    return red;
  }
};

// An account's row reads "公众号" while the account is not followed; followed again, the row
// shows its name and picture at once, with nothing else reloading the list.
TEST_F(RecentCellTest, AnAccountFollowedAgainShowsItsNameOnItsRowAtOnce) {
  account(20)->setLatestMessage(text("a20", 99, 1000));
  IMSOfficialAccount followed;
  {
    // Erasing the record makes the account one that is not followed, while its conversation stays.
    // The copy is kept so that the same record can be put back.
    std::lock_guard lock(recent->mutex);
    followed = recent->accounts["a20"];
    recent->accounts.erase("a20");
  }
  open();
  ASSERT_TRUE(cellOf("a20"));
  EXPECT_EQ(cellOf("a20")->nameLabel()->text(), "PublicAccountListViewController_the_public");
  EXPECT_EQ(cellOf("a20")->avatarSource(), "public_default_avatar");
  {
    std::lock_guard lock(recent->mutex);
    recent->accounts["a20"] = followed;
  }
  // The record is back before the notification goes out; a lookup started by the notification
  // would otherwise still miss it.
  plat::NotificationCenter::defaultCenter()->post(IMSMyOfficialAccounts::kAccountAddedNotification,
                                                  plat::Value("a20"));
  EXPECT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return cellOf("a20")->nameLabel()->text() == "Account 20"; }));
  EXPECT_EQ(cellOf("a20")->avatarSource(), "account:20");
}

TEST_F(RecentCellTest, AvatarAndTitleFollowTheKindOfConversation) {
  struct Case {
    std::string id;
    std::int64_t type;
    std::string avatar, title;
  };
  const std::vector<Case> cases = {
      {"k1", 1, "uid:11", "Eleven"},
      {"k2", 2, "agent:12", "ASSISTANT"},
      {"k3", 3, "agent:13", "RecentMsgHandle_friend_msg_assistant"},
      {"k4", 4, "agent:14", "RecentMsgHandle_the_public_assistant"},
      {"k5", 5, "public_default_avatar", "PublicAccountListViewController_the_public"},
      {"k7", 7, "systemMsg_icon", "IMSURIType_None"},
      {"k8", 8, "agent:18", "Chat_PopUpMenu_File_Assistant_Title"},
  };
  recent->users[11] = RecentUser{11, "Eleven", "", false};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto c = std::make_shared<IMSConversation>(cases[i].id);
    // The id comes out as 10 plus the type: 11 to 15 for the first five cases, then 11 + 5 + 1 =
    // 17 for type 7 and 11 + 6 + 1 = 18 for type 8. The extra 1 makes up for the missing type 6
    // and keeps ids like "agent:18" in step with the table above.
    c->setContactURI(uri(std::to_string(11 + i + (cases[i].type == 7 ? 1 : 0) + (cases[i].type == 8 ? 1 : 0)),
                         cases[i].type));
    c->setLatestMessage(text(cases[i].id, 99, 1000 - static_cast<std::uint32_t>(i)));
    recent->add(c);
  }
  account(20);
  groupChat(31);
  groupChat(32);
  // Group ids of 2^63 and more still show as positive numbers.
  auto huge = groupChat(0);
  // This is 2^63 + 5. Printed through a signed type it would read -9223372036854775803. The
  // conversation id stays "g0", which is how the row is found below.
  huge->setGroupId(9223372036854775813ull);
  // Only g31 gets a group record. The others show what a row falls back to without one: the group
  // id as title and, for g32, the face_group picture.
  recent->groups["g31"] = RecentGroup{"Team", 4};
  open();
  for (const auto& c : cases) {
    const auto row = cellOf(c.id);
    ASSERT_TRUE(row) << c.id;
    EXPECT_EQ(row->avatarSource(), c.avatar) << c.id;
    EXPECT_EQ(row->nameLabel()->text(), c.title) << c.id;
  }
  EXPECT_EQ(cellOf("a20")->nameLabel()->text(), "Account 20");
  // Group titles are filled in later than the rest, so the test waits until g31 has its name and
  // the other two have some text before it compares them.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return cellOf("g31")->nameLabel()->text() == "Team" && !cellOf("g32")->nameLabel()->text().empty() &&
           !cellOf("g0")->nameLabel()->text().empty();
  }));
  EXPECT_FALSE(cellOf("g31")->titlePrefixImageView()->isHidden());
  EXPECT_EQ(cellOf("g32")->avatarSource(), "face_group");
  EXPECT_EQ(cellOf("g32")->nameLabel()->text(), "32");
  EXPECT_TRUE(cellOf("g32")->titlePrefixImageView()->isHidden());
  EXPECT_EQ(cellOf("g0")->nameLabel()->text(), "9223372036854775813");
}

// The message times run down from 100, and each conversation carries one kind of summary. User 7
// has a nickname and user 8 has none, which decides below whether a group line names its sender.
TEST_F(RecentCellTest, SummariesCoverDraftsRecallsShakesAndGroupSenders) {
  recent->users[7] = RecentUser{7, "Seven", "Nick7", false};
  recent->users[8] = RecentUser{8, "Eight", "", false};
  auto drafted = person(1, 100);
  // The draft has to win over the recalled message beneath it, in the text and in the time: the
  // row shows the draft's date of 50, not the message's.
  drafted->setExt(plat::Value::dictionary({{"draft_text", "later"}, {"draft_time", plat::Date{50}}}));
  drafted->latestMessage()->isRecall = true;
  auto recalledByMe = person(2);
  auto m2 = text("p2", kMe, 99);
  m2->isRecall = true;
  recalledByMe->setLatestMessage(m2);
  auto recalledByOther = person(7);
  auto m3 = text("p7", 7, 98);
  m3->isRecall = true;
  recalledByOther->setLatestMessage(m3);
  auto shakeMine = person(8);
  auto shake = std::make_shared<IMSCustomMessage>();
  shake->conversationId = "p8";
  shake->sender = uri(std::to_string(kMe), 1);
  shake->customType = std::string("SHAKE_WINDOW");
  // Message times keep the seconds in the upper 32 bits, so 97 has to be shifted up before it is
  // stored.
  shake->time = std::uint64_t{97} << 32;
  shakeMine->setLatestMessage(shake);
  auto shakeTheirs = person(9);
  auto theirs = std::make_shared<IMSCustomMessage>();
  theirs->conversationId = "p9";
  theirs->sender = uri("9", 1);
  theirs->customType = std::string("SHAKE_WINDOW");
  theirs->time = std::uint64_t{96} << 32;
  shakeTheirs->setLatestMessage(theirs);
  auto group = groupChat(5);
  group->setLatestMessage(text("g5", 7, 95, "hi all"));
  auto quiet = groupChat(6);
  quiet->setLatestMessage(text("g6", 8, 94, "psst"));
  person(3);  // neither draft nor message
  open();

  const auto draftRow = cellOf("p1");
  // The draft row uses attributed text because only its tag is red; the recall rows below are read
  // as plain text.
  ASSERT_TRUE(draftRow->contentLabel()->attributedText());
  EXPECT_EQ(draftRow->contentLabel()->attributedText()->string(), "[Draft] later");
  EXPECT_EQ(redPart(*draftRow->contentLabel()->attributedText()), "[Draft]");
  EXPECT_EQ(draftRow->timeLabel()->text(), recentTime(plat::Date{50}));
  EXPECT_EQ(cellOf("p2")->contentLabel()->text(), "You recalled a message");
  // A recall names the person as "Seven", while the group line further down uses the nickname
  // "Nick7" for the same user.
  EXPECT_EQ(cellOf("p7")->contentLabel()->text(), "Seven recalled a message");
  // A shake sent by the user is plain text naming the other side; one received is just the red
  // tag.
  EXPECT_EQ(cellOf("p8")->contentLabel()->text(), "You shook Eight");
  const auto shaken = cellOf("p9")->contentLabel()->attributedText();
  ASSERT_TRUE(shaken);
  EXPECT_EQ(shaken->string(), "[Shake]");
  EXPECT_EQ(redPart(*shaken), "[Shake]");
  EXPECT_EQ(cellOf("g5")->contentLabel()->text(), "Nick7: hi all");
  // User 8 has no nickname, so the group line is the bare message without a name and colon in
  // front.
  EXPECT_EQ(cellOf("g6")->contentLabel()->text(), "psst");
  EXPECT_EQ(cellOf("p3")->contentLabel()->text(), "");
  EXPECT_EQ(cellOf("p3")->timeLabel()->text(), "");
}

TEST_F(RecentCellTest, ALateNameAnswerNeverFillsARowReusedForAnotherConversation) {
  recent->users[7] = RecentUser{7, "Seven", "Nick7", false};
  // Name lookups stay unanswered until releaseUsers is called, so the row can change its
  // conversation while one is still pending.
  recent->holdUsers = true;
  auto first = groupChat(1);
  first->setLatestMessage(text("g1", 7, 10, "first chat"));
  open();
  const auto row = cell(0);
  // Until the name is known the message stands alone, without a prefix.
  ASSERT_EQ(row->contentLabel()->text(), "first chat");
  // The row now shows another group whose last message comes from the same sender.
  auto second = groupChat(2);
  second->setLatestMessage(text("g2", 7, 20, "second chat"));
  page->recentMessages() = {second};
  page->reloadTable();
  // The test means something only if the table really used the same cell again, so that is
  // asserted first. Both groups have sender 7, so a check by sender alone would let the late
  // answer through.
  ASSERT_EQ(cell(0), row);
  ASSERT_EQ(row->contentLabel()->text(), "second chat");
  // One released answer must leave the row as it is; the name appears once the rest are let
  // through.
  recent->releaseUsers(1);
  ui->settle();
  EXPECT_EQ(row->contentLabel()->text(), "second chat");
  recent->releaseUsers();
  ui->settle();
  EXPECT_EQ(row->contentLabel()->text(), "Nick7: second chat");
}

TEST_F(RecentCellTest, SwipeButtonsCarryTheTagsOfTheConversationsState) {
  struct Case {
    // A function and not a ready conversation, because the stub's stores are cleared at the start
    // of each round and anything made earlier would be gone.
    std::function<std::shared_ptr<IMSConversation>()> make;
    bool pinned;
    std::vector<int> tags;
  };
  // Pinning swaps tag 0 for 1, and 5 closes all five lists. Account rows carry one more tag in
  // front: 4 or 3 depending on the flag passed with the first 4, and 2 for the account made with
  // 2.
  const std::vector<Case> cases = {
      {[&] { return person(1, 10); }, false, {0, 5}},
      {[&] { return person(1, 10); }, true, {1, 5}},
      {[&] { return account(4, 4, true); }, false, {4, 0, 5}},
      {[&] { return account(4, 4, false); }, true, {3, 1, 5}},
      {[&] { return account(4, 2); }, false, {2, 0, 5}},
  };
  for (const auto& c : cases) {
    // The old page goes before the stores are emptied, and the new one opens only after the
    // conversation has been made and, where asked for, pinned.
    page.reset();
    recent->all.clear();
    recent->accounts.clear();
    auto conversation = c.make();
    if (c.pinned) pin(conversation, 5);
    open();
    EXPECT_EQ(cell(0)->leftSlideTags(), c.tags);
    EXPECT_EQ(swipeTitles(0).size(), c.tags.size());
  }
  // The titles follow the row's state, before and after its buttons were first shown.
  page.reset();
  recent->all.clear();
  recent->accounts.clear();
  account(4, 4, true);
  person(1, 10);
  open();
  const auto collect = IMBundleManager::localizedText("RecentViewController_RecentCell_Cancel_Collection");
  EXPECT_EQ(swipeTitles(0), (Strings{"Pin", "Delete"}));
  EXPECT_EQ(swipeTitles(1), (Strings{collect, "Pin", "Delete"}));
  // Presses the first button of the first row, which is "Pin". The row stays first, and its button
  // must now offer the opposite.
  swipe(0, 0);
  EXPECT_EQ(cell(0)->conversation->conversationID(), "p1");
  EXPECT_EQ(swipeTitles(0), (Strings{"Unpin", "Delete"}));
}

TEST_F(RecentCellTest, FontsHeightBadgeAndStatusFollowTheSettingsAndTheState) {
  const double content = IMBundleManager::fontWithKey("character_5").pointSize();
  auto busy = person(1, 10, 100);
  auto idle = person(2, 9);
  // Set before open(), so the first fill already shows it. The later change to 4 needs a reload to
  // become visible.
  idle->latestMessage()->status = 3;
  open();
  // The size is the base size less 1 plus the font step. The step is 1 at first, which gives the
  // base size back; step 5 further down gives 4 points more.
  EXPECT_EQ(cellOf("p1")->contentLabel()->font().pointSize(), content - 1 + 1);
  // 100 unread messages are shown as dots, not as a number. A row with nothing unread has its
  // badge hidden and cannot be dragged either.
  EXPECT_EQ(cellOf("p1")->badgeView()->text(), "...");
  EXPECT_TRUE(cellOf("p1")->isBadgeDragEnabled());
  EXPECT_TRUE(cellOf("p2")->badgeView()->isHidden());
  EXPECT_FALSE(cellOf("p2")->isBadgeDragEnabled());
  EXPECT_EQ(cellOf("p2")->messageStatusImageName(), "chat_chatinterface_icon_send.png");
  // Separators alternate from the first row; the last row has none.
  EXPECT_EQ(cellOf("p1")->separatorImageName(), "config_separate_line1.png");
  EXPECT_FALSE(cellOf("p1")->bottomLineView()->isHidden());
  EXPECT_EQ(cellOf("p2")->separatorImageName(), "config_separate_line2.png");
  EXPECT_TRUE(cellOf("p2")->bottomLineView()->isHidden());
  EXPECT_EQ(page->isOddLine(std::make_shared<IMSConversation>("p1")), false);
  idle->latestMessage()->status = 4;
  page->reloadTable();
  EXPECT_EQ(cellOf("p2")->messageStatusImageName(), "MessageSending.png");
  cellOf("p2")->setHighlighted(true);
  EXPECT_EQ(cellOf("p2")->messageStatusImageName(), "MessageSending_highlighted.png");

  // A new font step: one new height for every row, fonts rebuilt at the next fill.
  const double before = page->tableView()->rectForRow({0, 0}).size.height;
  // The new step is stored before the notification is posted, because the notification carries no
  // value and the setting has to be read from the defaults.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(5, IMBundleManager::kFontSizeDefaultsKey));
  plat::NotificationCenter::defaultCenter()->post("IM_FONT_SIZE_NOTIFICATION");
  ui->settle();
  EXPECT_EQ(cellOf("p1")->contentLabel()->font().pointSize(), content - 1 + 5);
  EXPECT_GT(page->tableView()->rectForRow({0, 0}).size.height, before);
  // The second row is compared with the shared height, which shows that the new size did not stop
  // at the first row.
  EXPECT_EQ(page->tableView()->rectForRow({0, 1}).size.height, RecentCell::getCellHeight());
}

TEST_F(RecentCellTest, EachReloadShowsTheSkinAsItIsThen) {
  const auto skin = [&](const std::string& plain, const std::string& pinned) {
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before any reload can read it.
    std::ofstream(resources + "/zad.av.uvariz.ed_skin.bundle/color.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
        << "<key>recent_cell_bg_color</key><string>" << plain << "</string>"
        << "<key>recent_cell_totop_color</key><string>" << pinned << "</string></dict></plist>";
  };
  skin("#FFFFFF", "#F4F4F4");
  person(1, 10);
  pin(person(2, 9), 5);
  open();
  const auto background = [&](const char* id) { return cellOf(id)->contentView()->backgroundColor(); };
  EXPECT_EQ(background("p1"), plat::Color::whiteColor());
  // p2 is pinned and therefore takes the second colour of the skin, p1 the first.
  EXPECT_EQ(background("p2"), plat::Color::rgb255(0xF4, 0xF4, 0xF4));
  // A new skin between two reloads: the rows of the second show it, reused or not.
  skin("#123", "#456");
  page->reloadTable();
  // The short form doubles each digit: #123 becomes 11, 22, 33 in hexadecimal.
  EXPECT_EQ(background("p1"), plat::Color::rgb255(0x11, 0x22, 0x33));
  EXPECT_EQ(background("p2"), plat::Color::rgb255(0x44, 0x55, 0x66));
}

// A long title is cut before its row's time, with room between them, with and without the
// verified mark after it.
TEST_F(RecentCellTest, ALongTitleStopsClearOfItsTime) {
  const std::string name = "Alexandra Wilhelmina Green-Smithson of the Upper Sixth";
  recent->users[1] = RecentUser{1, name, "", true};
  recent->users[2] = RecentUser{2, name, "", false};
  // The mark's image has to exist before the page opens, or the verified row would have no mark to
  // measure.
  addSkinImage("recent_cell_auth.png", 12);
  resetResources();
  person(1, 10);
  person(2, 9);
  open();
  for (const char* id : {"p1", "p2"}) {
    SCOPED_TRACE(id);
    // Waits for the full name first; measuring a shorter text would let the width checks pass
    // without testing the cut.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                      [&] { return cellOf(id)->nameLabel()->text() == name; }));
    const auto row = cellOf(id);
    const double time = row->timeLabel()->frame().minX();
    // An empty time would make its frame meaningless as a limit, so the row must really show one.
    ASSERT_FALSE(row->timeLabel()->text().empty());
    EXPECT_LE(row->nameLabel()->frame().maxX(), time - 6);
    // p2 has no mark and skips this check. The expectation after the loop makes sure that p1 does
    // not skip it too.
    if (row->ivAuth()->frame().size.width > 0) {
      EXPECT_LE(row->ivAuth()->frame().maxX(), time - 6);
    }
  }
  EXPECT_GT(cellOf("p1")->ivAuth()->frame().size.width, 0);
}

TEST_F(RecentCellTest, TheVerifiedMarkAvatarTapAndBadgeDrag) {
  recent->users[1] = RecentUser{1, "One", "", true};
  recent->users[2] = RecentUser{2, "Two", "", false};
  addSkinImage("recent_cell_auth.png", 12);
  resetResources();
  person(1, 10);
  auto unread = person(2, 9, 4);
  open();
  EXPECT_GT(cellOf("p1")->ivAuth()->frame().size.width, 0);
  EXPECT_EQ(cellOf("p2")->ivAuth()->frame().size.width, 0);

  ASSERT_TRUE(ui->tap(cellOf("p1")->avatarButton())) << ui->lastFailure();
  ui->settle();
  // A tap on a person's avatar is handed on as one event to the listener.
  const auto taps = EventListener::received("im_click_portrait");
  ASSERT_EQ(taps.size(), 1u);

  // A group's avatar opens its settings page; an unknown group's does nothing.
  groupChat(5, 8);
  // Both groups are created after the page was opened, so they are handed to the page one by one
  // below. g6 has no group record, which makes it the unknown one.
  groupChat(6, 7);
  recent->groups["g5"] = RecentGroup{"Team", 0};
  page->addNewRecentConversation(recent->getConversation("g5"));
  page->addNewRecentConversation(recent->getConversation("g6"));
  // The unknown group goes first, while the recent page is still on top; a page pushed by mistake
  // would show at once.
  ASSERT_TRUE(ui->tap(cellOf("g6")->avatarButton())) << ui->lastFailure();
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController(), page);
  ASSERT_TRUE(ui->tap(cellOf("g5")->avatarButton())) << ui->lastFailure();
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController()->className(), "GroupChatManageViewController");
  navigation->popViewController(false);
  ui->settle();

  // Dragging the badge away marks the conversation read.
  cellOf("p2")->onDragBadgeViewDisappear();
  EXPECT_EQ(unread->unreadMessageAmount(), 0);
  // p2's 4 messages were the only unread ones, so the total sent with the last badge event drops
  // to "0".
  EXPECT_EQ(std::get<1>(*lastBadge()), "0");
}

}  // namespace
