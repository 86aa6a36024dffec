// Chat, contacts and settings in the running app (shipped declarations, the development backend,
// alice signed in as main signs her in), as a person meets them: a group's settings list its
// members and number, the official account's details and menu answer, and the history page reads
// as the chat does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/MainPageShellFixture.h"
#include "appframework/Routine.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/db/DataBaseManager.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/ui/addressbook/FriendViewController.h"
#include "im/ui/cells/ChatAudioCell.h"
#include "im/ui/cells/ChatContentView.h"
#include "im/ui/cells/ChatDynamicTextCell.h"
#include "im/ui/cells/ChatPictureCell.h"
#include "im/ui/cells/MessageCell.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/chatsettings/ChatSettingCell.h"
#include "im/ui/chatsettings/GroupChatManageViewController.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/groups/SelectGroupMemberViewController.h"
#include "im/ui/groups/detail/GroupDetailInfoViewController.h"
#include "im/ui/publicaccount/PublicAccountAddSearchCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/Text.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/Reachability.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ColorContrast.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextMetrics.h"
#include "platform/web/WebView.h"
#include "social/me/ui/MeQRCodeViewController.h"
#include "support/ui/EditMenu.h"
#include "support/ui/UIDriver.h"
#include "web/plain/QYVWebViewController.h"

namespace chatcontacts {

class KQPChatContacts : public MainPageShell {
 protected:
  // Nothing on the screen says `text` while the two seconds after pass, every answer in at each
  // timer due on the way.
  ::testing::AssertionResult neverSays(const std::string& text) {
    return letTimePass(*ui, std::chrono::seconds(2),
                       [&] { return ui->describe().find(text) == std::string::npos; });
  }
  plat::ViewControllerPtr top() const { return selectedTab()->topViewController(); }
  void leaveCampusNewsAndSearchForIt();

  // The phone's network switched off or on, as flight mode does.
  static void switchNetwork(bool on) {
    plat::NetworkPolicy::setNetworkOff(!on);
    plat::Reachability::shared()->setStatus(on ? plat::Reachability::Status::ReachableViaWiFi
                                               : plat::Reachability::Status::NotReachable);
  }
  // The last view on show below the window for which `match` holds, in tree order: the one in
  // front when several do.
  plat::ViewPtr viewWhere(const std::function<bool(const plat::ViewPtr&)>& match) const {
    plat::ViewPtr found;
    std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
      if (view->isHidden() || view->alpha() < 0.05) return;
      if (match(view)) found = view;
      for (const auto& child : view->subviews())
        walk(child);
    };
    walk(delegate->window());
    return found;
  }
  // Whether some text on show holds `part`.
  bool says(const std::string& part) const { return ui->describe().find(part) != std::string::npos; }
  // Taps the top screen's right bar button (a chat's settings).
  ::testing::AssertionResult tapRightBarButton() {
    const auto item = top()->navigationItem().rightBarButtonItem();
    if (!item) return ::testing::AssertionFailure() << "no right bar button\n" << stack();
    if (!ui->tap(item)) return ::testing::AssertionFailure() << ui->lastFailure();
    return ::testing::AssertionSuccess();
  }
};

// The class group's settings show its number; its member page counts its four members and the
// transfer lists the three others.
TEST_F(KQPChatContacts, AGroupsSettingsListItsMembersAndShowItsNumber) {
  ASSERT_TRUE(openChat("group:5001"));
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(eventually([&] { return shows("4 人"); })) << ui->describe();
  EXPECT_TRUE(eventually([&] { return shows("5001"); })) << "the group number row is empty\n"
                                                         << ui->describe();
  const auto settings = top();
  ASSERT_TRUE(tapText("群成员"));
  EXPECT_TRUE(eventually([&] { return top() != settings && shows("Carol") && shows("Dave"); }))
      << stack() << "\n"
      << ui->describe();
  EXPECT_FALSE(shows("群成员(0)")) << ui->describe();
  selectedTab()->popViewController(false);
  ASSERT_TRUE(eventually([&] { return top() == settings; })) << stack();
  ASSERT_TRUE(tapText("转让群"));
  EXPECT_TRUE(eventually([&] {
    return top() != settings && shows("Bob") && shows("Carol") && shows("Dave");
  })) << stack()
      << "\n"
      << ui->describe();
}

// The campus news account: a tap on a menu item brings the account's answer into the chat, and
// the account's details show how many follow it instead of a failed request.
TEST_F(KQPChatContacts, TheOfficialAccountsMenuAnswersAndItsDetailsShowItsFollowers) {
  ASSERT_TRUE(openChat("account:7001"));
  ASSERT_TRUE(tapText("This week"));
  EXPECT_TRUE(eventually([&] {
    return ui->describe().find("This week: the science fair") != std::string::npos;
  })) << ui->describe();
  const auto chat = top();
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(eventually([&] { return top() != chat && stackHas("PublicAccountDetailViewController"); }))
      << stack();
  EXPECT_TRUE(eventually([&] { return shows("6人关注") && shows("Campus News"); })) << ui->describe();
  EXPECT_TRUE(neverSays("请求失败"));
}

