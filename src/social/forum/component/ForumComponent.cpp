/*
 * Connects the forum to the app container: settings and event registration at start, the unread
 * poll at sign-in and sign-out, and page addresses turned into screens. onInit has to run before
 * afterInit, which takes the environment from the settings stored there. Container events reach
 * the handlers by selector name and are passed on as notifications or answered with a dictionary.
 * goPage builds its screen through getPage and then pushes it. The replaceable unread poll is the
 * one state kept here, behind a mutex.
 */
#include "social/forum/component/ForumComponent.h"

#include <cctype>
#include <mutex>
#include <set>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "datalayer/db/VXRDbManager.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "platform/base/ResetRegistry.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/WebImageManager.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumDataSaveManager.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/messagebox/MyMessageBoxService.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using plat::Value;

struct PollState {
  std::mutex mutex;
  ForumComponent::UnreadPoll poll;
};

// Made on first use, so a poll can be set however early that happens.
PollState& pollState() {
  static PollState state;
  return state;
}

// Goes back to the default poll of MyMessageBoxService, as an empty function selects it.
void resetPoll() {
  ForumComponent::setUnreadPoll({});
}

// Returns a copy so that callers run the functions after the lock is released. A start function
// that itself calls setUnreadPoll would otherwise block on the mutex its own thread holds.
ForumComponent::UnreadPoll currentPoll() {
  auto& state = pollState();
  std::lock_guard lock(state.mutex);
  return state.poll;
}

// The platform's integer value of a text: leading blanks, a sign and the digits that follow;
// 0 when none follow.
long long integerValue(const Value& value) {
  if (value.isInteger()) return value.integerValue();
  const std::string* text = value.asString();
  if (!text) return 0;
  std::size_t i = 0;
  // The cast matters: isspace and isdigit are undefined for negative char values, which bytes of
  // UTF-8 text can be.
  while (i < text->size() && std::isspace(static_cast<unsigned char>((*text)[i])))
    ++i;
  bool negative = false;
  // At most one sign is taken: "-12" gives -12, while "+-5" gives 0 because the second sign is not
  // a digit.
  if (i < text->size() && ((*text)[i] == '-' || (*text)[i] == '+')) negative = (*text)[i++] == '-';
  long long number = 0;
  for (; i < text->size() && std::isdigit(static_cast<unsigned char>((*text)[i])); ++i) {
    // Stops before the next step could overflow. The bound leaves room for a final 9, so number *
    // 10 + 9 still fits; the digits read so far are kept.
    if (number > (std::numeric_limits<long long>::max() - 9) / 10) break;
    number = number * 10 + ((*text)[i] - '0');
  }
  return negative ? -number : number;
}

// Gives 0 when nobody is signed in.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

// The pages goPage may push. A new page has to be added both here and in getPage; with getPage
// alone it can be built but goPage ignores it.
const std::set<std::string, std::less<>>& pageNames() {
  static const std::set<std::string, std::less<>> names = {
      ForumHotSectionList, ForumSectionDetail,    ForumCreateSection,       ForumSectionHomePage,
      ForumMessageBoxPage, ForumPostSendPage,     ForumPostTheSameCityPage, ForumHotPostPage,
      ForumPostDetailPage, ForumThreadDetailPage, ForumMySectionAndPostPage};
  return names;
}

}  // namespace

// The reset is registered along with the first poll set. Either function may be left empty, and
// the default service then handles just that side.
void ForumComponent::setUnreadPoll(UnreadPoll poll) {
  plat::ResetRegistry::addOnce<&resetPoll>();
  auto& state = pollState();
  std::lock_guard lock(state.mutex);
  state.poll = std::move(poll);
}

// The container finds the event handlers through these names, so each must match the text given to
// registerEvent in afterInit. The base class's table is passed along as the parent.
const plat::SelectorTable& ForumComponent::classSelectors() {
  static const auto table = plat::SelectorTable::of<ForumComponent>(
      &KQPComponentBase::classSelectors(),
      {
          {"receive_forum_avatar_change:param:", &ForumComponent::receive_forum_avatar_change},
          {"receive_ims_select_result_in_microblog:param:",
           &ForumComponent::receive_ims_select_result_in_microblog},
          {"event_star_refresh_hotlist:param:", &ForumComponent::event_star_refresh_hotlist},
          {"receiveEventHandler_getCacheInfo:param:", &ForumComponent::receiveEventHandler_getCacheInfo},
          {"receiveEventHandler_GetMaxHotForumPid:param:",
           &ForumComponent::receiveEventHandler_GetMaxHotForumPid},
      });
  return table;
}

