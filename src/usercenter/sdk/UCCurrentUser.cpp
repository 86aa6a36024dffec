/*
 * Holds the signed-in user's state in one guarded struct whose fields are read and replaced under
 * its lock. Getters hand out copies of pointers and lists, so a later replacement does not disturb
 * a caller.
 */
#include "usercenter/sdk/UCCurrentUser.h"

#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCRole.h"
#include "usercenter/sdk/UCUser.h"

UCCurrentUser::UCCurrentUser() {
  fields_.set(&Fields::user, std::make_shared<UCUser>());
}

std::shared_ptr<UCUser> UCCurrentUser::user() const {
  return fields_.get(&Fields::user);
}

void UCCurrentUser::setUser(std::shared_ptr<UCUser> user) {
  fields_.set(&Fields::user, std::move(user));
}

std::shared_ptr<UCMacToken> UCCurrentUser::macToken() const {
  return fields_.get(&Fields::macToken);
}

void UCCurrentUser::setMacToken(std::shared_ptr<UCMacToken> token) {
  fields_.set(&Fields::macToken, std::move(token));
}

std::optional<plat::Date> UCCurrentUser::loginTime() const {
  return fields_.get(&Fields::loginTime);
}

void UCCurrentUser::setLoginTime(std::optional<plat::Date> time) {
  fields_.set(&Fields::loginTime, time);
}

std::vector<std::shared_ptr<UCRole>> UCCurrentUser::rolesArr() const {
  return fields_.get(&Fields::roles);
}

void UCCurrentUser::setRolesArr(std::vector<std::shared_ptr<UCRole>> roles) {
  fields_.set(&Fields::roles, std::move(roles));
}

void UCCurrentUser::addRole(std::shared_ptr<UCRole> role) {
  // getRoles dereferences each entry, so a null role must not enter the list. The append is one
  // step under the lock; reading the list and setting it back could lose a role added in between.
  if (!role) return;
  fields_.with([&](Fields& f) { f.roles.push_back(std::move(role)); });
}

plat::Date UCCurrentUser::getRefreshTokenTime() const {
  // One copy of the pointer serves both test and use, so a sign-out in between cannot leave it
  // null.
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