// Bob's chat → settings → 聊天记录: the chat's kept messages, drawn on a white page below the bar
// (what the page says of each line is the page's own test).
TEST_F(KQPChatContacts, TheHistoryPageShowsTheChatsLinesOnAWhitePage) {
  ASSERT_TRUE(openChat("uid:1002"));
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("聊天记录"));
  ASSERT_TRUE(eventually([&] {
    return stackHas("RoamMsgWebViewController") &&
           ui->describe().find("Hi Alice, are you coming") != std::string::npos;
  })) << stack()
      << "\n"
      << ui->describe();
  const auto web = std::dynamic_pointer_cast<QYVWebViewController>(top());
  ASSERT_TRUE(web) << stack();
  const auto browser = web->webView()->scrollView()->subviews().front();
  ASSERT_TRUE(browser->backgroundColor());
  EXPECT_EQ(*browser->backgroundColor(), plat::Color::whiteColor());
  // Its first line (who wrote the first message, and when) stands below the navigation bar.
  const auto bar = selectedTab()->navigationBar();
  const double barBottom = bar->convertRectTo(bar->bounds(), nullptr).maxY();
  EXPECT_GE(browser->convertRectTo(browser->bounds(), nullptr).minY(), barBottom) << ui->describe();
  // Who wrote a line and when head it, in letters of their own: bold and smaller than its words.
  std::shared_ptr<plat::Label> text;
  for (const auto& view : browser->subviews())
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(view);
        label && label->attributedText() &&
        label->text().find("Hi Alice, are you coming") != std::string::npos)
      text = label;
  ASSERT_TRUE(text) << ui->describe();
  const auto& page = *text->attributedText();
  const auto fontAt = [&](std::size_t byte) {
    return page.attributesAt(plat::text::utf16Length(page.string().substr(0, byte)))
        .font.value_or(text->font());
  };
  // The line above the words: the message's heading.
  const auto at = page.string().find("Hi Alice, are you coming");
  ASSERT_TRUE(at != std::string::npos && at >= 2 && page.string()[at - 1] == '\n') << page.string();
  const auto above = page.string().rfind('\n', at - 2);
  const std::size_t start = above == std::string::npos ? 0 : above + 1;
  const auto words = fontAt(at), heading = fontAt(start);
  EXPECT_EQ(page.string().substr(start, at - 1 - start).rfind("Bob ", 0), 0u) << page.string();
  EXPECT_TRUE(heading.isBold()) << page.string();
  EXPECT_LT(heading.pointSize(), words.pointSize());
  EXPECT_FALSE(words.isBold());
  // The page's lines show whole, the headings lower than the words.
  for (const auto& line : text->displayedLines())
    EXPECT_FALSE(line.truncated) << line.text;
  EXPECT_EQ(
      text->displayedLines().size(),
      plat::TextMetrics::layout(page, text->font(), text->bounds().width(), 0, plat::LineBreakMode::WordWrap)
          .size());
}

// Two faces typed by their names go out as their codes; the history page reads them by their
// names, as the field showed them, never as the codes.
TEST_F(KQPChatContacts, TheHistoryPageNamesTheFacesOfALine) {
  ASSERT_TRUE(openChat("uid:1002"));
  const auto conversation = IMSComponentSDK::shared()->getConversationByEntity("1002");
  ASSERT_TRUE(conversation);
  ASSERT_TRUE(ui->type(firstInput(delegate->window()), "[微笑][撇嘴] see you\n")) << ui->lastFailure();
  ASSERT_TRUE(eventually([&] {
    const auto last = std::dynamic_pointer_cast<IMSTextMessage>(conversation->latestMessage());
    return last && last->status == 2 && last->text.find("sys:") != std::string::npos;
  })) << ui->describe();
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("聊天记录"));
  EXPECT_TRUE(eventually([&] {
    return stackHas("RoamMsgWebViewController") && says("[微笑][撇嘴] see you");
  })) << ui->describe();
  EXPECT_FALSE(says("[sys:")) << ui->describe();
}

// 通讯录 → Carol → her chat's settings → 删除好友 → 确定: "已删除好友", and back in 通讯录 she is
// no longer among the friends, with no sign-out or pull to refresh.
TEST_F(KQPChatContacts, AFriendDeletedFromHerChatsSettingsLeavesTheContactsAtOnce) {
  shell()->setSelectedIndex(1);
  settle();
  std::shared_ptr<FriendViewController> friends;
  for (const auto& child : selectedTab()->topViewController()->childViewControllers())
    if (const auto page = std::dynamic_pointer_cast<FriendViewController>(child)) friends = page;
  ASSERT_TRUE(friends) << stack();
  const auto listed = [&](std::uint64_t uid) {
    const auto& all = friends->friendArray();
    return std::any_of(all.begin(), all.end(), [&](const auto& row) { return row.uid == uid; });
  };
  ASSERT_TRUE(eventually([&] { return listed(1003) && shows("Carol"); })) << ui->describe();
  ASSERT_TRUE(tapText("Carol"));
  ASSERT_TRUE(eventually([&] { return std::dynamic_pointer_cast<MessageViewController>(top()) != nullptr; }))
      << stack();
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(eventually([&] { return stackHas("PersonChatManageViewController") && shows("删除好友"); }))
      << stack() << "\n"
      << ui->describe();
  ASSERT_TRUE(tapText("删除好友"));
  ASSERT_TRUE(eventually([&] { return ui->currentAlert().has_value(); })) << ui->describe();
  ASSERT_TRUE(ui->pressAlertButton("确定")) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] { return says("已删除好友"); })) << ui->describe();
  selectedTab()->popToRootViewController(false);
  EXPECT_TRUE(eventually([&] { return !listed(1003) && !shows("Carol"); })) << ui->describe();
  EXPECT_TRUE(listed(1002));
}

// Carol's chat → settings → 聊天文件: a chat no one sent a file in lists none, without a failed
// request.
TEST_F(KQPChatContacts, AChatWithoutFilesListsNoneWithoutAFailure) {
  // No line was written there yet: the chat is opened by its address.
  openOverSelectedTab(*ui, "cmp://zad.av.uvariz.ed/chat?id=1003");
  ASSERT_TRUE(eventually([&] { return std::dynamic_pointer_cast<MessageViewController>(top()) != nullptr; }))
      << stack();
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("聊天文件"));
  EXPECT_TRUE(eventually([&] { return stackHas("IMContactFileViewController") && shows("暂无文件"); }))
      << stack() << "\n"
      << ui->describe();
  EXPECT_TRUE(neverSays("请求失败"));
}

