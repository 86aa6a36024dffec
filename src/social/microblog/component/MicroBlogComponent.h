#pragma once
// The microblog component ("rar.od.irodov.weibo").
//
// onInit reads the declared properties once into MicroBlogComponentSettings (heat levels below 1
// fall back to 20, 50 and 90; an empty square title to the bundle's default; the favourite
// action is hidden exactly when the favourites component "rar.od.irodov.collection" is not
// installed). afterInit points the microblog, interaction and (without a Me component) Me
// clients at the container's environment and registers its events, all synchronous, so each runs
// on the thread that triggers it:
//
//   "uc_on_change_avatar_success"           posts "PersonAvatarChanged" (no object)
//   "event_ims_select_result"               posts "MicroblogSelectAtResult" with the parameter
//   "event_ims_select_virtual_org_result"   posts "microblog_select_org_success" with it
//   "event_appsettting_get_cache_info"      answers {"cache_info": four groups of paths}
//   "microblog_get_max_data"                answers {"max_data": the square's newest post id}
//   "lbs_location_event"                    posts "MicroblogEditLBSLocation" with the parameter
//   "share_weibo_event"                     the web page menu's share item: the share composer
//
// The three pickers' notifications are posted on the main queue, whoever triggers the event: the
// screens that observe them touch views. It also offers the page-script module
// "social.interaction" and the web page menu's share item, follows the IM font size, and at
// sign-in and sign-out drives the message box's unread poll.
//
// Pages: the table below, whose screens come from MicroblogScreenFactory under the class names
// beside each page, with the argument keys given there.

#include <cstdint>
#include <memory>
#include <string>

#include "container/KQPComponentBase.h"
#include "platform/notify/NotificationCenter.h"

// Page names, the first path component of "cmp://rar.od.irodov.weibo/<page>?...".
inline constexpr const char* MicroBlogSquareList = "weiboSquareList";
inline constexpr const char* MicroBlogPersonHome = "weiboHomePage";
inline constexpr const char* MicroBlogEditPage = "weiboCompose";
inline constexpr const char* MicroBlogRelationPage = "weiboRelationPage";
inline constexpr const char* MicroBlogMessageBox = "weiboMessageBoxPage";
inline constexpr const char* MicroBlogDetailPage = "weiboDetailPage";
inline constexpr const char* MicroBlogHotListPage = "weiboHotPage";
// A method name of receiveEvent, not a page.
inline constexpr const char* MicroBlogGoPersonHomePage = "goPersonHomePage";

class MicroBlogComponent : public KQPComponentBase {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.weibo";
  static constexpr const char* kCollectionComponentId = "rar.od.irodov.collection";
  static constexpr const char* kMeComponentId = "rar.od.irodov.me";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";

  // The screens' class names and the argument keys their makers read.
  static constexpr const char* kHomeScreen = "MicroBlogViewController";                  // {}
  static constexpr const char* kPersonHomeScreen = "MicroblogPersonHomeViewController";  // {"userId"}
  static constexpr const char* kEditScreen = "MicroBlogEditViewController";              // {} or {"content"}
  // {"source", "title", "imageId", "webUrl", "cmpUrl"}
  static constexpr const char* kShareEditScreen = "MicroBlogShareEditViewController";
  // {"userId", "userName", "type"}: type 1 the users uid follows, 0 its fans
  static constexpr const char* kFriendshipScreen = "MicroblogFriendshipViewController";
  static constexpr const char* kMessageBoxScreen = "MicroblogMessageBoxViewController";  // {}
  static constexpr const char* kDetailScreen = "MicroBlogDetailViewController";          // {"microblogId"}
  static constexpr const char* kHotListScreen = "MicroblogHotListViewController";        // {"hotType"}

  // Notifications posted.
  static constexpr const char* kLoginSuccessNotification = "Microblog_Login_Success";
  static constexpr const char* kAvatarChangedNotification = "PersonAvatarChanged";
  static constexpr const char* kSelectAtResultNotification = "MicroblogSelectAtResult";
  static constexpr const char* kSelectOrgNotification = "microblog_select_org_success";
  static constexpr const char* kLBSLocationNotification = "MicroblogEditLBSLocation";
  // Observed: the IM font size changed; the offset is the user default below.
  static constexpr const char* kFontSizeNotification = "IM_FONT_SIZE_NOTIFICATION";
  static constexpr const char* kFontSizeDefaultsKey = "IM_FONT_SIZE_KEY";

  // The web page menu's share item.
  static constexpr const char* kShareMenuId = "com.vqj.jw.webcomponent.shareWeibo";
  static constexpr const char* kShareMenuTitleKey = "MicroBlogShareEditViewController.share";
  static constexpr const char* kShareMenuIcon = "weibo_ic_share";
  static constexpr const char* kShareEvent = "share_weibo_event";
  // The most bytes a page's icon may have before it is decoded, and the most pixels.
  static constexpr std::int64_t kShareIconMaxBytes = 1024 * 1024;
  static constexpr std::uint64_t kShareIconMaxPixels = 4096ull * 4096ull;

  static constexpr const char* kRequestVersion = "0.4.5";
  static constexpr const char* kInteractionSlowLogVersion = "0.3.2";

  std::string className() const override { return "MicroBlogComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void onInit() override;
  void afterInit() override;
  void afterInitByAsync() override;

  // The circle-list address of a custom environment (the endpoints file), taken as
  // "weibo_circle_list_url" when the declarations name none.
  static void setCircleListByEndpoints(std::string address);
  static void resetForTesting();

  using KQPComponentBase::goPage;
  // Pushes one of the seven pages, bottom bar hidden, animated, on the navigation of the
  // parameter's "KEY_CMP_SRC_CONTROLLER"; nothing for any other address.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  // The page table; nil for no address, another protocol, an unknown page, a detail page without
  // "id", or a screen that no module has registered.
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;

  void logInEvent(const plat::Value& param) override;
  void logOutEvent(const plat::Value& param) override;

  using KQPComponentBase::receiveEvent;
  plat::Value receiveEvent(const plat::Value& caller, const std::string& methodName,
                           const plat::Value& param) override;

  // FONT_LEVEL_INDEX <- the stored microblog font step.
  void setFontIndex();

  plat::Value receive_microblog_avatar_change_event(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_ims_select_result_in_microblog(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_ims_select_virtual_org_result_in_microblog(const plat::Value& caller,
                                                                 const plat::Value& param);
  plat::Value receive_appsetting_get_cache_info_in_microblog(const plat::Value& caller,
                                                             const plat::Value& param);
  plat::Value receive_microblog_get_max_data(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_lbs_location_event(const plat::Value& caller, const plat::Value& param);
  // Answers nothing at once; the icon and the composer follow off the calling thread.
  plat::Value receive_share_weibo_event(const plat::Value& caller, const plat::Value& param);
  // Pushes the personal home of the parameter's "uid" (on the main queue) over the caller's
  // "KEY_CMP_SRC_CONTROLLER"; uid 0 pushes nothing. Answers the parameter.
  plat::Value goPersonHomePage(const plat::Value& caller, const plat::Value& param);
  void receive_appfont_size_change_in_microblog(const plat::Notification& notification);

  // "uid" as text or number, read as a decimal unsigned 64-bit number; 0 for anything else.
  static std::uint64_t uidOf(const plat::Value& value);
};
