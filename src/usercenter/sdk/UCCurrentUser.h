#pragma once
// The signed-in user: the user, the MAC token used for signing, the sign-in time and the roles.
// It is never stored itself; at launch it is rebuilt from the stored token. Shared between the
// session, the signer and the screens: every field is read and written under the object's lock.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class UCCurrentUserAbility;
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

  // Account operations of this user at the user centre (addresses carry the user's uid). They
  // block the calling thread for their request; a missing argument fails with the
  // require-argument error and sends nothing. Passwords go out only as their salted digest.
  bool updateMobile(const std::optional<std::string>& newMobile, const std::optional<std::string>& smsCode,
                    plat::Error* error = nullptr);
  bool updatePassword(const std::optional<std::string>& oldPassword,
                      const std::optional<std::string>& newPassword, plat::Error* error = nullptr);
  bool updateUserName(const std::optional<std::string>& userName, plat::Error* error = nullptr);
  bool updateNickName(const std::optional<std::string>& nickName, plat::Error* error = nullptr);
  // "org.<name>" keys go to the organisation's extra information as <name>; other keys, with a
  // realm, to the realm's as "<realm>.<key>"; without a realm they are dropped. The answer is the
  // updated user; this object's user is not replaced.
  std::shared_ptr<UCUser> updateUserExInfo(const plat::Value& info, const std::optional<std::string>& realm,
                                           plat::Error* error = nullptr);
  // Through the injected ability when it offers the node change, else setCurrentNode(nodeId).
  std::shared_ptr<UCUser> setCurrentNode(std::uint64_t nodeId, std::uint64_t orgId,
                                         plat::Error* error = nullptr);
  // In the organisation of the user's "org_id" (an error without one); the answer replaces this
  // object's user.
  std::shared_ptr<UCUser> setCurrentNode(std::uint64_t nodeId, plat::Error* error = nullptr);

  // Once for the process; nullptr and a second ability are refused.
  static bool injectCurrentUserAbility(std::shared_ptr<UCCurrentUserAbility> ability);

 private:
  struct Fields {
    std::shared_ptr<UCUser> user;
    std::shared_ptr<UCMacToken> macToken;
    std::optional<plat::Date> loginTime;
    std::vector<std::shared_ptr<UCRole>> roles;
  };
  plat::Guarded<Fields> fields_;
};
