#include "usercenter/sdk/UCErrorCode.h"
#include "platform/base/ResetRegistry.h"

#include <array>
#include <map>
#include <mutex>
#include <optional>

#include "platform/ui/LocalizedStrings.h"
#include "usercenter/sdk/UCDaoHelper.h"

namespace {

const std::array<const UCErrorCode*, 47> kTable = {
    &UCnoneCode,
    &UCrequireArgument,
    &UCinvalidArgument,
    &UCsmsSendFailure,
    &UCsmsTypeInvalid,
    &UCsmsExpired,
    &UCsmsInvalid,
    &UCphoneNumberFormatInvalid,
    &UCuserNameInvalid,
    &UCphoneHasRegisted,
    &UCaccountNotExist,
    &UCpasswordNotCorrect,
    &UCloginFailure,
    &UCnonceInvalid,
    &UCauthInvalidToken,
    &UCauthTokenExpired,
    &UCauthDenied,
    &UCauthInvalidTimestamp,
    &UCmacSignInvalid,
    &UCtokenRefreshFailure,
    &UClogoutFailure,
    &UCpasswordInvalid,
    &UCpasswordSame,
    &UCorgUserCodeHasExist,
    &UCroleNotExist,
    &UCbindRoleFailure,
    &UCorgNotExist,
    &UCorgOtherError,
    &UCparentNodeNotExist,
    &UCnodeAddFailure,
    &UCnodeNotExiste,
    &UCinvalidAttributeValue,
    &UCtargetNodeNotExist,
    &UCnodeMoveFailure,
    &UCnodeNameExist,
    &UCtargetNodeInvalid,
    &UCnodeRemoveFailure,
    &UCuserNotExist,
    &UCaddRoleFailure,
    &UCroleNameExisted,
    &UCupdateRoleFailure,
    &UCdeleteRoleFailure,
    &UCgetRealmRolesFailure,
    &UCroleBinded,
    &UCroleNotBinded,
    &UCremoveRoleFailure,
    &UCgetAccountRolesFailure,
};

struct Descriptions {
  std::mutex mutex;
  std::optional<std::map<std::string, std::string, std::less<>>> byCode;
};

Descriptions& descriptions() {
  static Descriptions d;
  return d;
}

// Called with the lock held.
void loadLocked(Descriptions& d) {
  if (d.byCode) return;
  d.byCode.emplace();
  plat::ResetRegistry::addOnce<&UCErrorCode::reset>();
  const std::string bundle = UCDaoHelper::bundle();
  for (const UCErrorCode* entry : kTable) {
    (*d.byCode)[entry->code()] = plat::LocalizedStrings::lookup(entry->code(), "Localizable", bundle, "");
  }
}

void fill(plat::Error* error, const UCErrorCode& entry) {
  if (!error) return;
  *error = plat::Error::withDescription(kUCErrorDomain, 0, entry.descriptionString());
}

}  // namespace

UCErrorCode UCErrorCode::errorCodeWithCode(std::string code, std::string description) {
  return UCErrorCode(std::move(code), std::move(description));
}

void UCErrorCode::load() {
  auto& d = descriptions();
  std::lock_guard lock(d.mutex);
  loadLocked(d);
}

void UCErrorCode::reset() {
  auto& d = descriptions();
  std::lock_guard lock(d.mutex);
  d.byCode.reset();
}

std::string UCErrorCode::descriptionString() const {
  if (!fromTable_) return description_;
  auto& d = descriptions();
  std::lock_guard lock(d.mutex);
  loadLocked(d);
  const auto found = d.byCode->find(code_);
  return found != d.byCode->end() ? found->second : code_;
}

std::span<const UCErrorCode* const> uc_errorCodeTable() {
  return kTable;
}

void uc_requireArgumentError(plat::Error* error) {
  fill(error, UCrequireArgument);
}

bool uc_missingArgument(plat::Error* error) {
  uc_requireArgumentError(error);
  return false;
}

void uc_invalidArgumentError(plat::Error* error) {
  fill(error, UCinvalidArgument);
}

void uc_invalidTokenError(plat::Error* error) {
  fill(error, UCauthInvalidToken);
}

void uc_loginFailureError(plat::Error* error) {
  fill(error, UCloginFailure);
}