// Bob's chat → settings → 聊天文件: the file bob sent is listed, dated the day it was put there.
TEST_F(KQPChatContacts, AChatsFilesListTheFileSentInIt) {
  ASSERT_TRUE(openChat("uid:1002"));
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("聊天文件"));
  EXPECT_TRUE(eventually([&] {
    return stackHas("IMContactFileViewController") && shows("trip-checklist.txt");
  })) << stack()
      << "\n"
      << ui->describe();
  EXPECT_TRUE(neverSays("请求失败"));
  const auto kept = backend.content().entryAt("/im/c-alice-bob/files/trip-checklist.txt");
  ASSERT_TRUE(kept);
  const std::string day = plat::DateFormatter("yyyy-MM-dd")
                              .stringFromDate(plat::Date{static_cast<double>(kept->updateAt / 1000)});
  EXPECT_NE(day, "1970-01-01");
  EXPECT_NE(ui->describe().find(day), std::string::npos) << ui->describe();
}

// The class group's settings → 群共享: a group no one shared a file in lists none, without a
// refused request.
TEST_F(KQPChatContacts, AGroupWithoutSharedFilesListsNoneWithoutAFailure) {
  ASSERT_TRUE(openChat("group:5001"));
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("群共享"));
  EXPECT_TRUE(eventually([&] { return stackHas("GroupShareViewController") && shows("暂无共享文件"); }))
      << stack() << "\n"
      << ui->describe();
  EXPECT_TRUE(neverSays("参数错误"));
}

// Chats → + → 添加公众号: the accounts the campus proposes, listed below the bar.
TEST_F(KQPChatContacts, AddingAnAccountListsTheProposedOnesBelowTheBar) {
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("添加公众号"));
  ASSERT_TRUE(eventually([&] { return stackHas("PublicAccountAddViewController") && shows("Campus News"); }))
      << stack() << "\n"
      << ui->describe();
  EXPECT_EQ(ui->describe().find("请求失败"), std::string::npos) << ui->describe();
  // Its search field, the list's first row, is where a tap reaches it.
  const auto field = std::dynamic_pointer_cast<plat::View>(firstInput(delegate->window()));
  ASSERT_TRUE(field) << ui->describe();
  EXPECT_GE(field->convertRectTo(field->bounds(), nullptr).minY(), 64) << ui->describe();
}

// A chat opened by its address stands over the whole screen, as one opened from the list does:
// the tab bar is hidden, and its text field is there to tap.
TEST_F(KQPChatContacts, AChatOpenedByItsAddressHidesTheTabBar) {
  openOverSelectedTab(*ui, "cmp://zad.av.uvariz.ed/chat?id=1002");
  ASSERT_TRUE(eventually([&] { return std::dynamic_pointer_cast<MessageViewController>(top()) != nullptr; }))
      << stack();
  const auto bar = shell()->tabBar();
  EXPECT_TRUE(bar->isHidden() || !bar->window() ||
              bar->convertRectTo(bar->bounds(), nullptr).intersection(delegate->window()->bounds()).isEmpty())
      << ui->describe();
  const auto input = firstInput(delegate->window());
  ASSERT_TRUE(input) << ui->describe();
  std::string why;
  EXPECT_TRUE(ui->canTap(std::dynamic_pointer_cast<plat::View>(input), &why)) << why << "\n"
                                                                              << ui->describe();
}

// In a chat with nothing in it yet, the link to the older messages stands below the bar, where
// a tap reaches it.
TEST_F(KQPChatContacts, AnEmptyChatsHistoryLinkIsNotUnderTheBar) {
  openOverSelectedTab(*ui, "cmp://zad.av.uvariz.ed/chat?id=1003");  // carol: no line yet
  std::vector<plat::Point> places;
  EXPECT_TRUE(eventually([&] {
    return !(places = placesOf(delegate->window(), "查看更多历史消息")).empty();
  })) << ui->describe();
  for (const auto& place : places) {
    EXPECT_GT(place.y, 64) << ui->describe();
    // In the middle of the window.
    EXPECT_NEAR(place.x, delegate->window()->bounds().midX(), 1) << ui->describe();
  }
}

// The visible message cell showing that text, in the chat on top.
std::shared_ptr<MessageCell> cellSaying(const MessageViewController& chat, const std::string& text) {
  for (const auto& cell : chat.tableView()->visibleCells())
    if (const auto row = std::dynamic_pointer_cast<MessageCell>(cell))
      if (const auto line = std::dynamic_pointer_cast<IMSTextMessage>(row->message());
          line && line->text == text)
        return row;
  return nullptr;
}

// Bob's seeded voice comes down with the chat: a tap plays it, its mark cycling through the
// voice frames until its fifteen seconds are over; a tap while it plays stops it.
TEST_F(KQPChatContacts, AReceivedVoicePlaysOnATapUntilItsEndOrTheNextTap) {
  ASSERT_TRUE(openChat("uid:1002"));
  const auto chat = std::dynamic_pointer_cast<MessageViewController>(top());
  const auto voiceCell = [&]() -> std::shared_ptr<ChatAudioCell> {
    for (const auto& cell : chat->tableView()->visibleCells())
      if (const auto voice = std::dynamic_pointer_cast<ChatAudioCell>(cell)) return voice;
    return nullptr;
  };
  const auto downloaded = [&] {
    const auto cell = voiceCell();
    const auto voice = cell ? std::dynamic_pointer_cast<IMSAudioMessage>(cell->message()) : nullptr;
    return voice && voice->audioFile->fileExist() &&
           cell->chatContentView()->longPressView()->isUserInteractionEnabled();
  };
  ASSERT_TRUE(eventually(downloaded)) << ui->describe();
  EXPECT_EQ(std::dynamic_pointer_cast<IMSAudioMessage>(voiceCell()->message())->audioFile->duration, 15u);
  const auto playing = [&] { return voiceCell()->isAudioAnimating(); };

  ASSERT_TRUE(ui->tap(voiceCell()->playAudioButton())) << ui->lastFailure();
  settle();
  ASSERT_TRUE(playing());
  EXPECT_NE(voiceCell()->audioContentView()->currentImage().name(),
            "chat_chatinterface_icon_sound_lift_three.png");
  EXPECT_TRUE(letTimePass(*ui, std::chrono::seconds(10), playing));
  EXPECT_TRUE(eventually([&] { return !playing(); }));  // its end

  ASSERT_TRUE(ui->tap(voiceCell()->playAudioButton())) << ui->lastFailure();
  settle();
  ASSERT_TRUE(playing());
  ASSERT_TRUE(ui->tap(voiceCell()->playAudioButton())) << ui->lastFailure();
  settle();
  EXPECT_FALSE(playing());
  EXPECT_EQ(voiceCell()->audioContentView()->currentImage().name(),
            "chat_chatinterface_icon_sound_lift_three.png");
  EXPECT_TRUE(letTimePass(*ui, std::chrono::seconds(20), [&] { return !playing(); }));
}

