#pragma once
// One person's microblog page: a header with the background, avatar, name and the follow and fan
// counters (each opens its list), an optional send-flower button another component supplies,
// and below it the person's own posts. On another person's pushed page the navigation bar
// offers follow or unfollow and, with IM installed, a chat.
//
//   auto page = std::make_shared<MicroblogPersonHomeViewController>();
//   page->initWithUserId(uid);       // the creator then copies its organisation pair
//
// The follow relation: 0 none, 1 the signed-in user follows the person, 2 the person follows the
// signed-in user, 3 both. Counters never go below 0.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadAgainWhenBack.h"
#include "social/microblog/person/MicroblogPersonHomeHeaderView.h"
#include "social/microblog/service/MicroblogServiceInfo.h"
#include "social/microblog/service/MicroblogUserRecords.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"

class UCUser;

class MicroblogPersonHomeViewController : public MicroblogListBaseViewController,
                                          public MicroblogPersonHomeHeaderViewDelegate,
                                          public plat::AlertViewDelegate {
 public:
  // The screen's class name and the arguments its maker reads.
  static constexpr const char* kScreen =
      "MicroblogPersonHomeViewController";  // {"userId", "orgId", "vOrgId"}
  static constexpr const char* kTitleKey = "MicroblogPersonHomeViewController.navigationItemTitle1";
  static constexpr const char* kUnfollowKey = "MicroblogPersonHomeViewController.relationStr1";
  static constexpr const char* kFollowKey = "MicroblogPersonHomeViewController.relationStr2";
  static constexpr const char* kCancelKey = "MicroBlogDetailViewController.onMore1";
  static constexpr const char* kUnfollowedKey = "MicroblogPersonHomeViewController.MBHudText1";
  static constexpr const char* kFollowedKey = "MicroblogPersonHomeViewController.MBHudText2";
  static constexpr const char* kChatImage = "icon_message_normal";
  static constexpr const char* kMoreImage = "general_top_icon_else_normal";
  static constexpr const char* kMorePressedImage = "general_top_icon_else_pressed";
  static constexpr const char* kHideHeaderExtra = "weibo_header_hide";
  static constexpr const char* kHeaderImageExtra = "weibo_header_img";
  static constexpr const char* kAlreadyFollowedCode = "MBLOG/USER_FOWLLOWED";
  static constexpr const char* kFlowerButtonEvent = "event_personhome_get_button_view";
  static constexpr const char* kFlowerButtonKey = "flowerButtonView";
  static constexpr const char* kPullRefreshEvent = "event_personhome_pullrefresh";
  static constexpr const char* kChatEvent = "goIMChat";
  static constexpr const char* kAvatarEvent = "onClickPersonAvatar";
  static constexpr const char* kCounterTimeKey = "微博-我的主页(关注及粉丝数)";
  static constexpr const char* kRefreshTimeKey = "微博-我的主页(取微博列表)";
  static constexpr const char* kMoreTimeKey = "微博-我的主页(加载更多)";
  static constexpr const char* kUnfollowTimeKey = "微博-我的主页(取消关注用户)";
  static constexpr const char* kFollowTimeKey = "微博-我的主页(关注用户)";
  static constexpr std::int64_t kSlowThreshold = 2000;

  ~MicroblogPersonHomeViewController() override;
  std::string className() const override { return "MicroblogPersonHomeViewController"; }

  void initWithUserId(std::uint64_t uid);

  void viewDidLoad() override;
  void initNavgationHeader() override;
  void loadDefaultData() override;
  void loadData() override;
  // From the last row the server knows; with none the load-more ends and nothing is asked.
  void loadMoreData() override;
  // Only posts of this page's person.
  bool isNeedToHandleAddOrForwardForDraftMircoblog(const Post& post) override;
  void reloadTable(bool isFinished, bool isGetDefaultData) override;

  void createTableViewHeaderView();
  void setNavigationRightButton(bool hide);
  void setHeaderViewInfoWithUserInfo(const std::shared_ptr<UCUser>& user);
  void refreshPersonInfoFromNet();
  void loadMicroblogListScopeInfo();
  void getMicroblogScopeNameWithCircleList(const std::vector<MicroblogServiceInfo>& circles);
  void onMore();
  void onClickChat();
  void doFollowed();
  void cancelFollowed();
  void goBack() override;

  // ---- header
  void goBackToPrePage() override { goBack(); }
  void showFollows() override;
  void showFans() override;
  void onclickAvatar() override;
  // ---- the follow sheet
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  std::uint64_t uid() const { return uid_; }
  const std::shared_ptr<MicroblogPersonHomeHeaderView>& headerView() const { return headerView_; }
  std::uint64_t relation() const { return relation_; }
  const std::optional<MicroblogUserCounterInfo>& userPage() const { return userPage_; }
  const std::vector<MicroblogServiceInfo>& circleList() const { return circleList_; }
  bool shouldHideHeadContent() const { return shouldHideHeadContent_; }
  const std::string& bgImageDentry() const { return bgImageDentry_; }
  const plat::ViewPtr& flowerView() const { return flowerView_; }
  const std::shared_ptr<plat::Button>& chatButton() const { return chatButton_; }
  const std::shared_ptr<plat::Button>& moreButton() const { return moreButton_; }

  // Registers the screen with MicroblogScreenFactory.
  static void registerScreen();

 private:
  std::shared_ptr<MicroblogPersonHomeViewController> me();
  plat::Value sourceCaller();
  std::string shownName() const;
  void showUserOrDefault(const std::shared_ptr<UCUser>& user, const plat::Error& error);
  std::uint32_t followedNum() const { return userPage_ ? userPage_->followedNum : 0; }
  std::uint32_t fansNum() const { return userPage_ ? userPage_->fansNum : 0; }
  // The counters as the header shows them: none until the server has told them.
  std::optional<std::uint32_t> shownFollows() const {
    return userPage_ ? std::optional<std::uint32_t>(userPage_->followedNum) : std::nullopt;
  }
  std::optional<std::uint32_t> shownFans() const {
    return userPage_ ? std::optional<std::uint32_t>(userPage_->fansNum) : std::nullopt;
  }
  void setFansNum(std::uint32_t fans);
  void openList(std::int64_t type);
  // The header's counters from the server; a read that failed is made again when the network
  // returns, so the header does not wait for a pull.
  void loadCounters();
  void loadCountersWhenTheNetworkReturns();

  std::uint64_t uid_ = 0;
  std::shared_ptr<MicroblogPersonHomeHeaderView> headerView_;
  std::uint64_t relation_ = 0;
  std::optional<MicroblogUserCounterInfo> userPage_;
  std::vector<MicroblogServiceInfo> circleList_;
  bool shouldHideHeadContent_ = true;
  std::string bgImageDentry_;
  plat::ViewPtr flowerView_;
  std::shared_ptr<plat::Button> chatButton_;
  std::shared_ptr<plat::Button> moreButton_;
  std::shared_ptr<plat::ActionSheet> sheet_;
  plat::LoadAgainWhenBack loadAgain_;
  bool countersFailed_ = false;
};
