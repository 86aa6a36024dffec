#pragma once
// The page of one activity: a scroll view with the optional poster, the activity's HTML
// description, then the sections its flags switch on (the submitted form row, the place row,
// members, photos, the two newest comments), and a bar at the bottom of the screen whose one
// button applies, cancels the application, signs in or out, or tells why it cannot.
//
// The description is the service's HTML shown with the skin bundle as its base: it is content of
// activity organisers, so the view gets no native modules and refuses every navigation after the
// document the page loads.
//
// A sign tap while a position question or a sign call of the page runs does nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/SelectorTable.h"
#include "platform/base/Value.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"
#include "social/activity/sdk/ActivityModels.h"
#include "social/activity/ui/ACCommentCell.h"
#include "social/activity/ui/ACCommentView.h"
#include "social/activity/ui/ActivityPhotoView.h"
#include "social/activity/ui/AddressInfoView.h"
#include "social/activity/ui/UserListView.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"

class ActivityDetailViewController : public plat::ViewController,
                                     public plat::WebViewDelegate,
                                     public plat::AlertViewDelegate,
                                     public QYVMultiPhotoControllerActionDelegate {
 public:
  static constexpr const char* kClassName = "ActivityDetailViewController";
  static constexpr const char* kAddOneCommentNotification = "AddOneCommentNotification";
  static constexpr const char* kApplySuccessNotification = "RecieveApplySuccussNotification";
  // Posted with the activity as the page last loaded it (its field table's dictionary), so the
  // lists that show it tell the same counts and state.
  static constexpr const char* kActivityDidLoadNotification = "ActivityDetailDidLoadNotification";
  static constexpr const char* kEditApplyFormSuccessNotification = "RecieveEditApplyFormSuccussNotification";
  static constexpr const char* kUploadImageNotification = "UploadImageNotification";
  static constexpr const char* kSkinBundle = "rar.od.irodov.activity_skin";
  static constexpr double kBottomHeight = 45;
  static constexpr double kNavigationHeight = 64;
  static constexpr double kWebHeight = 200;
  static constexpr double kPosterHeight = 240;
  static constexpr std::int64_t kPosterSize = 640;
  static constexpr double kGap = 10;
  static constexpr double kSignRadiusMetres = 500.0;
  static constexpr long kMemberLimit = 6;
  static constexpr long kPhotoLimit = 4;
  static constexpr std::size_t kCommentLimit = 2;
  static constexpr double kCommentHeaderHeight = 34;
  static constexpr double kCommentEmptyHeight = 70;
  static constexpr long kAlertNoPermission = 10001;
  static constexpr long kAlertSignInFar = 10002;
  static constexpr long kAlertSignOutFar = 10003;
  static constexpr long kAlertSignInNoPosition = 10004;
  static constexpr long kAlertSignOutNoPosition = 10005;
  static constexpr std::int64_t kSignAddressTag = 101;

  static std::shared_ptr<ActivityDetailViewController> initWithActivityId(std::int64_t activityId);
  ActivityDetailViewController() = default;
  ~ActivityDetailViewController() override;
  std::string className() const override { return kClassName; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Registers the page under its class name (start-up).
  static void registerClass();

  // The document as the page shows it: "+" → "%20", percent-decoded as UTF-8 (nothing when an
  // escape or the bytes are invalid), then the skin's image names.
  static std::string prepareHtml(const std::string& html);
  static std::string filterHtml(const std::string& html);
  // "actMember_join_act_duration" of the hours from start to end, in half-hour steps.
  static std::string getTimeLong(const plat::Date& start, const plat::Date& end);
  static std::string timeHelper(const std::optional<plat::Date>& date);

  std::int64_t activityId() const { return activityId_; }
  const std::optional<Activity>& activity() const { return activity_; }

  void requestActivityDeatails();
  void createHtmlView();
  void fillUIVer2();
  void refreshUserAndApplyStatusWithActivity(const Activity& fresh);
  void requestActivityImage();
  void requestComment();
  void createCommentView();
  double getCommentViewHeight() const;
  void showResultWithHUD(const std::string& text);

  void showApplyFormViewControllerWithType(std::int64_t type);
  void showApplyFormViewController() { showApplyFormViewControllerWithType(1); }
  void showAllCommment();
  void showMapController();
  void showMemberListController();
  void showPhotoList();

  void actionApply();
  void actionCancleApply();
  void actionSignIn();
  void actionSignOut();
  void signFunction(std::int64_t type, float latitude, float longitude, std::int64_t warning);

  // Views.
  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<plat::ImageView>& posterImg() const { return posterImg_; }
  const std::shared_ptr<plat::WebView>& web() const { return web_; }
  const std::shared_ptr<AddressInfoView>& applyFormView() const { return applyFormView_; }
  const std::shared_ptr<AddressInfoView>& addrView() const { return addrView_; }
  const std::shared_ptr<UserListView>& userListView() const { return userListView_; }
  const std::shared_ptr<ActivityPhotoView>& photoView() const { return photoView_; }
  // Made on first use.
  const std::shared_ptr<ACCommentView>& commentView();
  bool hasCommentView() const { return static_cast<bool>(commentView_); }
  const std::shared_ptr<plat::View>& bottomView() const { return bottomView_; }
  const std::shared_ptr<plat::Button>& applyBtn() const { return applyBtn_; }
  const std::shared_ptr<QYVMultiPhotoController>& multiVC() const { return multiVC_; }
  const std::shared_ptr<plat::Toolbar>& bottomToolbar() const { return bottomToolbar_; }
  const plat::BarButtonItemPtr& saveBarItem() const { return saveBarItem_; }
  const plat::BarButtonItemPtr& deleteBarItem() const { return deleteBarItem_; }
  double divisionHeight() const { return divisionHeight_; }
  float curLati() const { return curLati_; }
  float curLongi() const { return curLongi_; }
  bool hiddenStatus() const { return hiddenStatus_; }
  bool isSigning() const { return signing_; }
  bool isLocating() const { return locating_; }

  // Life cycle.
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override;

  // Web view.
  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;
  void webViewDidFinishLoad(plat::WebView& webView) override;

  // Alerts.
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  // Photo browser.
  void openPhotoBrowser(const std::vector<std::string>& addresses, long index);
  void closeQYVMultiPhotoController(QYVMultiPhotoController& controller) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void pageChangeForQYVMultiPhotoController(long index) override;
  void removePhotoAsyncForQYVMultiPhotoController(long index, std::function<void(bool)> complete) override;
  bool answers(Method method) const override;
  void saveToAlbumAction();
  void removeAction();

  // Notifications.
  void onReciveNewComment(const plat::Notification& notification);
  void onRecieveApplySuccess(const plat::Notification& notification);
  void onRecieveEditApplyFormSuccess(const plat::Notification& notification);
  void onRecieveUploadImage(const plat::Notification& notification);

 private:
  plat::Value initWithActivityIdSelector(const plat::Value& caller, const plat::Value& param);
  std::weak_ptr<ActivityDetailViewController> weakSelf();
  void pushPage(const plat::ViewControllerPtr& page);
  void layoutSections();
  void requestMembers();
  void creatActivityPhotoView();
  void setContentSize();
  double sectionsBase() const;
  void styleSection(plat::View& section) const;
  void setLook(int look, const std::string& titleKey, void (ActivityDetailViewController::*action)());
  void setBarHidden(bool hidden);
  void sign(std::int64_t type);
  void showAlert(long tag, const std::string& titleKey, const std::string& messageKey,
                 const std::string& cancelKey, const std::string& otherKey, bool delegate);
  void showSignResult(std::int64_t type, const std::optional<std::string>& address);
  // An alert of this page shows while the page is the screen on show; an answer that arrives
  // after the person moved on waits until the page is back, so it never covers another screen.
  void presentAlert(const std::shared_ptr<plat::AlertView>& alert);
  bool isFrontScreen();
  void showHeldAlerts();
  void endLocating();
  void reloadDetails(std::function<void(ActivityDetailViewController& page, const Activity& fresh)> done,
                     std::function<void(ActivityDetailViewController& page)> failed = nullptr);
  void applyOrCancel(bool apply);

  std::int64_t activityId_ = 0;
  std::optional<Activity> activity_;
  std::shared_ptr<plat::ScrollView> scrollView_;
  std::shared_ptr<plat::ImageView> posterImg_;
  std::shared_ptr<plat::WebView> web_;
  bool webMayLoad_ = false;  // the page's own document is on its way
  std::shared_ptr<AddressInfoView> applyFormView_;
  std::shared_ptr<AddressInfoView> addrView_;
  std::shared_ptr<UserListView> userListView_;
  std::shared_ptr<ActivityPhotoView> photoView_;
  std::shared_ptr<ACCommentView> commentView_;
  std::shared_ptr<ACCommentCell> calCommentCell_;
  double divisionHeight_ = 0;
  double commentDivisionHeight_ = 0;
  std::shared_ptr<plat::View> bottomView_;
  std::shared_ptr<plat::Button> applyBtn_;
  float curLati_ = 0;
  float curLongi_ = 0;
  bool signing_ = false;
  plat::TimerHandle signWatch_;  // frees the sign button should the position answer be dropped
  std::shared_ptr<QYVMultiPhotoController> multiVC_;
  std::shared_ptr<plat::Toolbar> bottomToolbar_;
  plat::BarButtonItemPtr saveBarItem_;
  plat::BarButtonItemPtr deleteBarItem_;
  bool hiddenStatus_ = false;
  std::vector<std::shared_ptr<plat::AlertView>> alerts_;
  std::vector<std::shared_ptr<plat::AlertView>> heldAlerts_;
  bool locating_ = false;  // the locating HUD is on the page
};