// A picture no longer on the phone (its cache cleared) and asked for while the phone has no
// network stays empty only until the network is back: the open chat asks for it again.
TEST_F(KQPChatContacts, APictureThatFailedOfflineShowsInTheOpenChatWhenTheNetworkIsBack) {
  const auto switchNetwork = [](bool on) {
    plat::NetworkPolicy::setNetworkOff(!on);
    plat::Reachability::shared()->setStatus(on ? plat::Reachability::Status::ReachableViaWiFi
                                               : plat::Reachability::Status::NotReachable);
  };
  const auto thumb = [&]() -> std::shared_ptr<IMSFile> {
    const auto chat = std::dynamic_pointer_cast<MessageViewController>(top());
    for (const auto& row : chat ? chat->arrChatMsg : IMChatRows{})
      if (const auto* message = std::get_if<IMSMessage::Ptr>(&row))
        if (const auto picture = std::dynamic_pointer_cast<IMSPictureMessage>(*message))
          return picture->pictureCoupleFile ? picture->pictureCoupleFile->thumbPicture : nullptr;
    return nullptr;
  };
  const auto shown = [&] {
    const auto chat = std::dynamic_pointer_cast<MessageViewController>(top());
    for (const auto& cell : chat ? chat->tableView()->visibleCells() : std::vector<plat::TableViewCellPtr>{})
      if (const auto picture = std::dynamic_pointer_cast<ChatPictureCell>(cell))
        return !picture->webImageView()->image().isEmpty() &&
               picture->webImageView()->image().name().find("pic_start") == std::string::npos;
    return false;
  };
  ASSERT_TRUE(openChat("uid:1002"));
  ASSERT_TRUE(eventually([&] { return thumb() && thumb()->fileExist() && shown(); })) << ui->describe();
  const std::string kept = thumb()->localPath;
  selectedTab()->popViewController(false);
  ui->settle();
  std::filesystem::remove(kept);

  switchNetwork(false);
  ASSERT_TRUE(openChat("uid:1002"));
  ASSERT_TRUE(eventually([&] { return thumb() != nullptr; })) << ui->describe();
  EXPECT_TRUE(letTimePass(*ui, std::chrono::seconds(2), [&] { return !thumb()->fileExist() && !shown(); }));

  switchNetwork(true);
  EXPECT_TRUE(eventually([&] { return thumb()->fileExist() && shown(); })) << ui->describe();
}

// A long press on a line shows its menu at the bubble, darkened; a tap elsewhere puts both
// away, and a tap on 复制 copies the line.
TEST_F(KQPChatContacts, ALongPressedLineOffersItsMenuAndATapOnAnItemRunsIt) {
  ASSERT_TRUE(openChat("uid:1002"));
  const auto chat = std::dynamic_pointer_cast<MessageViewController>(top());
  // The newest line, which stays in sight above the keyboard.
  const std::string line = "Yes, in ten minutes.";
  ASSERT_TRUE(eventually([&] { return cellSaying(*chat, line) != nullptr; })) << ui->describe();
  const auto bubble = [&] { return cellSaying(*chat, line)->chatContentView(); };
  ASSERT_TRUE(ui->longPress(bubble()->longPressView())) << ui->lastFailure();
  settle();
  const auto items = editMenuItems(*ui);
  for (const char* item : {"复制", "转发给", "删除"})
    EXPECT_NE(std::find(items.begin(), items.end(), item), items.end()) << item;
  EXPECT_TRUE(bubble()->contentBackgroundView()->isHighlighted());

  const auto input = std::dynamic_pointer_cast<plat::View>(firstInput(delegate->window()));
  ASSERT_TRUE(input && ui->tap(input)) << ui->lastFailure();
  settle();
  EXPECT_TRUE(editMenuItems(*ui).empty());
  EXPECT_FALSE(bubble()->contentBackgroundView()->isHighlighted());

  ASSERT_TRUE(ui->longPress(bubble()->longPressView())) << ui->lastFailure();
  settle();
  ASSERT_TRUE(tapEditMenuItem(*ui, "复制")) << ui->describe();
  settle();
  EXPECT_EQ(plat::Pasteboard::general().string(), line);
  EXPECT_TRUE(editMenuItems(*ui).empty());
  EXPECT_FALSE(bubble()->contentBackgroundView()->isHighlighted());
}

// Class 1A → settings → 群公告: empty, the page says so; the owner's notice is kept by the
// service and shown again, for her and in the group's detail every member reads.
TEST_F(KQPChatContacts, AGroupNoticeIsKeptAndShownAgain) {
  ASSERT_TRUE(openChat("group:5001"));
  ASSERT_TRUE(tapRightBarButton());
  const auto settings = top();
  ASSERT_TRUE(tapText("群公告"));
  ASSERT_TRUE(eventually([&] { return top() != settings && shows("暂无群公告"); })) << ui->describe();
  ASSERT_TRUE(tapRightBarButton());  // the pencil
  settle();
  const std::string notice = "The class trip starts at eight sharp on Friday";
  ASSERT_TRUE(ui->type(firstInput(delegate->window()), notice)) << ui->lastFailure();
  ASSERT_TRUE(tapRightBarButton());  // save
  ASSERT_TRUE(eventually([&] {
    const auto g = backend.directory().group(5001);
    return top() == settings && g && !g->notices.empty();
  })) << stack();
  EXPECT_EQ(backend.directory().group(5001)->notices.front().content, notice);
  EXPECT_TRUE(neverSays("请求失败"));
  ASSERT_TRUE(tapText("群公告"));
  EXPECT_TRUE(eventually([&] {
    return top() != settings && ui->describe().find(notice) != std::string::npos;
  })) << ui->describe();
}

