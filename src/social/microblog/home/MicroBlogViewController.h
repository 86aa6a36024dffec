#pragma once
// The microblog home page ("weiboSquareList"): one timeline at a time embedded as a child page,
// chosen from a drop-down under the title that lists the server's "weibomenupage" entries this
// page knows, then the signed-in user's circles. The bar carries the compose button (enabled by
// the posting right the timelines report) and the message box with its unread total, which the
// unscoped page also reports to the shell's tab badge. The scoped form (an organisation pair)
// has a plain title and always shows that organisation's square.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "components/main/KQPMainContainerViewController.h"
#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "social/microblog/common/MicroblogBadgeView.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/publish/MicroblogDropDownSelectView.h"

// The current virtual organisation's id, looked up off the main thread and read by the
// organisation switch.
std::uint64_t VIRTURLORGID();
void setVIRTURLORGID(std::uint64_t id);

class MicroBlogViewController : public MicroblogBaseViewController,
                                public MicroblogDropDownSelectViewDelegate,
                                public KQPItemOnClickListener {
 public:
  static constexpr const char* kScreen = "MicroBlogViewController";
  static constexpr const char* kMenuPage = "weibomenupage";
  static constexpr const char* kTitleKey = "MicroBlogViewController.Title";
  static constexpr const char* kItemNotFound = "MYPAGE/ITEM_NOT_FOUND";
  static constexpr const char* kUnreadNotification = "MessageBoxUnreadMessageNumUpdated";
  static constexpr const char* kSelectOrgNotification = "microblog_select_org_success";
  static constexpr const char* kEditStyleNotification = "MicroblogChangeEditButtonStyle";
  static constexpr const char* kLoginNotification = "Microblog_Login_Success";
  static constexpr const char* kBadgeEvent = "handler_badget_change_event";
  static constexpr const char* kBadgePageName = "weiboSquareList";
  // The message-box badge's shift into the top right corner of its button, right and up.
  static constexpr double kMessageBadgeShift = 4;
  static constexpr const char* kArrowDown = "general_top__icon_down_normal";
  static constexpr const char* kArrowUp = "general_top__icon_top_normal";
  static constexpr double kMenuReloadSeconds = 3600;

  MicroBlogViewController() = default;
  ~MicroBlogViewController() override;
  std::string className() const override { return "MicroBlogViewController"; }

  void initWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId, std::string orgName);
  bool isScoped() const { return orgId() != 0 && vOrgId() != 0; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void initNavgationHeader() override;

  // MicroblogDropDownSelectViewDelegate
  void switchPageWithKey(const MicroblogDropDownKey& key) override;
  void onRemoveFromeSuperView() override;
  // KQPItemOnClickListener: the tab tapped again refreshes the shown timeline.
  void itemOnClick(bool selected) override;

  plat::ViewControllerPtr pageControllerWithKey(const MicroblogDropDownKey& key, bool autoInstance);
  void onDropDown();
  void editWeibo();
  void gotoMessageBox();
  void goWeiboHotList();
  void setEditButtonEnable(std::int64_t right);
  void getMenuList();
  void getUserCircleData();
  void getUserCircleDataFromNet();

  // Notification handlers.
  void handleNotification_messagebox_number_change(const plat::Value& object);
  void handleSelectOrgResult(const plat::Value& object);
  void handleEditTypeChange(const plat::Value& object);

  const std::optional<MicroblogDropDownKey>& selectedKey() const { return selectedKey_; }
  const std::optional<std::vector<MeMypageItemInfo>>& menuArray() const { return menuArray_; }
  const std::optional<std::vector<MicroblogServiceInfo>>& circleArray() const { return circleArray_; }
  const std::shared_ptr<plat::Button>& titleButton() const { return titleButton_; }
  const std::shared_ptr<plat::View>& titleView() const { return titleView_; }
  const std::shared_ptr<plat::ImageView>& selectTipView() const { return selectTipView_; }
  const std::shared_ptr<plat::Button>& editButton() const { return editButton_; }
  const std::shared_ptr<plat::Button>& messageBoxButton() const { return messageBoxButton_; }
  const std::shared_ptr<MicroblogBadgeView>& messageBoxBadge() const { return messageBoxBadge_; }
  const std::shared_ptr<MicroblogDropDownSelectView>& selectView() const { return selectView_; }
  std::int64_t optionRight() const { return optionRight_; }
  const std::map<std::string, plat::ViewControllerPtr>& pageControllerDic() const {
    return pageControllerDic_;
  }

  static void registerScreen();

 private:
  std::weak_ptr<MicroBlogViewController> weakSelf();
  void getMenuListFromNet();
  void resetMenuArray(const std::vector<MeMypageItemInfo>& items);
  void refreshDropView();
  void getSelectedPageFromCache();
  void selectCanSwitchPage();
  void removeCurrentSelectedPage();
  void rememberTimeline(const std::string& id, const std::string& name, const std::string& type);
  bool isNeedToGetCircleData() const;
  void showTitle(const std::string& name);
  void addObservers();
  std::vector<MicroblogServiceInfo> circles() const;
  std::vector<MeMypageItemInfo> menu() const;

  std::shared_ptr<MicroblogBadgeView> messageBoxBadge_;
  std::shared_ptr<MicroblogDropDownSelectView> selectView_;
  std::shared_ptr<plat::View> titleView_;
  std::shared_ptr<plat::Button> titleButton_;
  std::shared_ptr<plat::ImageView> selectTipView_;
  std::optional<MicroblogDropDownKey> selectedKey_;
  std::optional<std::vector<MeMypageItemInfo>> menuArray_;
  std::optional<std::vector<MicroblogServiceInfo>> circleArray_;
  std::string orgName_;
  std::shared_ptr<plat::Button> editButton_;
  std::shared_ptr<plat::Button> messageBoxButton_;
  std::int64_t optionRight_ = 0;
  std::map<std::string, plat::ViewControllerPtr> pageControllerDic_;
  std::optional<double> getMenuListFromNetDate_;  // wall seconds of the last menu answer
  bool observing_ = false;
};
