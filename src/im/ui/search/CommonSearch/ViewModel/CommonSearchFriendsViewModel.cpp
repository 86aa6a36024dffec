/*
 * Keeps the friend list and a map from friend URI to user record, and answers keyword searches
 * from the two. Loading fills the list, then looks up a user for each entry, and registers for
 * messages once. A friend-deleted notice ends in handleFriendRemoveWithUri() on the main thread,
 * which queues a reload of the list on the search queue and takes the friend out of the published
 * results. List and map are Guarded because more than one thread reaches them.
 */
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchFriendsViewModel.h"

#include <algorithm>

#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchMatch.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "im/ui/shell/IMBundleManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {
constexpr std::int64_t kFriendDeletedNotice = 5;
}

std::shared_ptr<CommonSearchFriendsViewModel> CommonSearchFriendsViewModel::initWithDataRequestQueue(
    plat::DispatchQueuePtr dataRequestQueue, plat::DispatchQueuePtr searchQueue) {
  return std::make_shared<CommonSearchFriendsViewModel>(std::move(dataRequestQueue), std::move(searchQueue));
}

CommonSearchFriendsViewModel::~CommonSearchFriendsViewModel() {
  // Registration happens in load(), so a source that was never loaded has nothing to remove.
  if (observing_) CommonSearchSDK::shared()->removeObserver(this);
}

std::string CommonSearchFriendsViewModel::groupTitle() const {
  return IMBundleManager::localizedText("CommonSearchComponent_Friends");
}

void CommonSearchFriendsViewModel::initSearchDataList() {
  // When no new load may start, the data already held stays untouched.
  if (!startDataRequest()) return;
  friends_.set({});
  userByContactUriMap_.set({});
  loadData("CommonSearchFriendsViewModel", [](CommonSearchSubViewModel& source) {
    static_cast<CommonSearchFriendsViewModel&>(source).load();
  });
}

void CommonSearchFriendsViewModel::load() {
  // The list has to be read before the map is built, since its URIs become the map's keys.
  refreshFriends();
  // Built aside and set in one step, so a search running meanwhile does not see a half-filled map.
  std::map<std::string, std::shared_ptr<UCUser>> users;
  for (const auto& item : friends_.get())
    if (auto user = getUCUserByContactUri(item.uri)) users[item.uri] = std::move(user);
  userByContactUriMap_.set(std::move(users));
  // exchange() returns the former value, so only the first load registers, however often loading
  // is repeated.
  if (!observing_.exchange(true))
    CommonSearchSDK::shared()->addObserver(
        std::static_pointer_cast<CommonSearchFriendsViewModel>(shared_from_this()));
}

void CommonSearchFriendsViewModel::refreshFriends() {
  // A failed read keeps the list as it was.
  if (auto list = CommonSearchSDK::shared()->getFriendList(nullptr)) friends_.set(std::move(*list));
}

std::shared_ptr<UCUser> CommonSearchFriendsViewModel::getUserByContactUri(const std::string& uri) const {
  return userByContactUriMap_.with([&](const auto& map) -> std::shared_ptr<UCUser> {
    const auto found = map.find(uri);
    return found == map.end() ? nullptr : found->second;
  });
}

std::shared_ptr<UCUser> CommonSearchFriendsViewModel::getUCUserByContactUri(const std::string& uri) {
  const std::uint64_t uid = zxu_unsignedLongLongValue(uri);
  // A URI of "123" is looked up as uid 123. One that converts to 0 has no user, and load() then
  // leaves it out of the map.
  if (uid == 0) return nullptr;
  return CommonSearchSDK::shared()->userInfoSync(uid, nullptr);
}

bool CommonSearchFriendsViewModel::matchFriend(const IMSFriend& item, const std::string& keyword) const {
  const auto user = getUserByContactUri(item.uri);
  // A friend without a loaded user record never matches, whatever the keyword.
  if (!user) return false;
  return commonSearchContains(IMEGetUserDisplayName(*user), keyword) ||
         commonSearchContains(IMEGetNickNameFull(*user), keyword) ||
         commonSearchContains(IMEGetNickNameShort(*user), keyword) ||
         commonSearchContains(user->orgExInfo()["org_user_code"].stringValue(), keyword);
}

std::optional<CommonSearchFriendsViewModel::Results> CommonSearchFriendsViewModel::getSearchResultsForKeyword(
    const std::string& keyword) {
  Results found;
  for (const auto& item : friends_.get())
    if (matchFriend(item, keyword)) found.push_back(item);
  return found;
}

void CommonSearchFriendsViewModel::onMessageReceived(const Message& message) {
  if (!message || message->messageType != IMSMessageTypeSystem) return;
  const auto* notice = dynamic_cast<const IMSSystemMessage*>(message.get());
  if (!notice || notice->notifyType() != kFriendDeletedNotice) return;
  // Any peer can make a system message; only the servers' notices say a friend is gone.
  if (!notice->sender || !notice->sender->isServerSender()) return;
  const plat::Value uri = notice->sysInfoDictionary()["uri"];
  // A missing or non-string uri travels on as nullopt: the list is still reloaded, but no shown
  // row is removed.
  const std::optional<std::string> text = uri.isString() ? std::optional(uri.stringValue()) : std::nullopt;
  // The shown results are read and replaced on the main thread. A notice arriving there is handled
  // at once, one from another thread is queued.
  if (plat::isMainThread()) {
    handleFriendRemoveWithUri(text);
    return;
  }
  const auto weak = weakSelf<CommonSearchFriendsViewModel>();
  plat::DispatchQueue::main()->async([weak, text] {
    if (const auto self = weak.lock()) self->handleFriendRemoveWithUri(text);
  });
}

void CommonSearchFriendsViewModel::handleFriendRemoveWithUri(const std::optional<std::string>& uri) {
  const auto weak = weakSelf<CommonSearchFriendsViewModel>();
  // Queued before the early returns below, because later searches need the fresh list even when
  // nothing is shown now.
  searchQueue()->async([weak] {
    if (const auto self = weak.lock()) self->refreshFriends();
  });
  if (!uri) return;
  const auto& shown = searchResults();
  if (!shown) return;
  const auto found =
      std::find_if(shown->begin(), shown->end(), [&](const IMSFriend& f) { return f.uri == *uri; });
  if (found == shown->end()) return;
  Results rest = *shown;
  // Iterators of the shown list are not valid for the copy, so the position is carried over as an
  // offset: the third entry has offset 2 in both.
  rest.erase(rest.begin() + (found - shown->begin()));
  setSearchResults(std::move(rest));
}
