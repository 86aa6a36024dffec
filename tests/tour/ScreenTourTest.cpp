// The stops of the tour, area by area: each reaches its screen by taps from the first screen
// after sign-in, or from the screen the stop before reached (see ScreenTour).

#include "tour/ScreenTour.h"

namespace {

// The tabs, chats, contacts and the Me tab's own pages.
std::vector<Stop> chatStops() {
  // Each row fills Stop in field order: name, taps, reaches, shows. No row sets onward, so its
  // taps must lead all the way from the first screen. "Chat files" walks tab:1 to the contacts,
  // Bob to the chat, bar:0 to the chat's info page and then the 聊天文件 row, so a change to the way
  // into "Person chat info" also breaks the files, pictures and history stops. A plain tap is
  // matched against the whole text: "关注 2" and "粉丝 2" hold the seeded counts, and one more
  // follower in the seed leaves the tap with nothing to hit. "~设置" needs only a part of the text.
  return {
      {"Chats tab", {"tab:0"}, "RecentViewController", "Bob"},
      {"Chats: the + menu", {"tab:0", "bar:0"}, "RecentViewController", "发起群聊"},
      {"Start a group chat", {"tab:0", "bar:0", "发起群聊"}, "IMCommonSelectViewController", "Bob"},
      {"Add an official account", {"tab:0", "bar:0", "添加公众号"}, "PublicAccountAddViewController", ""},
      {"Scan", {"tab:0", "bar:0", "扫一扫"}, "QRScanViewController", ""},
      {"Contacts tab", {"tab:1"}, "AddressBookViewController", "Bob"},
      {"Contacts: my friends", {"tab:1", "我的好友"}, "FriendViewController", "Bob"},
      {"Contacts: groups", {"tab:1", "群组"}, "IMRecentGroupListViewController", ""},
      {"Contacts: official accounts", {"tab:1", "公众号"}, "PublicAccountListViewController", ""},
      {"Chat with Bob from the contacts", {"tab:1", "Bob"}, "MessageViewController", "Bob"},
      {"Me tab", {"tab:4"}, "MeViewController", "Alice"},
      {"Contacts: my groups", {"tab:1", "群组", "我的所有群"}, "IMMyGroupListViewController", "Class 1A"},
      {"Person chat info", {"tab:1", "Bob", "bar:0"}, "PersonChatManageViewController", "Bob"},
      {"Chat files", {"tab:1", "Bob", "bar:0", "聊天文件"}, "IMContactFileViewController", ""},
      {"Chat pictures", {"tab:1", "Bob", "bar:0", "全部图片"}, "QYVMultiViewAllPhotoController", ""},
      {"Chat history", {"tab:1", "Bob", "bar:0", "聊天记录"}, "RoamMsgWebViewController", ""},
      {"Me: settings", {"tab:4", "~设置"}, "AppSettingViewController", "退出登录"},
      {"Me: reminder settings", {"tab:4", "~设置", "提醒设置"}, "ChatRemindViewController", ""},
      {"Me: version history", {"tab:4", "~设置", "版本历史"}, "AppVersionHistoryViewController", ""},
      {"Me: more apps", {"tab:4", "~设置", "更多应用"}, "AppListViewController", "Forum"},
      {"Me: my microblog page", {"tab:4", "我的微博"}, "MicroblogPersonHomeViewController", "Alice"},
      {"Me: following", {"tab:4", "我的微博", "关注 2"}, "MicroblogFriendshipViewController", ""},
      {"Me: followers", {"tab:4", "我的微博", "粉丝 2"}, "MicroblogFriendshipViewController", ""},
      {"Me: all apps", {"tab:4", "全部应用"}, "AppListViewController", "Forum"},
      {"My QR code", {"tab:4", "pic:chat_list_icon_qrcode"}, "MeQRCodeViewController", "Alice"},
  };
}

// The square, the microblog and the forum.
std::vector<Stop> squareStops() {
  // "浏览0次" is a whole-text tap, so it finds a post only while a view counter on show reads 0; a
  // seed or an earlier step that raises every counter breaks the detail stop. Five forum stops
  // expect the same class, BXWDNavigationController, so the class cannot tell their pages apart:
  // what does is the taps, a shown text where one is given, and the check that no two states draw
  // the same picture. The section's three stops share the path through 热门, 热门版块 and "~Homework
  // help", and the pencil and side buttons are named by picture.
  return {
      {"Square tab", {"tab:2"}, "MicroBlogViewController", "The spring trip"},
      {"Microblog post detail", {"tab:2", "浏览0次"}, "MicroBlogDetailViewController", "Bob"},
      {"Microblog compose", {"tab:2", "bar:0"}, "MicroBlogEditViewController", ""},
      {"Microblog message box", {"tab:2", "bar:1"}, "MicroblogAtMyReplyViewController", ""},
      {"Microblog message box: likes", {"tab:2", "bar:1", "赞"}, "MicroblogPraiseMyViewController", ""},
      {"Forum", {"tab:3", "Forum"}, "BXWDNavigationController", "Maths corner"},
      {"Forum hot posts", {"tab:3", "Forum", "热门帖子"}, "BXWDNavigationController", ""},
      {"Forum subscribed", {"tab:3", "Forum", "订阅"}, "BXWDNavigationController", ""},
      {"Square: forum", {"tab:2", "论坛"}, "BXWDNavigationController", ""},
      {"Forum section home",
       {"tab:3", "Forum", "热门", "热门版块", "~Homework help"},
       "SectionHomePageViewController",
       "Maths corner"},
      {"Forum new post",
       {"tab:3", "Forum", "热门", "热门版块", "~Homework help", "pic:pencle_normal.png"},
       "PostEditorViewController",
       ""},
      {"Forum section side",
       {"tab:3", "Forum", "热门", "热门版块", "~Homework help", "pic:communityhome_rightbutton.png"},
       "TeamRightSideViewController",
       ""},
      {"Forum my side",
       {"tab:3", "Forum", "pic:communityhome_rightbutton.png"},
       "BXWDNavigationController",
       ""},
      {"Microblog title menu", {"tab:2", "广场"}, "MicroblogPublicViewController", ""},
      {"Forum post detail", {"tab:3", "Forum", "热门帖子", "~2.0C"}, "PostDetailViewController", "Erin"},
  };
}

// Campus life: activities, gifts, flowers, the lucky draw, the album, the app box.
std::vector<Stop> campusStops() {
  // The seeded title "New Year concert" is both a tap and a proof: renaming it in the seed touches
  // the activity list, the detail, the photos and the comments stops. "Flower", the item tapped
  // inside Gifts, differs from the "Flowers" entry of the apps tab, and the two are not confused
  // because a plain tap matches the whole text. "Send a gift" goes one tap beyond "Backpack item",
  // so it fails too when that item cannot be opened.
  return {
      {"Apps tab", {"tab:3"}, "AppListViewController", "Forum"},
      {"Activities", {"tab:3", "Activities"}, "ActivityListViewController", "New Year concert"},
      {"Activity detail",
       {"tab:3", "Activities", "New Year concert"},
       "ActivityDetailViewController",
       "New Year concert"},
      {"Backpack", {"tab:3", "Gifts"}, "BPMyBackpackViewController", "Library coupon"},
      {"Backpack: gift box", {"tab:3", "Gifts", "礼物盒"}, "BPGiftBoxViewController", ""},
      {"Flowers", {"tab:3", "Flowers"}, "SFFlowerManageViewController", "Bob"},
      {"Flowers: given", {"tab:3", "Flowers", "我送谁花"}, "SFFlowerManageViewController", ""},
      {"Flowers: other", {"tab:3", "Flowers", "其他"}, "SFFlowerMessageViewController", ""},
      {"Lucky draw", {"tab:3", "Lucky draw"}, "LotteryViewController", "Canteen voucher"},
      {"People album", {"tab:3", "People album"}, "PEAPeopleAlbumController", ""},
      {"Activity photos",
       {"tab:3", "Activities", "New Year concert", "活动照片"},
       "ActivityPhotoListViewController",
       ""},
      {"Activity comments",
       {"tab:3", "Activities", "New Year concert", "最新评论"},
       "CommentViewController",
       ""},
      {"Activities by area", {"tab:3", "Activities", "全部区域"}, "ActivityListViewController", ""},
      {"Backpack item",
       {"tab:3", "Gifts", "Flower"},
       "BPItemDetailViewController",
       "Send one to say thanks."},
      {"Send a gift", {"tab:3", "Gifts", "Flower", "赠送"}, "IMCommonSelectViewController", ""},
      {"My lucky draws", {"tab:3", "Lucky draw", "我的中奖记录"}, "LTUserRecordViewController", ""},
  };
}

// E-learning.
std::vector<Stop> learningStops() {
  // "E-learning" and "My learning" are two separate entries of the apps tab, and the paths below
  // them do not mix. "E-learning course" taps "Classroom basics" straight from the study home, so
  // the course must be on show there as well as under 公开课, where it is the proof. StudyTabsHost is
  // expected twice: "New teacher induction" proves the tab it opens on and "Alice" the 我的 tab.
  // Seven stops pass through 我的, "E-learning about" being the deepest with five taps.
  return {
      {"E-learning study home", {"tab:3", "E-learning"}, "RecommendationViewController", "Open courses"},
      {"E-learning public courses",
       {"tab:3", "E-learning", "公开课"},
       "SingleCourseViewController",
       "Classroom basics"},
      {"E-learning trains", {"tab:3", "E-learning", "培训认证"}, "TrainListViewController", ""},
      {"E-learning jobs", {"tab:3", "E-learning", "职业规划"}, "JobListViewController", ""},
      {"E-learning course",
       {"tab:3", "E-learning", "Classroom basics"},
       "CourseMainViewController",
       "Classroom basics"},
      {"E-learning my study", {"tab:3", "My learning"}, "StudyTabsHost", "New teacher induction"},
      {"E-learning questions", {"tab:3", "My learning", "问答"}, "QACtrl", ""},
      {"E-learning notes", {"tab:3", "My learning", "笔记"}, "NoteTableviewCtrl", ""},
      {"E-learning mine", {"tab:3", "My learning", "我的"}, "StudyTabsHost", "Alice"},
      {"E-learning my study from the study home",
       {"tab:3", "E-learning", "我的学习"},
       "MyStudyViewController",
       ""},
      {"E-learning search",
       {"tab:3", "E-learning", "pic:general_top_icon_search_normal_android"},
       "SearchViewController",
       ""},
      {"E-learning course questions",
       {"tab:3", "E-learning", "Classroom basics", "问答"},
       "CourseMainViewController",
       ""},
      {"E-learning settings", {"tab:3", "My learning", "我的", "设置"}, "SetCtrl", ""},
      {"E-learning about", {"tab:3", "My learning", "我的", "设置", "关于我们"}, "AboutBoard", ""},
      {"E-learning feedback", {"tab:3", "My learning", "我的", "意见反馈"}, "SuggestionFeedback", ""},
      {"E-learning train reminders",
       {"tab:3", "My learning", "我的", "培训提醒"},
       "TrainRemindViewController",
       ""},
      {"E-learning downloads", {"tab:3", "My learning", "我的", "下载管理"}, "DownloadViewController", ""},
      {"E-learning synced hours", {"tab:3", "My learning", "我的", "同步学时记录"}, "SynchroRecordCtrl", ""},
  };
}

// The four areas run as one test under one sign-in, so data that a stop changes on the backend can
// still be there for the stops after it.
TEST_F(ScreenTour, EveryScreenIsDrawnWithWhatItAsksForAndNothingWrong) {
  // Findings in outstanding.txt are tied to a stop by its name, so renaming a stop means renaming
  // its lines there, and names have to stay distinct across the areas.
  std::vector<Stop> all;
  // The areas are joined in the order listed, which is the order of the visits: chats take
  // positions 0 to 24, the square 25 to 39, campus 40 to 55 and learning 56 to 73. A stop added to
  // an earlier area moves all later ones along. The taps do not depend on this order, as no stop
  // continues from the screen before it.
  for (auto area : {chatStops(), squareStops(), campusStops(), learningStops()})
    all.insert(all.end(), area.begin(), area.end());
  tourAll(all);
}

// The screens that can be empty, for frank, whom the seed gives no messages, posts of his own,
// items, flowers, pictures or courses: each draws its empty state as well as its filled one.
class EmptyScreenTour : public ScreenTour {
 protected:
  // GoogleTest builds the fixture before it calls SetUp, so both values are in place before any
  // stop is visited.
  EmptyScreenTour() {
    part = "Empty states (frank, who has nothing yet)";
    // Keeps this part's pictures apart from the first part's when both go to one folder, where
    // equal numbers would otherwise give equal file names.
    filePrefix = "empty-";
  }
  // Replaces alice's sign-in rather than adding to it; the visiting, proving and judging of stops
  // is inherited unchanged.
  void signIn() override { signInAs("frank", "frank-pass", 1006); }
};

TEST_F(EmptyScreenTour, EveryEmptyScreenIsDrawnWithWhatItAsksForAndNothingWrong) {
  // The same taps can name another class here than for alice: "Gifts" expects
  // BackpackViewController instead of BPMyBackpackViewController, and "My learning" expects
  // TrainTableviewCtrl instead of StudyTabsHost. Rows therefore cannot simply be copied between
  // the two parts. A new stop belongs above the sign-out, since its taps start from the first
  // screen of a signed-in person.
  tourAll({
      {"Empty: chats tab", {"tab:0"}, "RecentViewController", "暂无消息"},
      {"Empty: contacts tab", {"tab:1"}, "AddressBookViewController", ""},
      {"Empty: me tab", {"tab:4"}, "MeViewController", "Frank"},
      {"Empty: microblog message box", {"tab:2", "bar:1"}, "MicroblogMessageBoxViewController", ""},
      {"Empty: backpack", {"tab:3", "Gifts"}, "BackpackViewController", ""},
      {"Empty: backpack gift box", {"tab:3", "Gifts", "礼物盒"}, "BackpackViewController", ""},
      {"Empty: flowers", {"tab:3", "Flowers"}, "SFFlowerManageViewController", ""},
      {"Empty: flowers given", {"tab:3", "Flowers", "我送谁花"}, "SFFlowerManageViewController", ""},
      {"Empty: album", {"tab:3", "People album"}, "PEAPeopleAlbumController", ""},
      {"Empty: e-learning my study", {"tab:3", "My learning"}, "TrainTableviewCtrl", ""},
      // Last, as it ends the session: the sign-in page a person signs out to.
      {"Sign-in page after signing out", {"tab:4", "~设置", "退出登录"}, "UCCLoginViewController", "登录"},
  });
}

}  // namespace