// Chats → + → 添加公众号 → "campus": the account is found; its details → 取消关注 → 确定 leaves it.
TEST_F(KQPChatContacts, AnOfficialAccountIsFoundByNameAndLeft) {
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("添加公众号"));
  ASSERT_TRUE(eventually([&] { return stackHas("PublicAccountAddViewController"); })) << stack();
  const auto field = firstInput(delegate->window());
  ASSERT_TRUE(field);
  ASSERT_TRUE(ui->type(field, "campus\n")) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] {
    return shows("Campus News") && placesOf(delegate->window(), "Campus News").size() >= 1;
  })) << ui->describe();
  EXPECT_TRUE(neverSays("请求失败"));

  selectedTab()->popToRootViewController(false);
  settle();
  ASSERT_TRUE(openChat("account:7001"));
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(eventually([&] { return stackHas("PublicAccountDetailViewController"); })) << stack();
  ASSERT_TRUE(tapText("取消关注"));
  ASSERT_TRUE(eventually([&] { return ui->currentAlert().has_value(); })) << ui->describe();
  ASSERT_TRUE(ui->pressAlertButton("确定")) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] { return !backend.directory().follows(kAliceUid, 7001); }));
  EXPECT_TRUE(neverSays("请求失败")) << ::testing::PrintToString(backend.unservedRequests());
}

// Chats → + → 文件助手 opens the chat with the file assistant, and a line written there is sent.
TEST_F(KQPChatContacts, TheFileAssistantOpensAChatThatSends) {
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("文件助手"));
  ASSERT_TRUE(eventually([&] { return std::dynamic_pointer_cast<MessageViewController>(top()) != nullptr; }))
      << stack();
  const auto chat = std::dynamic_pointer_cast<MessageViewController>(top());
  const auto input = firstInput(delegate->window());
  ASSERT_TRUE(input);
  ASSERT_TRUE(ui->type(input, "notes for later\n")) << ui->lastFailure();
  ASSERT_TRUE(eventually([&] {
    const auto cell = cellSaying(*chat, "notes for later");
    return cell && cell->message()->status == 2;
  })) << ui->describe();
}

// Chats → + → 问题反馈 opens the chat with the deployment's feedback account (erin here), and a
// report written there reaches her.
TEST_F(KQPChatContacts, TheFeedbackItemOpensTheChatWithTheFeedbackAccount) {
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("问题反馈"));
  ASSERT_TRUE(eventually([&] { return std::dynamic_pointer_cast<MessageViewController>(top()) != nullptr; }))
      << stack();
  const auto chat = std::dynamic_pointer_cast<MessageViewController>(top());
  const auto erin = IMSComponentSDK::shared()->getConversationByEntity("1005");
  ASSERT_TRUE(erin);
  ASSERT_TRUE(ui->type(firstInput(delegate->window()), "The lottery page is blank\n")) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] {
    const auto cell = cellSaying(*chat, "The lottery page is blank");
    return cell && cell->message()->status == 2;
  })) << ui->describe();
  const auto kept = backend.im().history(erin->conversationID());
  EXPECT_TRUE(std::ranges::any_of(kept, [](const auto& m) {
    return m.content.find("The lottery page is blank") != std::string::npos;
  })) << "the report is not in the chat with erin";
}

// Dave's page → 发消息 while the server holds its answers: Dave is no friend of hers, so the chat
// with him is asked of the server. The screens go on meanwhile, a second tap adds nothing, and one
// chat opens once the server answers.
TEST_F(KQPChatContacts, MessagingSomeoneNoFriendWaitsForTheServerWithoutHoldingTheScreens) {
  IMSComponent::triggerAvatarClick(1004, top());
  ASSERT_TRUE(eventually([&] { return shows("发消息"); })) << stack() << "\n" << ui->describe();
  settle();
  const auto page = top();
  const auto depth = selectedTab()->viewControllers().size();
  const auto places = placesOf(delegate->window(), "发消息");
  ASSERT_FALSE(places.empty());
  const auto button = delegate->window()->hitTest(places.back());
  ASSERT_TRUE(button);
  const auto at = button->convertPointFrom(places.back(), nullptr);
  // Taps that wait for nothing: the waits of tapText settle the clock, which waits for the answers.
  backend.answerFaults().hold();
  for (int tap = 0; tap < 2; ++tap) {
    ASSERT_TRUE(ui->press(button, at)) << ui->lastFailure();
    ui->lift();
    ui->settle();
  }
  bool mainRan = false;
  plat::DispatchQueue::main()->async([&] { mainRan = true; });
  EXPECT_TRUE(support::runMainUntil(support::Pump::MainQueue, [&] { return mainRan; }));
  EXPECT_EQ(top(), page) << stack();
  backend.answerFaults().letGo();
  ASSERT_TRUE(eventually([&] { return std::dynamic_pointer_cast<MessageViewController>(top()) != nullptr; }))
      << stack();
  settle();
  EXPECT_EQ(selectedTab()->viewControllers().size(), depth + 1) << stack();
  EXPECT_TRUE(IMSComponentSDK::shared()->getConversationByEntity("1004"));
}

// Frank's page → 发消息 while the server refuses: his page stays and says the request failed.
TEST_F(KQPChatContacts, MessagingSomeoneNoFriendWhileTheServerRefusesSaysSo) {
  IMSComponent::triggerAvatarClick(1006, top());
  ASSERT_TRUE(eventually([&] { return shows("发消息"); })) << stack() << "\n" << ui->describe();
  settle();
  const auto page = top();
  backend.answerFaults().fail();
  ASSERT_TRUE(tapText("发消息"));
  EXPECT_TRUE(eventually([&] { return shows("请求失败，请稍后重试"); })) << ui->describe();
  backend.answerFaults().letGo();
  settle();
  EXPECT_EQ(top(), page) << stack();
}

