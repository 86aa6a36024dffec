#pragma once
// The forum component ("rar.od.irodov.forum"). onInit reads its declared properties into
// ForumComponentSettings; afterInit points the forum and interaction clients at the container's
// environment and registers its five events (all synchronous, so each runs on the thread that
// triggers it):
//
//   "uc_on_change_avatar_success"       posts "forum_person_avatar_chagne" (no object)
//   "event_ims_select_result"           posts "ForumSelectAtResult" with the event's parameter
//   "event_star_refresh_hotlist"        posts "forum_star_refresh_hotlist" with the parameter
//   "event_appsettting_get_cache_info"  answers {"cache_info": [type 1, 2, 3 with their paths]}
//   "forum_get_max_data"                answers {"max_data": the stored hot-post number as text}
//
// Sign-in starts and sign-out stops the message box's unread poll. Its pages are the page table
// below, whose screens come from ForumScreenFactory under the class names beside each page (with
// the argument keys the screens' modules read).

#include <functional>
#include <memory>
#include <string>

#include "container/KQPComponentBase.h"

// Page names, the first path component of "cmp://rar.od.irodov.forum/<page>?...".
inline constexpr const char* ForumHotSectionList = "forumHotSectionList";
inline constexpr const char* ForumSectionDetail = "forumSectionDetail";
inline constexpr const char* ForumCreateSection = "forumCreateSection";
inline constexpr const char* ForumSectionHomePage = "forumSectionHomePage";
inline constexpr const char* ForumMessageBoxPage = "forumMessageBoxPage";
inline constexpr const char* ForumPostSendPage = "forumPostSendPage";
inline constexpr const char* ForumPostTheSameCityPage = "forumTheSameCityPage";
inline constexpr const char* ForumHotPostPage = "forumHotPostPage";
inline constexpr const char* ForumPostDetailPage = "forumPostDetailPage";
inline constexpr const char* ForumThreadDetailPage = "forumThreadDetailPage";
inline constexpr const char* ForumMySectionAndPostPage = "forumMySectionAndPostPage";

class ForumComponent : public KQPComponentBase {
 public:
  static constexpr const char* kComponentId = "rar.od.irodov.forum";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";
  static constexpr const char* kAvatarChangeNotification = "forum_person_avatar_chagne";
  static constexpr const char* kSelectResultNotification = "ForumSelectAtResult";
  static constexpr const char* kRefreshHotListNotification = "forum_star_refresh_hotlist";
  static constexpr const char* kClickAvatarEvent = "onClickAvatar";
  static constexpr const char* kApprovNeedKey = "ForumComponent.ApprovNeedString";
  static constexpr const char* kApprovNotNeedKey = "ForumComponent.ApprovNotNeedString";

  // The unread poll of the message box; MyMessageBoxService's by default.
  struct UnreadPoll {
    std::function<void()> start;
    std::function<void()> stop;
  };
  static void setUnreadPoll(UnreadPoll poll);

  std::string className() const override { return "ForumComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void onInit() override;
  void afterInit() override;
  void logInEvent(const plat::Value& param) override;
  void logOutEvent(const plat::Value& param) override;

  using KQPComponentBase::goPage;
  // Pushes the page, bottom bar hidden, on the navigation of the parameter's
  // "KEY_CMP_SRC_CONTROLLER"; nothing for no page or no such controller.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  // The page table; nil for no address, another protocol, an unknown page, or a detail or reply
  // page without its id.
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;

  plat::Value receive_forum_avatar_change(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_ims_select_result_in_microblog(const plat::Value& caller, const plat::Value& param);
  plat::Value event_star_refresh_hotlist(const plat::Value& caller, const plat::Value& param);
  plat::Value receiveEventHandler_getCacheInfo(const plat::Value& caller, const plat::Value& param);
  plat::Value receiveEventHandler_GetMaxHotForumPid(const plat::Value& caller, const plat::Value& param);

  // Triggers "onClickAvatar" {"uid": uid} with the caller; nothing without a uid.
  static void goAvatarPage(const plat::Value& caller, const std::optional<std::string>& uidString);
};
