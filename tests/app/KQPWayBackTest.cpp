// Every page a component opens by its address (a banner, a chat link, a web page names it), opened
// over a plain page of a tab's stack as such a link does, shows a way back where a person's thumb
// looks for it, the bar's top left corner (a sheet: its own close button), and that way leads
// back to the plain page with its bar as it was.

#include <gtest/gtest.h>

#include <functional>

#include "app/MainPageShellFixture.h"
#include "platform/ui/Button.h"
#include "social/flower/ui/SFSendFlowerViewController.h"
#include "support/ui/UIDriver.h"

namespace {

class KQPWayBack : public MainPageShell {
 protected:
  // The control that takes a tap in the top left corner of the bar, the back button's place.
  std::shared_ptr<plat::Button> cornerControl() const {
    // The point lies in the window's own coordinates, 24 from the left and 42 down. Asking the
    // whole window instead of the bar matters: a view lying over the corner is hit in place of the
    // back button, so a covered button does not count as a way back.
    auto view = delegate->window()->hitTest({24, 42});
    // The hit may land on something inside a button, such as its label or picture, so this climbs
    // to the nearest button around it. With no button on the way up, the climb runs past the
    // topmost view and ends on null.
    while (view && !std::dynamic_pointer_cast<plat::Button>(view))
      view = view->superview();
    // A null view casts to null, which the test reports as a missing way back.
    return std::dynamic_pointer_cast<plat::Button>(view);
  }
};

// One address to walk. The class name is compared exactly, and an empty close function sends the
// test to the bar's corner. A close function gets null when the page was pushed and not presented,
// so it has to cope with that.
struct Case {
  const char* address;
  const char* page;  // the class of the page it opens
  // The way back when it is not in the bar's corner: a sheet's own close button.
  std::function<plat::ViewPtr(const plat::ViewControllerPtr& presented)> close;
};

// Each row runs the same round on the same tab: push a plain page, open the address over it, check
// which page came, tap its way back and look at what is left. A missing way back or a wrong
// landing is only recorded, so the later rows still run. A hidden bar at the start or a wrong page
// ends the whole test, as the remaining steps would judge the wrong screen.
TEST_F(KQPWayBack, EveryPageOpenedByItsAddressOverAPlainPageLeadsBackToIt) {
  // Null, or a presented page of another class, fails the cast and yields no button, so such a row
  // fails with the screen's description instead of dereferencing null.
  const auto sheetCancel = [](const plat::ViewControllerPtr& presented) -> plat::ViewPtr {
    const auto sheet = std::dynamic_pointer_cast<SFSendFlowerViewController>(presented);
    return sheet ? sheet->cancelButton() : nullptr;
  };
  // Query values can decide the page: courseInfo opens a different class for targetType 1, 2 and
  // 3, and type 2 shares its class with trainInfo. The address inside the web row is
  // percent-encoded so that it stays one query value.
  const Case cases[] = {
      {"cmp://rar.od.irodov.forum/forumHotSectionList", "BXWDNavigationController", {}},
      {"cmp://rar.od.irodov.forum/forumSectionDetail?sectionId=forum-1", "SectionInfoViewController", {}},
      {"cmp://rar.od.irodov.forum/forumCreateSection", "SectionCreateViewController", {}},
      {"cmp://rar.od.irodov.forum/forumSectionHomePage?sectionId=forum-1",
       "SectionHomePageViewController",
       {}},
      {"cmp://rar.od.irodov.forum/forumMessageBoxPage", "MyMessageBoxViewController", {}},
      {"cmp://rar.od.irodov.forum/forumPostSendPage?sectionId=forum-1&sectionName=Maths",
       "PostEditorViewController",
       {}},
      {"cmp://rar.od.irodov.forum/forumTheSameCityPage?sectionId=forum-1",
       "TheSameCityPostViewController",
       {}},
      {"cmp://rar.od.irodov.forum/forumHotPostPage", "HotPostViewController", {}},
      {"cmp://rar.od.irodov.forum/forumPostDetailPage?postId=post-1", "PostDetailViewController", {}},
      {"cmp://rar.od.irodov.forum/forumThreadDetailPage?threadId=thread-1", "PostReplyViewController", {}},
      {"cmp://rar.od.irodov.forum/forumMySectionAndPostPage", "MySectionAndPostViewController", {}},
      {"cmp://rar.od.irodov.weibo/weiboSquareList", "MicroBlogViewController", {}},
      {"cmp://rar.od.irodov.weibo/weiboHomePage?uid=1002", "MicroblogPersonHomeViewController", {}},
      {"cmp://rar.od.irodov.weibo/weiboCompose", "MicroBlogEditViewController", {}},
      {"cmp://rar.od.irodov.weibo/weiboRelationPage?uid=1001&type=0",
       "MicroblogFriendshipViewController",
       {}},
      {"cmp://rar.od.irodov.weibo/weiboMessageBoxPage", "MicroblogMessageBoxViewController", {}},
      {"cmp://rar.od.irodov.weibo/weiboDetailPage?id=1", "MicroBlogDetailViewController", {}},
      {"cmp://rar.od.irodov.weibo/weiboHotPage", "MicroblogHotListViewController", {}},
      {"cmp://zad.av.uvariz.ed/chat_list", "RecentViewController", {}},
      {"cmp://zad.av.uvariz.ed/contact", "AddressBookViewController", {}},
      {"cmp://zad.av.uvariz.ed/chat?id=1002", "MessageViewController", {}},
      {"cmp://zad.av.uvariz.ed/setting", "ChatRemindViewController", {}},
      {"cmp://zad.av.uvariz.ed/fontsize_setting", "FontSizeViewController", {}},
      {"cmp://zad.av.uvariz.ed/group_detail?groupId=5001", "GroupChatManageViewController", {}},
      {"cmp://zad.av.uvariz.ed/select_list", "IMCommonSelectViewController", {}},
      {"cmp://zad.av.uvariz.ed/cloud_contact", "AddressBookForCloudViewController", {}},
      {"cmp://zad.av.uvariz.ed/virtual_org_select", "IMVirtualOrgViewController", {}},
      {"cmp://zad.av.uvariz.ed/group_share?groupId=5001", "GroupShareViewController", {}},
      {"cmp://zad.av.uvariz.ed/cnf_file?groupId=5001", "FileSynergyViewController", {}},
      {"cmp://zad.av.uvariz.ed/netdisk_select_list", "IMCommonSelectViewController", {}},
      {"cmp://rar.od.irodov.flower/sendFlower?uid=1002&nickname=Bob", "SFSendFlowerViewController",
       sheetCancel},
      {"cmp://rar.od.irodov.flower/flowerManager", "SFFlowerManageViewController", {}},
      {"cmp://rar.od.irodov.flower/sendFlowerTask", "SFSendFlowerTaskViewController", {}},
      {"cmp://rar.od.irodov.lottery/main", "LotteryViewController", {}},
      {"cmp://rar.od.irodov.lottery/myLotteryRecord", "LTUserRecordViewController", {}},
      {"cmp://rar.od.irodov.lottery/lotteryRecord", "LTLotteryListViewController", {}},
      {"cmp://rar.od.irodov.activity/actList", "ActivityListViewController", {}},
      {"cmp://rar.od.irodov.activity/actDetail?actId=1", "ActivityDetailViewController", {}},
      {"cmp://rar.od.irodov.activity/actMyList?uid=1001", "MyActivityViewController", {}},
      {"cmp://rar.od.irodov.me/me_HomePage?uid=1002", "MeViewController", {}},
      {"cmp://rar.od.irodov.album/default?uid=1002&username=Bob", "PEAPeopleAlbumController", {}},
      {"cmp://rar.od.irodov.backpack/backpackMain", "BackpackViewController", {}},
      {"cmp://rar.od.irodov.backpack/myPack?uid=1002", "BPMyBackpackViewController", {}},
      {"cmp://rar.od.irodov.appbox/appboxList", "AppListViewController", {}},
      {"cmp://rar.od.irodov.appsetting/appsetting", "AppSettingViewController", {}},
      {"cmp://rar.od.irodov.notice/receivedNotice", "NoticeWebController", {}},
      {"cmp://rar.od.irodov.notice/postNotice", "NoticeWebController", {}},
      {"cmp://rar.od.irodov.notice/sendedNoticeList", "NoticeWebController", {}},
      {"cmp://rar.od.irodov.notice/sendedDetail?noticeId=1", "NoticeWebController", {}},
      {"cmp://rar.od.irodov.notice/receivedDetail?noticeId=1", "NoticeWebController", {}},
      {"cmp://rar.od.irodov.notice/feedBack?noticeId=1", "NoticeWebController", {}},
      {"cmp://com.jw.zuq.elearning/main", "ZUQStudyVC", {}},
      {"cmp://com.jw.zuq.elearning2/main", "ZUQStudyVC", {}},
      {"cmp://com.jw.zuq.elearning/studyTabs", "StudyTabsHost", {}},
      {"cmp://com.jw.zuq.elearning/courseInfo?targetType=1&targetId=601", "CourseMainViewController", {}},
      {"cmp://com.jw.zuq.elearning/courseInfo?targetType=2&targetId=501", "TrainInfoViewController", {}},
      {"cmp://com.jw.zuq.elearning/courseInfo?targetType=3&targetId=401", "JobInfoViewController", {}},
      {"cmp://com.jw.zuq.elearning/trainInfo?targetId=501", "TrainInfoViewController", {}},
      {"cmp://com.jw.zuq.elearning/myStudy", "MyStudyViewController", {}},
      {"cmp://com.jw.vqj.uc_component/change_password", "UCCChangePasswordViewController", {}},
      {"cmp://com.jw.vqj.uc_component/complete_info", "UCCRegisterForInfoViewController", {}},
      {"cmp://com.jw.vqj.webviewcomponent/web?wantLoadURL=http%3A%2F%2F127.0.0.1%3A1%2F",
       "KQPPureWebViewController",
       {}},
  };
  const auto tab = selectedTab();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // A new page for each row, because the return is checked by identity: a page left from an
    // earlier row can't pass for this one.
    const auto plain = std::make_shared<plat::ViewController>();
    tab->pushViewController(plain, false);
    settle();
    // The bar must show before the page opens, otherwise finding it hidden afterwards would say
    // nothing about the page under test.
    ASSERT_FALSE(tab->isNavigationBarHidden()) << stack();
    // This names the tab's top controller, here the plain page, as the source to open from, which
    // is why a sheet is looked for on the plain page below.
    open(c.address);
    // What the page asks for first comes in: a page that shows its way back only then shows it.
    waitFor(nothingInFlight);
    // The last answers may have started animations or short delays. They have to run out before
    // the corner is hit-tested.
    settle();
    // A page is either presented over the plain page or pushed on the tab. The presented one is
    // asked for first, since the tab's top is still the plain page in that case.
    const auto presented = plain->presentedViewController();
    const auto page = presented ? presented : tab->topViewController();
    // An address that opened nothing leaves the plain page here, and its class name matches no
    // row.
    ASSERT_EQ(page->className(), c.page) << stack();

    const plat::ViewPtr way = c.close ? c.close(presented) : cornerControl();
    std::string why;
    // With no control found, canTap is not called and the reason stays empty. The description of
    // the screen then has to explain the failure.
    EXPECT_TRUE(way && ui->canTap(way, &why)) << "no way back: " << why << "\n" << ui->describe();
    if (way && ui->tap(way)) {
      // Both halves are needed. Under a sheet the plain page is the tab's top all along, so only
      // the second half notices the closing. For a pushed page nothing is presented, so only the
      // first half does.
      EXPECT_TRUE(waitFor([&] {
        return tab->topViewController() == plain && !plain->presentedViewController();
      })) << "the way back led elsewhere\n"
          << stack();
      // The bar may still be changing when the plain page is back on top, so its state is read
      // after things have come to rest.
      settle();
      EXPECT_FALSE(tab->isNavigationBarHidden()) << "the page below lost its bar";
    }
    // From here on the row cleans up for the next one, also when its way back failed. The sheet
    // goes first, while the plain page that presents it is still on the stack.
    if (const auto still = plain->presentedViewController()) still->dismissViewController(false);
    tab->popToRootViewController(false);
    // A page that left the bar hidden fails its own row only. Without this the next row would stop
    // the whole test at its opening check.
    tab->setNavigationBarHidden(false, false);
    settle();
  }
}

}  // namespace