// Contacts → 组织架构 → Demo School → Class 1B → Dave, who is no friend of hers: his chat opens, and a line
// to him is sent.
TEST_F(KQPChatContacts, APersonInTheOrganisationOpensTheirChat) {
  shell()->setSelectedIndex(1);
  settle();
  ASSERT_TRUE(tapText("组织架构"));
  ASSERT_TRUE(eventually([&] { return stackHas("IMOrgViewController"); })) << stack();
  // The tree opens a level at a tap.
  for (const char* node : {"Demo School", "Class 1B"}) {
    ASSERT_TRUE(tapText(node));
    settle();
  }
  ASSERT_TRUE(tapText("Dave"));
  ASSERT_TRUE(eventually([&] { return std::dynamic_pointer_cast<MessageViewController>(top()) != nullptr; }))
      << stack() << "\n"
      << ui->describe();
  const auto chat = std::dynamic_pointer_cast<MessageViewController>(top());
  ASSERT_TRUE(ui->type(firstInput(delegate->window()), "Hello Dave\n")) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] {
    const auto cell = cellSaying(*chat, "Hello Dave");
    return cell && cell->message()->status == 2;
  })) << ui->describe();
}

// 我的二维码 → … → 发送给朋友 → Bob → 确定: the chat with Bob opens with her code in it, sent.
TEST_F(KQPChatContacts, HerQRCodeSentToAFriendArrivesInTheirChat) {
  selectedTab()->pushViewController(MeQRCodeViewController::initWithUid(kAliceUid), false);
  settle();
  ASSERT_TRUE(eventually([&] { return stackHas("MeQRCodeViewController"); })) << stack();
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(eventually([&] { return ui->currentAlert().has_value(); })) << ui->describe();
  ASSERT_TRUE(ui->pressAlertButton("发送给朋友")) << ui->lastFailure();
  ASSERT_TRUE(tapText("Bob"));
  ASSERT_TRUE(eventually([&] { return ui->currentAlert().has_value(); })) << ui->describe();
  ASSERT_TRUE(ui->pressAlertButton("确定")) << ui->lastFailure();
  ASSERT_TRUE(eventually([&] { return std::dynamic_pointer_cast<MessageViewController>(top()) != nullptr; }))
      << stack();
  const auto conversation = IMSComponentSDK::shared()->getConversationByEntity("1002");
  ASSERT_TRUE(conversation);
  EXPECT_TRUE(eventually([&] {
    const auto last = conversation->latestMessage();
    return std::dynamic_pointer_cast<IMSPictureMessage>(last) != nullptr && last->status == 2;
  })) << ui->describe();
}

// Class 1A → settings → the group's picture → a photo of the phone, chosen while the phone has no
// network: the page says in words why the picture was not changed.
TEST_F(KQPChatContacts, AGroupPictureChosenOfflineSaysSoInWords) {
  ASSERT_TRUE(openChat("group:5001"));
  ASSERT_TRUE(tapRightBarButton());
  const auto settings = std::dynamic_pointer_cast<GroupChatManageViewController>(top());
  ASSERT_TRUE(settings) << stack();
  ASSERT_TRUE(eventually([&] { return shows("4 人"); })) << ui->describe();
  plat::IndexPath at{-1, -1};
  for (const auto& [section, tags] : settings->dicTagDisp())
    for (std::size_t i = 0; i < tags.size(); ++i)
      if (tags[i] == GroupChatManageViewController::kTagAvatar) at = {section, static_cast<long>(i)};
  ASSERT_GE(at.section, 0);
  settings->tableView()->scrollToRow(at, plat::TableView::ScrollPosition::Middle, false);
  settle();
  const auto row = std::dynamic_pointer_cast<ChatSettingCell>(settings->tableView()->cellForRow(at));
  ASSERT_TRUE(row && row->ivCellImage) << ui->describe();
  // A photo on the phone.
  const std::filesystem::path roll = std::filesystem::path(plat::AssetsLibrary::rootPath()) / "Camera Roll";
  std::filesystem::create_directories(roll);
  const plat::Data png = plat::Image::fromPixels(64, 64, plat::Data(64 * 64 * 4, 0x80)).encodePNG();
  std::ofstream(roll / "IMG_0001.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  ASSERT_TRUE(ui->tap(row->ivCellImage)) << ui->lastFailure();
  ASSERT_TRUE(eventually([&] { return stackHas("QYVImagePickerController"); })) << stack();
  // The second photo of the grid, large; its mark chooses it.
  std::shared_ptr<plat::CollectionView> grid;
  ASSERT_TRUE(eventually([&] {
    grid = std::dynamic_pointer_cast<plat::CollectionView>(viewWhere([](const plat::ViewPtr& v) {
      const auto g = std::dynamic_pointer_cast<plat::CollectionView>(v);
      return g && g->cellForItem({0, 1});
    }));
    return grid != nullptr;
  })) << ui->describe();
  ASSERT_TRUE(ui->tap(grid->cellForItem({0, 1}))) << ui->lastFailure();
  settle();
  const auto mark = viewWhere([](const plat::ViewPtr& v) {
    const auto image = std::dynamic_pointer_cast<plat::ImageView>(v);
    return image && image->currentImage().name().find("QYVPictureUnselected") != std::string::npos;
  });
  ASSERT_TRUE(mark) << ui->describe();
  ASSERT_TRUE(ui->tap(mark->superview())) << ui->lastFailure();
  settle();
  switchNetwork(false);
  // 完成 is a word over a button of its own: the finger lands on whatever is in front there.
  const auto done = viewWhere([](const plat::ViewPtr& v) {
    const auto label = std::dynamic_pointer_cast<plat::Label>(v);
    return label && label->text().find("完成") != std::string::npos;
  });
  ASSERT_TRUE(done) << ui->describe();
  const auto centre = done->convertRectTo(done->bounds(), nullptr).center();
  const auto target = delegate->window()->hitTest(centre);
  ASSERT_TRUE(target && ui->press(target, target->convertPointFrom(centre, nullptr))) << ui->lastFailure();
  ui->lift();
  EXPECT_TRUE(eventually([&] { return top() == settings && says("无法连接群文件服务"); })) << ui->describe();
  switchNetwork(true);
}

// Chats → + → 添加好友: Bob, a friend already, is refused in the words of the refusal; Dave,
// found by a search, gets her request, and the picker says it went.
TEST_F(KQPChatContacts, AddingAFriendFromThePlusMenuSaysWhatTheServiceAnswered) {
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("添加好友"));
  ASSERT_TRUE(eventually([&] { return stackHas("IMCommonSelectViewController"); })) << stack();
  ASSERT_TRUE(tapText("Bob"));
  ASSERT_TRUE(eventually([&] { return ui->currentAlert().has_value(); })) << ui->describe();
  // The seeded school asks for a note with every request.
  EXPECT_EQ(ui->currentAlert()->title, "好友验证");
  ASSERT_TRUE(ui->pressAlertButton("确定")) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] { return says("对方已是你的好友"); })) << ui->describe();
  // Dave, found by his name, gets her request, and she is told it went.
  ASSERT_TRUE(ui->type(firstInput(delegate->window()), "Dave")) << ui->lastFailure();
  ASSERT_TRUE(tapText("Dave"));
  ASSERT_TRUE(eventually([&] { return ui->currentAlert().has_value(); })) << ui->describe();
  ASSERT_TRUE(ui->pressAlertButton("确定")) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] { return says("好友请求已发送"); })) << ui->describe();
}

