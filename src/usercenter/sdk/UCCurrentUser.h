#pragma once
// The signed-in user: the user, the MAC token used for signing, the sign-in time and the roles.
// It is never stored itself; at launch it is rebuilt from the stored token. Shared between the
// session, the signer and the screens: every field is read and written under the object's lock.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

class UCMacToken;
class UCRole;
class UCUser;

class UCCurrentUser : public plat::Object {
 public:
  // An empty user of no one, no token, an empty role list.
  UCCurrentUser();
  std::string className() const override { return "UCCurrentUser"; }

  std::shared_ptr<UCUser> user() const;
  void setUser(std::shared_ptr<UCUser> user);
  // Nothing after sign-out.
  std::shared_ptr<UCMacToken> macToken() const;
  void setMacToken(std::shared_ptr<UCMacToken> token);
  std::optional<plat::Date> loginTime() const;
  void setLoginTime(std::optional<plat::Date> time);
  std::vector<std::shared_ptr<UCRole>> rolesArr() const;
  void setRolesArr(std::vector<std::shared_ptr<UCRole>> roles);
  void addRole(std::shared_ptr<UCRole> role);

  // The token's server time; 1970-01-01T00:00:00Z without a token (or a token without one).
  plat::Date getRefreshTokenTime() const;
  // The roles of the realm, in list order.
  std::vector<std::shared_ptr<UCRole>> getRoles(const std::string& realm) const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<UCUser> user_;
  std::shared_ptr<UCMacToken> macToken_;
  std::optional<plat::Date> loginTime_;
  std::vector<std::shared_ptr<UCRole>> roles_;
};