void ForumComponent::onInit() {
  ForumComponentSettings settings;
  settings.ForumApprovalJoinSection = getPropertyBool("approvalJoinSection", false);
  settings.Forum_Section_Page_Follow_Button_Hide = getPropertyBool("subscribeButtonHide", false);
  settings.ForumSectionDetailHide = getPropertyBool("forumInfoHide", false);
  // One property drives both settings, so the section page and the post list hide the forum
  // information together.
  settings.PostListForumInfoHide = settings.ForumSectionDetailHide;
  settings.ForumCreatePostSpacingInterval = getPropertyInt("createPostSpacingInterval", 30);
  settings.ForumHotTagHidden = getPropertyBool("forumHotTagHidden", false);
  settings.ForumSortTagHidden = getPropertyBool("forumSortTagHidden", false);
  settings.ForumAtListIsIMStyle = getPropertyBool("ForumAtListIsIMStyle", false);
  settings.ForumSectionCreateButtonShow = getPropertyBool("forumCreateSection", true);
  const Value joinText = getProperty("textJoinSection");
  const std::string* declared = joinText.asString();
  // A single blank counts as undeclared, like an empty text. The default then depends on whether
  // joining needs approval, so that setting must be read before this point.
  if (!declared || declared->empty() || *declared == " ") {
    settings.ForumTextJoinSection = ForumComponentHelper::localizedString(
        settings.ForumApprovalJoinSection ? kApprovNeedKey : kApprovNotNeedKey);
  } else {
    settings.ForumTextJoinSection = *declared;
  }
  settings.FORUM_ENVIRMENT_TYPE = static_cast<std::int32_t>(KQPComponentBase::getEnvironmnent());
  // The settings are published in one go once complete, so this call puts no half-filled set in
  // place.
  ForumComponentSettings::set(std::move(settings));
}

void ForumComponent::afterInit() {
  const std::int32_t environment = ForumComponentSettings::current().FORUM_ENVIRMENT_TYPE;
  ForumServiceManager::changeForumEnvironmentType(environment);
  CmtIrtServiceManager::changeCmtIrtEnvironmentType(environment);
  auto container = KQPWendel::instance();
  // Handlers are registered under the component's own id, or the fixed one when the container gave
  // none.
  const std::string id = getId().empty() ? kComponentId : getId();
  container->registerEvent("uc_on_change_avatar_success", id, "receive_forum_avatar_change:param:", true);
  container->registerEvent("event_ims_select_result", id,
                           "receive_ims_select_result_in_microblog:param:", true);
  container->registerEvent("event_star_refresh_hotlist", id, "event_star_refresh_hotlist:param:", true);
  container->registerEvent("event_appsettting_get_cache_info", id,
                           "receiveEventHandler_getCacheInfo:param:", true);
  container->registerEvent("forum_get_max_data", id, "receiveEventHandler_GetMaxHotForumPid:param:", true);
}

void ForumComponent::logInEvent(const Value&) {
  // Works on a copy taken once, so a poll replaced meanwhile can't change between the test and the
  // call.
  const auto poll = currentPoll();
  if (poll.start)
    poll.start();
  else
    MyMessageBoxService::instance()->startCheckUnreadCount();
}

void ForumComponent::logOutEvent(const Value&) {
  const auto poll = currentPoll();
  if (poll.stop)
    poll.stop();
  else
    MyMessageBoxService::instance()->stopCheckUnreadCountOnLogout();
}

Value ForumComponent::receive_forum_avatar_change(const Value&, const Value&) {
  plat::NotificationCenter::defaultCenter()->post(kAvatarChangeNotification);
  return {};
}

Value ForumComponent::receive_ims_select_result_in_microblog(const Value&, const Value& param) {
  plat::NotificationCenter::defaultCenter()->post(kSelectResultNotification, param);
  return {};
}

Value ForumComponent::event_star_refresh_hotlist(const Value&, const Value& param) {
  plat::NotificationCenter::defaultCenter()->post(kRefreshHotListNotification, param);
  return {};
}