// Class 1A → settings → 转让群 → Bob → 确定: the group is his, and the list, still open a while
// later, says so to a further tap: only the owner hands a group over. It says so even when the
// phone's copy of the group could not be written (a full disk) and still names her the owner.
TEST_F(KQPChatContacts, AfterHandingTheGroupOverTheListSaysOnlyTheOwnerHandsItOver) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  const auto stored = groups ? std::dynamic_pointer_cast<IMGroupInfoDao>(groups->groupDB()) : nullptr;
  ASSERT_TRUE(stored && stored->databaseSource() && stored->databaseSource()->dataBaseQueue());
  bool refused = false;
  ASSERT_TRUE(stored->databaseSource()->dataBaseQueue()->inDatabase([&](sqlite::Database& db) {
    refused = db.executeUpdate(
        "CREATE TEMP TRIGGER role_not_written BEFORE UPDATE OF role ON grouplist WHEN NEW.gid = 5001 "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
  }));
  ASSERT_TRUE(refused);
  ASSERT_TRUE(openChat("group:5001"));
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(eventually([&] { return shows("转让群"); })) << ui->describe();
  ASSERT_TRUE(tapText("转让群"));
  ASSERT_TRUE(eventually([&] { return stackHas("SelectGroupMemberViewController") && shows("Bob"); }))
      << ui->describe();
  ASSERT_TRUE(tapText("Bob"));
  ASSERT_TRUE(eventually([&] { return ui->currentAlert().has_value(); })) << ui->describe();
  ASSERT_TRUE(ui->pressAlertButton("确定")) << ui->lastFailure();
  ASSERT_TRUE(eventually([&] { return says("群转让成功"); })) << ui->describe();
  ASSERT_TRUE(eventually([&] { return backend.directory().group(5001)->members.front() == 1002u; }));
  ASSERT_TRUE(letTimePass(*ui, std::chrono::seconds(3)));
  ASSERT_TRUE(eventually([&] { return shows("Carol"); })) << ui->describe();
  ASSERT_TRUE(tapText("Carol"));
  EXPECT_TRUE(eventually([&] { return says("只有群主才能转让群"); })) << ui->describe();
  EXPECT_FALSE(ui->currentAlert().has_value()) << "a group no longer hers is offered again";
}

// Class 1A → settings → 群成员 → a long press on Dave → 移出本群: a question naming Dave comes
// first; 取消 keeps him, 确定 removes him.
TEST_F(KQPChatContacts, RemovingAMemberAsksFirstAndNamesThem) {
  ASSERT_TRUE(openChat("group:5001"));
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(eventually([&] { return shows("4 人"); })) << ui->describe();
  ASSERT_TRUE(tapText("群成员"));
  ASSERT_TRUE(eventually([&] { return stackHas("SelectGroupMemberViewController") && shows("Dave"); }))
      << ui->describe();
  const auto isMember = [&] {
    const auto members = backend.directory().group(5001)->members;
    return std::find(members.begin(), members.end(), 1004u) != members.end();
  };
  const auto askAboutDave = [&]() -> ::testing::AssertionResult {
    const auto dave = viewWhere([](const plat::ViewPtr& v) {
      if (!std::dynamic_pointer_cast<plat::TableViewCell>(v)) return false;
      std::function<bool(const plat::ViewPtr&)> holds = [&](const plat::ViewPtr& in) {
        const auto label = std::dynamic_pointer_cast<plat::Label>(in);
        if (label && label->text() == "Dave") return true;
        for (const auto& child : in->subviews())
          if (holds(child)) return true;
        return false;
      };
      return holds(v);
    });
    if (!dave || !ui->longPress(dave)) return ::testing::AssertionFailure() << ui->lastFailure();
    settle();
    if (!ui->currentAlert() || !ui->pressAlertButton("移出本群"))
      return ::testing::AssertionFailure() << "no 移出本群\n" << ui->describe();
    settle();
    if (!eventually([&] { return ui->currentAlert().has_value(); }))
      return ::testing::AssertionFailure() << "removed without a question\n" << ui->describe();
    const auto alert = *ui->currentAlert();
    if ((alert.title + alert.message).find("Dave") == std::string::npos)
      return ::testing::AssertionFailure()
             << "the question does not name Dave: " << alert.title << " / " << alert.message;
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(askAboutDave());
  ASSERT_TRUE(ui->pressAlertButton("取消")) << ui->lastFailure();
  EXPECT_TRUE(letTimePass(*ui, std::chrono::seconds(2), isMember));
  ASSERT_TRUE(askAboutDave());
  ASSERT_TRUE(ui->pressAlertButton("确定")) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] { return !isMember() && !shows("Dave"); })) << ui->describe();
}

