/*
 * Clears a flag in the user's realm information and remembers a refused attempt in the user
 * defaults. The key there ends in the uid, so each user's debt is kept apart.
 */
#include "usercenter/ui/UCCInitialPasswordMark.h"

#include <string>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/files/UserDefaults.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/ui/UCComponentConst.h"

namespace {

std::uint64_t uidOf(const UCCurrentUser& current) {
  const auto user = current.user();
  return user ? user->uid() : 0;
}

std::string owedKey(std::uint64_t uid) {
  return UCCInitialPasswordMark::kOwedKeyPrefix + std::to_string(uid);
}

}  // namespace

bool UCCInitialPasswordMark::clear(UCCurrentUser& current) {
  plat::Value info = plat::Value::dictionary();
  // Starts from the stored values, because the whole dictionary is sent back; sending the mark
  // alone could lose the others. Without a stored dictionary only the mark is sent.
  if (const auto user = current.user()) {
    const plat::Value stored = user->getUserExInfo(std::string(UCCRealmDefaultKey));
    if (stored.isDictionary()) info = stored;
  }
  info.set(UCCRealmInitializationPasswordKey, plat::Value(false));
  plat::Error error;
  const auto defaults = plat::UserDefaults::standard();
  const std::uint64_t uid = uidOf(current);
  if (!current.updateUserExInfo(info, std::string(UCCRealmDefaultKey), &error)) {
    ZXU_LOG_ERROR("the initial-password mark stays set: {}", error.localizedDescription());
    // With uid 0 there is no user to owe it for, so nothing is noted.
    if (uid != 0) {
      ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(true), owedKey(uid)));
      ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
    }
    return false;
  }
  if (uid != 0 && defaults->boolForKey(owedKey(uid))) {
    ZXU_LOG_IF_UNWRITTEN(defaults->removeObject(owedKey(uid)));
    ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  }
  return true;
}

bool UCCInitialPasswordMark::owed(std::uint64_t uid) {
  return uid != 0 && plat::UserDefaults::standard()->boolForKey(owedKey(uid));
}

bool UCCInitialPasswordMark::clearOwed(UCCurrentUser& current) {
  // The update is tried only when it is owed; a refusal leaves the note in place for the next
  // sign-in.
  return owed(uidOf(current)) && clear(current);
}
