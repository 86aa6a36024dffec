/*
 * Finds display names, in the user-information cache when signed in and otherwise in the store and
 * then on the server. The visitor lookups form a chain from cache to single request to array
 * request, and each step goes through the manager's userService(), so a replacement set there also
 * takes over the inner steps.
 */
#include "social/me/sdk/MeUserService.h"

#include "net/ModelRecords.h"
#include "platform/base/Text.h"
#include "social/me/sdk/MeDaos.h"
#include "social/me/sdk/MeServiceManager.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

MeUserNameItem MeUserService::getUserNameCache(std::uint64_t uid, plat::Error* error) {
  MeUserNameItem item;
  item.uid = uid;
  // Set first and replaced only by a name that is not blank, so a failed lookup for uid 42 still
  // gives "42".
  item.name = std::to_string(uid);
  if (UCManager::isAuthenticated()) {
    const auto user = UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(uid, error);
    if (user) {
      const auto name = user->uce_displayName();
      if (name && !plat::text::isBlank(*name)) item.name = *name;
    }
  } else {
    const auto visitor =
        MeServiceManager::currentManager()->userService()->getVisitorNameCache(uid, false, error);
    if (visitor && !plat::text::isBlank(visitor->name)) item.name = visitor->name;
  }
  return item;
}

bool MeUserService::isFresh(const MeUserNameItem& item) {
  const double seconds = plat::Date::now().secondsSince1970;
  // A clock before 1970 counts as 0, since converting a negative double to an unsigned integer is
  // undefined.
  const std::uint64_t now = seconds > 0 ? static_cast<std::uint64_t>(seconds * 1000) : 0;
  // With now at 1,000,000, deadlines from 1,000,001 to 44,199,999 are fresh; 1,000,000 and
  // 44,200,000 are stale.
  return now < item.deadline && item.deadline < now + kFreshMilliseconds;
}

std::optional<MeUserNameItem> MeUserService::getVisitorNameCache(std::uint64_t uid, bool isForced,
                                                                 plat::Error* error) {
  const auto manager = MeServiceManager::currentManager();
  if (!isForced) {
    if (auto stored = manager->userDataSaveService()->getUserNameItem(uid); stored && isFresh(*stored))
      return stored;
  }
  auto item = manager->userService()->getVisitorNameNet(uid, error);
  // Forced calls skip the stored name but still refresh it. A failed request leaves the old entry
  // in the store and does not return it.
  if (item) manager->userDataSaveService()->saveUserNameItem(item);
  return item;
}

std::optional<MeUserNameItem> MeUserService::getVisitorNameNet(std::uint64_t uid, plat::Error* error) {
  auto items = MeServiceManager::currentManager()->userService()->getVisitorNameArrayNet(
      std::vector<std::uint64_t>{uid}, error);
  if (!items || items->empty()) return std::nullopt;
  return items->front();
}

std::optional<std::vector<MeUserNameItem>> MeUserService::getVisitorNameArrayNet(
    const std::optional<std::vector<std::uint64_t>>& uids, plat::Error* error) {
  plat::Value body = plat::Value::array();
  // Uid 42 is posted as [{"user_id": 42}].
  for (const std::uint64_t uid : uids.value_or(std::vector<std::uint64_t>{}))
    body.push_back(plat::Value::dictionary({{"user_id", static_cast<unsigned long long>(uid)}}));
  auto dao = MePageRestAdaptDao::initVXRRestDaoWithResouceURI(MeServiceManager::meApiHost() + kQueryPath);
  // The caller may pass no error object, so a local one tells a failed request from an answer.
  plat::Error failure;
  const plat::Value answer = dao->post(body, plat::Value::dictionary(),
                                       model_records::fieldsOf<MeUserNameItem>(AnswerRoot::List), &failure);
  if (failure) {
    plat::setError(error, failure);
    return std::nullopt;
  }
  return me_json::list<MeUserNameItem>(answer, error);
}
