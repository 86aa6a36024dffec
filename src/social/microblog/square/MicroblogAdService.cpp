/*
 * Chooses between the stored advertisement list and the service, and records when the user closes
 * a list. A stored list answers at once without a request, even if it is marked closed, so callers
 * have to look at isClose themselves.
 */
#include "social/microblog/square/MicroblogAdService.h"

#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/square/MicroblogAdCacheManager.h"

std::optional<MicroblogADList> MicroblogAdService::getAdListCacheWithName(const std::string& name) {
  return MicroblogAdCacheManager::getAdListWithName(name);
}

void MicroblogAdService::getAdListWithName(const std::string& name, Success success, Failure failure) {
  if (auto stored = MicroblogAdCacheManager::getAdListWithName(name)) {
    if (success) success(stored);
    return;
  }
  const auto service = MeServiceManager::currentManager()->meADService();
  if (!service) {
    if (failure) failure(plat::Error{me_json::kErrorDomain, me_json::kErrorInvalidAnswer, {}});
    return;
  }
  service->getADListWithName(
      name,
      [name, success](const std::optional<MeAdSimpleList>& answer) {
        // A missing answer still counts as success and yields a list with no items. It is not
        // stored, so the next call asks the service again.
        const MicroblogADList list = answer ? MicroblogADList(*answer) : MicroblogADList(MeAdSimpleList{});
        if (answer && !answer->items.empty())
          MicroblogAdCacheManager::saveMicroblogADListWithADList(list, name);
        if (success) success(list);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

void MicroblogAdService::closeAdListWithAdList(MicroblogADList& list, const std::string& name) {
  // Close flag 1 with mark 0 passes; a second call finds mark 1 and writes nothing. The caller's
  // own list is marked as well as the stored one.
  if (list.closeFlag != 1 || list.isClose != 0) return;
  list.isClose = 1;
  MicroblogAdCacheManager::saveMicroblogADListWithADList(list, name);
}
