#include "usercenter/sdk/UCManagerProtocol.h"

#include "usercenter/sdk/UCErrorCode.h"

namespace {

plat::Error notProvided() {
  return plat::Error::withDescription(kUCErrorDomain, 0, UCinvalidArgument.descriptionString());
}

}  // namespace

void UCManagerProtocol::login(const std::string&, const std::string&, const std::optional<std::string>&,
                              JSONSuccess, Failure failure) {
  if (failure) failure(notProvided());
}

plat::Value UCManagerProtocol::validateToken(const std::string&, plat::Error* error) {
  plat::setError(error, notProvided());
  return {};
}

std::shared_ptr<UCUser> UCManagerProtocol::getUserById(std::uint64_t, const std::string&,
                                                       plat::Error* error) {
  plat::setError(error, notProvided());
  return nullptr;
}

std::shared_ptr<UCUser> UCManagerProtocol::getUserByID(std::uint64_t uid, const std::string& realm, bool,
                                                       plat::Error* error) {
  return getUserById(uid, realm, error);
}

bool UCManagerProtocol::sendSMSCodeToUser(const std::string&, std::int64_t, const std::optional<std::string>&,
                                          plat::Error* error) {
  plat::setError(error, notProvided());
  return false;
}

bool UCManagerProtocol::resetPassword(const std::string&, const std::string&, const std::string&,
                                      const std::optional<std::string>&, plat::Error* error) {
  plat::setError(error, notProvided());
  return false;
}

std::shared_ptr<UCUser> UCCurrentUserAbility::setCurrentNode(std::uint64_t, std::uint64_t,
                                                             plat::Error* error) {
  plat::setError(error, notProvided());
  return nullptr;
}
