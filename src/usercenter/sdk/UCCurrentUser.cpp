#include "usercenter/sdk/UCCurrentUser.h"

#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCRole.h"
#include "usercenter/sdk/UCUser.h"

UCCurrentUser::UCCurrentUser() : user_(std::make_shared<UCUser>()) {}

std::shared_ptr<UCUser> UCCurrentUser::user() const {
  std::lock_guard lock(mutex_);
  return user_;
}

void UCCurrentUser::setUser(std::shared_ptr<UCUser> user) {
  std::lock_guard lock(mutex_);
  user_ = std::move(user);
}

std::shared_ptr<UCMacToken> UCCurrentUser::macToken() const {
  std::lock_guard lock(mutex_);
  return macToken_;
}

void UCCurrentUser::setMacToken(std::shared_ptr<UCMacToken> token) {
  std::lock_guard lock(mutex_);
  macToken_ = std::move(token);
}

std::optional<plat::Date> UCCurrentUser::loginTime() const {
  std::lock_guard lock(mutex_);
  return loginTime_;
}

void UCCurrentUser::setLoginTime(std::optional<plat::Date> time) {
  std::lock_guard lock(mutex_);
  loginTime_ = time;
}

std::vector<std::shared_ptr<UCRole>> UCCurrentUser::rolesArr() const {
  std::lock_guard lock(mutex_);
  return roles_;
}

void UCCurrentUser::setRolesArr(std::vector<std::shared_ptr<UCRole>> roles) {
  std::lock_guard lock(mutex_);
  roles_ = std::move(roles);
}

void UCCurrentUser::addRole(std::shared_ptr<UCRole> role) {
  if (!role) return;
  std::lock_guard lock(mutex_);
  roles_.push_back(std::move(role));
}

plat::Date UCCurrentUser::getRefreshTokenTime() const {
  const auto token = macToken();
  if (!token) return plat::Date{0};
  return token->currentTime().value_or(plat::Date{0});
}

std::vector<std::shared_ptr<UCRole>> UCCurrentUser::getRoles(const std::string& realm) const {
  std::vector<std::shared_ptr<UCRole>> matching;
  for (const auto& role : rolesArr())
    if (role->realm == realm) matching.push_back(role);
  return matching;
}