Value ForumComponent::receiveEventHandler_getCacheInfo(const Value&, const Value&) {
  const std::string database =
      ZXUSandbox::sharedInstance()->appPath() + "/Documents/0/db/" + VXRDbManager::kDbName;
  // The sandbox belongs to the signed-in user, or to "0" when there is none, whereas the database
  // path above is the same for everybody.
  const auto sandbox =
      ZXUSandbox::sandboxWithDomain(std::string(kComponentId), std::to_string(signedInUid()));
  auto entry = [](int type, const std::string& path) {
    return Value::dictionary({{"type", type}, {"paths", Value::array({path})}});
  };
  // The third entry stays in the answer with an empty path when there is no sandbox, so the list
  // has three entries in every case.
  return Value::dictionary(
      {{"cache_info", Value::array({entry(1, database), entry(2, plat::WebImageManager::diskCacheFolder()),
                                    entry(3, sandbox ? sandbox->docPath() : "")})}});
}

Value ForumComponent::receiveEventHandler_GetMaxHotForumPid(const Value&, const Value&) {
  return Value::dictionary(
      {{"max_data", std::to_string(ForumDataSaveManager::currentManager()->getMaxHotForumPid())}});
}

void ForumComponent::goAvatarPage(const Value& caller, const std::optional<std::string>& uidString) {
  if (!uidString) return;
  KQPWendel::instance()->triggerEvent(caller, kClickAvatarEvent, Value::dictionary({{"uid", *uidString}}));
}

std::shared_ptr<KQPPageWrapper> ForumComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  // Parameters are handed to the screens under the keys they read. Only the detail and reply pages
  // check that their id is there; the section pages pass on whatever the address holds.
  if (!uri || uri->getProtocol() != "cmp") return nullptr;
  const std::string page = uri->getPageName().value_or("");
  const Value query = uri->getParam();
  const auto text = [&](const char* key) { return query[key]; };
  const auto make = [](const char* className, Value arguments) -> std::shared_ptr<KQPPageWrapper> {
    auto controller = ForumScreenFactory::create(className, arguments);
    // A class name for which the factory makes no screen ends as no page, not as a wrapper around
    // nothing.
    return controller ? std::make_shared<KQPPageWrapper>(std::move(controller)) : nullptr;
  };
  if (page == ForumHotSectionList)
    return make("BXWDNavigationController", Value::dictionary({{"pageId", text("page")}}));
  if (page == ForumSectionDetail)
    return make("SectionInfoViewController",
                Value::dictionary({{"teamId", text("sectionId")}, {"sectionName", ""}}));
  if (page == ForumSectionHomePage)
    return make("SectionHomePageViewController", Value::dictionary({{"sectionId", text("sectionId")}}));
  if (page == ForumCreateSection) return make("SectionCreateViewController", Value::dictionary());
  if (page == ForumMessageBoxPage) return make("MyMessageBoxViewController", Value::dictionary());
  if (page == ForumPostSendPage)
    return make("PostEditorViewController",
                Value::dictionary({{"sectionId", text("sectionId")}, {"sectionName", text("sectionName")}}));
  // The city code arrives as text in the address and is handed over as a number: "350100" becomes
  // 350100, and a missing or non-numeric code becomes 0.
  if (page == ForumPostTheSameCityPage)
    return make("TheSameCityPostViewController",
                Value::dictionary({{"sectionId", text("sectionId")},
                                   {"cityCode", integerValue(query["cityCode"])},
                                   {"isNextNavHidden", true}}));
  if (page == ForumHotPostPage) return make("HotPostViewController", Value::dictionary());
  if (page == ForumPostDetailPage) {
    const auto postId = zxu_safeStringObjectForKey(query, "postId");
    if (!postId || postId->empty()) return nullptr;
    return make("PostDetailViewController",
                Value::dictionary({{"postId", *postId}, {"isFromeSection", false}}));
  }
  if (page == ForumThreadDetailPage) {
    const auto threadId = zxu_safeStringObjectForKey(query, "threadId");
    if (!threadId || threadId->empty()) return nullptr;
    return make("PostReplyViewController", Value::dictionary({{"threadId", *threadId}}));
  }
  if (page == ForumMySectionAndPostPage) {
    const auto tabId = zxu_safeStringObjectForKey(query, "tabId");
    // The tab text becomes a number: "2" opens with pageId 2, and a missing or empty tabId with 0.
    return make(
        "MySectionAndPostViewController",
        Value::dictionary({{"pageId", tabId && !tabId->empty() ? integerValue(Value(*tabId)) : 0LL}}));
  }
  return nullptr;
}

void ForumComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  // This test also covers a missing address: getPage gives nothing for it, so uri is not
  // dereferenced.
  if (!page || !pageNames().contains(uri->getPageName().value_or(""))) return;
  // The screen is already built by now; without a source controller inside a navigation it is
  // simply dropped.
  const auto source = param[kSourceControllerKey].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  if (!navigation) return;
  // Set before the push, since the navigation reads it while pushing.
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}
