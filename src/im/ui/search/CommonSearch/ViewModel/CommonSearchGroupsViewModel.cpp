/*
 * Serves keyword searches over an in-memory list of groups that is filled on load and read again
 * when a notice says one is gone. Each group carries the fields it is matched by, so no second
 * lookup is needed. The first load also registers for SDK messages; a matching notice is carried
 * to the main thread, where a reload is queued on the search queue and the group is taken out of
 * the published results without waiting for it.
 */
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchGroupsViewModel.h"

#include <algorithm>

#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchMatch.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "im/ui/shell/IMBundleManager.h"

namespace {
// Group dismissed, the user removed from the group, the user left it.
constexpr std::int64_t kGroupGoneNotices[] = {16, 29, 30};
}  // namespace

std::shared_ptr<CommonSearchGroupsViewModel> CommonSearchGroupsViewModel::initWithDataRequestQueue(
    plat::DispatchQueuePtr dataRequestQueue, plat::DispatchQueuePtr searchQueue) {
  return std::make_shared<CommonSearchGroupsViewModel>(std::move(dataRequestQueue), std::move(searchQueue));
}

CommonSearchGroupsViewModel::~CommonSearchGroupsViewModel() {
  // The flag turns true in the first load, so removal is paired with a registration that took
  // place.
  if (observing_) CommonSearchSDK::shared()->removeObserver(this);
}

std::string CommonSearchGroupsViewModel::groupTitle() const {
  return IMBundleManager::localizedText("CommonSearchComponent_Groups");
}

void CommonSearchGroupsViewModel::initSearchDataList() {
  if (!startDataRequest()) return;
  groups_.set({});
  loadData("CommonSearchGroupsViewModel", [](CommonSearchSubViewModel& source) {
    auto& self = static_cast<CommonSearchGroupsViewModel&>(source);
    self.refreshGroups();
    // Repeated loads read the groups again but register just once.
    if (!self.observing_.exchange(true))
      CommonSearchSDK::shared()->addObserver(
          std::static_pointer_cast<CommonSearchGroupsViewModel>(self.shared_from_this()));
  });
}

void CommonSearchGroupsViewModel::refreshGroups() {
  // When the read gives nothing the list stays as it was, so a failed refresh after a notice keeps
  // the former groups searchable.
  if (auto list = CommonSearchSDK::shared()->getGroupList(nullptr)) groups_.set(std::move(*list));
}

bool CommonSearchGroupsViewModel::matchGroup(const IMSGroup& group, const std::string& keyword) {
  // The id is compared as decimal text at any position: keyword "23" finds group 1234. Fields that
  // are empty never match.
  return commonSearchContains(group.name, keyword) ||
         commonSearchContains(std::to_string(group.groupId), keyword) ||
         commonSearchContains(group.nameFullSequencer, keyword) ||
         commonSearchContains(group.nameSimpleSequencer, keyword);
}

std::optional<CommonSearchGroupsViewModel::Results> CommonSearchGroupsViewModel::getSearchResultsForKeyword(
    const std::string& keyword) {
  Results found;
  for (const auto& group : groups_.get())
    if (matchGroup(group, keyword)) found.push_back(group);
  return found;
}

void CommonSearchGroupsViewModel::onMessageReceived(const Message& message) {
  if (!message || message->messageType != IMSMessageTypeSystem) return;
  const auto* notice = dynamic_cast<const IMSSystemMessage*>(message.get());
  if (!notice) return;
  // Type 29 goes on from here; type 17 is not in the table and ends the call.
  if (std::find(std::begin(kGroupGoneNotices), std::end(kGroupGoneNotices), notice->notifyType()) ==
      std::end(kGroupGoneNotices))
    return;
  // Any peer can make a system message; only the servers' notices say a group is gone.
  if (!notice->sender || !notice->sender->isServerSender()) return;
  const plat::Value gid = notice->sysInfoDictionary()["gid"];
  // A gid that is not a number becomes 0. The list is still reloaded, and a shown row goes only if
  // its own groupId is 0.
  const std::uint64_t id = gid.isNumber() ? gid.unsignedLongLongValue() : 0;
  if (plat::isMainThread()) {
    handleGroupDismissWithGid(id);
    return;
  }
  const auto weak = weakSelf<CommonSearchGroupsViewModel>();
  plat::DispatchQueue::main()->async([weak, id] {
    // A source released before the main queue gets here just misses the notice.
    if (const auto self = weak.lock()) self->handleGroupDismissWithGid(id);
  });
}

void CommonSearchGroupsViewModel::handleGroupDismissWithGid(std::uint64_t gid) {
  const auto weak = weakSelf<CommonSearchGroupsViewModel>();
  // The reload does not depend on what is shown, so it is queued before the checks that may return
  // early.
  searchQueue()->async([weak] {
    if (const auto self = weak.lock()) self->refreshGroups();
  });
  const auto& shown = searchResults();
  if (!shown) return;
  const auto found =
      std::find_if(shown->begin(), shown->end(), [&](const IMSGroup& g) { return g.groupId == gid; });
  if (found == shown->end()) return;
  Results rest = *shown;
  // The first row with this id is erased from a copy, and the setter then publishes the shorter
  // list: of 5 shown groups, 4 remain in their old order.
  rest.erase(rest.begin() + (found - shown->begin()));
  setSearchResults(std::move(rest));
}