// Campus News left through its chat's 取消关注, then searched for through + → 添加公众号.
void KQPChatContacts::leaveCampusNewsAndSearchForIt() {
  ASSERT_TRUE(openChat("account:7001"));
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("取消关注"));
  ASSERT_TRUE(eventually([&] { return ui->currentAlert().has_value(); })) << ui->describe();
  ASSERT_TRUE(ui->pressAlertButton("确定")) << ui->lastFailure();
  ASSERT_TRUE(eventually([&] { return !backend.directory().follows(kAliceUid, 7001) && chatList(); }))
      << stack();
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("添加公众号"));
  ASSERT_TRUE(eventually([&] { return stackHas("PublicAccountAddViewController"); })) << stack();
  ASSERT_TRUE(ui->type(firstInput(delegate->window()), "campus\n")) << ui->lastFailure();
}

// Campus News left, then found again through + → 添加公众号 and followed from its row: the row
// says it is followed (its 关注 goes), and the service has her among its followers.
TEST_F(KQPChatContacts, FollowingAnAccountFromTheSearchShowsItFollowed) {
  ASSERT_NO_FATAL_FAILURE(leaveCampusNewsAndSearchForIt());
  const auto followButton = [&] {
    return viewWhere([](const plat::ViewPtr& v) {
      const auto button = std::dynamic_pointer_cast<plat::Button>(v);
      return button && button->currentTitle() == "关注";
    });
  };
  ASSERT_TRUE(eventually([&] { return followButton() != nullptr; })) << ui->describe();
  ASSERT_TRUE(ui->tap(followButton())) << ui->lastFailure();
  EXPECT_TRUE(eventually([&] { return backend.directory().follows(kAliceUid, 7001); }));
  EXPECT_TRUE(eventually([&] { return followButton() == nullptr; })) << ui->describe();
  EXPECT_TRUE(neverSays("请求失败"));
}

// Campus News left, then found again and opened from its row: its page's 关注 follows it and
// opens its chat.
TEST_F(KQPChatContacts, FollowingAnAccountFromItsPageOpensItsChat) {
  ASSERT_NO_FATAL_FAILURE(leaveCampusNewsAndSearchForIt());
  ASSERT_TRUE(tapText("Campus News"));
  ASSERT_TRUE(eventually([&] { return stackHas("PublicAccountDetailViewController"); })) << stack();
  ASSERT_TRUE(tapText("关注"));
  EXPECT_TRUE(eventually([&] {
    return backend.directory().follows(kAliceUid, 7001) &&
           std::dynamic_pointer_cast<MessageViewController>(top()) != nullptr;
  })) << stack()
      << "\n"
      << ui->describe();
}

// Contacts → 组织架构 opened without a network says so; when the network is back the open page
// shows the organisation without being left and opened again.
TEST_F(KQPChatContacts, TheOrganisationOpenedOfflineFillsWhenTheNetworkReturns) {
  switchNetwork(false);
  shell()->setSelectedIndex(1);
  settle();
  ASSERT_TRUE(tapText("组织架构"));
  ASSERT_TRUE(eventually([&] { return stackHas("IMOrgViewController"); })) << stack();
  EXPECT_TRUE(eventually([&] { return shows("组织架构未能加载"); })) << "blank without a word\n"
                                                                     << ui->describe();
  // Said in place, it stays once a toast would have gone.
  EXPECT_TRUE(letTimePass(*ui, std::chrono::seconds(2), [&] { return !shows("Demo School"); }));
  EXPECT_TRUE(shows("组织架构未能加载")) << ui->describe();
  switchNetwork(true);
  EXPECT_TRUE(waitForAnswersAtOnce(*ui, [&] { return shows("Demo School"); })) << ui->describe();
  // What it said of the failure goes with it.
  ui->runAnimations();
  EXPECT_FALSE(shows("组织架构未能加载")) << ui->describe();
  EXPECT_FALSE(says("网络未连接")) << ui->describe();
}

// Small text reads at 4.5:1 at least on its ground, in the colours the app ships: a found group's
// name and member count on its page's header, and a chat's hint line (a notice, a recall) in its box
// laid over the chat's white page.
TEST_F(KQPChatContacts, AGroupsNameAndAChatsHintLineReadOnTheirGrounds) {
  shell()->setSelectedIndex(1);
  settle();
  ASSERT_TRUE(tapText("群组"));
  ASSERT_TRUE(eventually([&] { return stackHas("IMMyGroupListViewController"); })) << stack();
  ASSERT_TRUE(tapRightBarButton());
  ASSERT_TRUE(tapText("查找群组"));
  ASSERT_TRUE(tapText("Chess club"));
  ASSERT_TRUE(eventually([&] { return stackHas("GroupDetailInfoViewController"); })) << stack();
  const auto page = std::dynamic_pointer_cast<GroupDetailInfoViewController>(top());
  ASSERT_TRUE(page) << stack();
  ASSERT_TRUE(eventually([&] { return page->numberLebel()->text() == "2"; })) << ui->describe();
  for (const auto& label : {page->nameLabel(), page->numberLebel()}) {
    SCOPED_TRACE(label->text());
    const auto header = label->superview();
    ASSERT_TRUE(header && header->backgroundColor());
    EXPECT_GE(plat::contrastRatio(label->textColor(), *header->backgroundColor()), 4.5)
        << *header->backgroundColor();
  }

  const ChatDynamicTextCell hint(plat::TableViewCell::Style::Default, "ChatDynamicTextCell");
  const auto& line = *hint.titleLabel();
  // The line's dark box is its holder.
  ASSERT_TRUE(hint.titleBackgroundView()->backgroundColor());
  const plat::Color ground = *hint.titleBackgroundView()->backgroundColor();
  const plat::Color chat = IMBundleManager::colorWithKey("color_7");
  const double a = ground.alpha();
  const plat::Color seen(ground.red() * a + chat.red() * (1 - a), ground.green() * a + chat.green() * (1 - a),
                         ground.blue() * a + chat.blue() * (1 - a));
  EXPECT_GE(plat::contrastRatio(line.textColor(), seen), 4.5) << seen;
}

}  // namespace chatcontacts
