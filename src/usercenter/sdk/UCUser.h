#pragma once
// The one user type of the system: the signed-in user, the answer of every user lookup, the rows
// of member lists and the value of the user-information cache.
//
// The JSON keys are the model's field table (UCUser.cpp), for mapping, copying and equality;
// "realm_exinfo" holds realm properties (a realm, ".", a property: "uc.vqj.jw.signature") and
// "org_exinfo" the organisation's ("real_name", "org_id", "node_id"...).
//
// A user loads its own details for a realm on first need (names, extra properties, its
// organisation node) and remembers which realms it has loaded; a load that fails changes
// nothing and is tried again next time. Loads are serialised per user and block the calling
// thread for the network: callers run them off the main thread. The fields themselves are read
// and written under a separate short lock, so readers never wait for a load.
//
// The class lookups (searches by extra properties, registration of extra properties, users by
// ids or names) are synchronous, block for the network and answer nothing (or false) with the
// error on failure; missing or mismatched arguments fail with the require-argument error and
// send nothing.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/ZXUJSONSerializing.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"

class UCOrgNode;
class UCOrganization;
class UCUser;

// What another module answers in place of the user centre's access objects when it takes the
// detail loads over (the virtual organisation does).
class UCUserAbility {
 public:
  virtual ~UCUserAbility() = default;
  virtual std::shared_ptr<UCUser> getUserById(std::uint64_t uid, const std::string& realm,
                                              plat::Error* error) = 0;
  virtual std::shared_ptr<UCOrgNode> getOrgNode(std::uint64_t orgId, std::uint64_t nodeId, bool usingCache,
                                                plat::Error* error) = 0;
};

using UCUserList = std::vector<std::shared_ptr<UCUser>>;

class UCUser : public plat::Object, public ZXUJSONSerializing {
 public:
  static constexpr const char* kSignatureRealm = "uc.vqj.jw";
  static constexpr const char* kSignatureKey = "signature";

  UCUser() = default;
  std::string className() const override { return "UCUser"; }
  std::string description() const override;

  // Nullptr (with the error) when a member has the wrong type.
  static std::shared_ptr<UCUser> fromJSONDictionary(const plat::Value& json, plat::Error* error = nullptr);
  // The eight fields under their JSON keys.
  plat::Value JSONDictionary() const override;
  // The eight fields under their property names ("uid", "userName", ...).
  plat::Value dictionaryValue() const;
  // A new user with the eight fields (nothing loaded).
  std::shared_ptr<UCUser> copy() const;
  bool isEqualUser(const UCUser& other) const;

  std::uint64_t uid() const;
  void setUid(std::uint64_t uid);
  std::string userName() const;
  void setUserName(std::string value);
  std::string nickName() const;
  void setNickName(std::string value);
  std::string roleName() const;
  void setRoleName(std::string value);
  std::string nickNameFull() const;
  void setNickNameFull(std::string value);
  std::string nickNameShort() const;
  void setNickNameShort(std::string value);
  // A dictionary, or null.
  plat::Value realmExInfo() const;
  void setRealmExInfo(plat::Value value);
  plat::Value orgExInfo() const;
  void setOrgExInfo(plat::Value value);
  // Filled by the detail load; outside the field set.
  std::shared_ptr<UCOrgNode> orgNode() const;
  void setOrgNode(std::shared_ptr<UCOrgNode> node);

  // The realm's extra properties after loading the realm's details: each entry whose key begins
  // with the realm and "." under its key without it (so another realm's keys never come back);
  // every entry for a blank realm; null when the user has none.
  plat::Value getUserExInfo(const std::optional<std::string>& realm);
  // Only the named properties that are present; all of them when no names are given.
  plat::Value getUserExInfo(const std::vector<std::string>& names, const std::optional<std::string>& realm);
  // The node after loading the details of no realm.
  std::shared_ptr<UCOrgNode> getOrgNode();
  // The node's organisation, looked up anew off the main thread; on it, what memory keeps.
  std::shared_ptr<UCOrganization> getOrganization();
  // The organisation, looked up once and then kept.
  std::shared_ptr<UCOrganization> organization();
  // The user's node in the given organisation.
  std::shared_ptr<UCOrgNode> getUserOrgNode(std::uint64_t orgId, plat::Error* error = nullptr);

  // The first that is not blank: nickname, "real_name" and "org.real_name" of orgExInfo, user
  // name, the uid in decimal unless 0; nothing otherwise.
  std::optional<std::string> uce_displayName() const;
  // Whether this user is the signed-in one.
  bool uce_isLoginUser() const { return uce_isLoginUser(uid()); }
  // Whether the signed-in user has this non-zero uid.
  static bool uce_isLoginUser(std::uint64_t uid);
  // The avatar's static address for the realm (size 0 leaves the size out).
  std::optional<std::string> getAvatarWithRealm(const std::optional<std::string>& realm,
                                                std::uint64_t size) const;
  // Uploads the image, as JPEG of full quality, as this user's avatar; blocks for the upload.
  bool setAvatar(const plat::Image& image, const std::optional<std::string>& realm,
                 plat::Error* error = nullptr) const;
  // realmExInfo["uc.vqj.jw.signature"], else "".
  std::string uce_signature() const;

  static void injectAbility(std::shared_ptr<UCUserAbility> ability);
  // Back to the built-in ability (tests, through the reset registry).
  static void resetAbility() { injectAbility(nullptr); }
  static std::shared_ptr<UCUserAbility> ability();

  // Server rows to users, in order: "org__x" and "org.x" keys go to orgExInfo as "x", other keys
  // with a "." or "__" after their first character to realmExInfo ("__" read as "."), and the
  // row's own "org_exinfo"/"realm_exinfo" entries win over them. Users pass unchanged. Null in,
  // or any element that is neither a row nor a user, gives nothing.
  static std::optional<UCUserList> getUsersFromJsonDictionaryArray(const plat::Value& array);

  // The server's answer for the pairs of names (the two lists as long as each other).
  static plat::Value getUserIdsByUserNames(const std::vector<std::string>& userNames,
                                           const std::vector<std::string>& orgNames,
                                           plat::Error* error = nullptr);
  static bool registerUserExInfoForRealm(const std::string& realm,
                                         const std::vector<std::string>& propertyNames,
                                         const std::vector<std::string>& propertyTypes,
                                         plat::Error* error = nullptr);
  static bool registerUserExInfoForOrgId(std::uint64_t orgId, const std::vector<std::string>& propertyNames,
                                         const std::vector<std::string>& propertyTypes,
                                         plat::Error* error = nullptr);
  // True exactly when the server answers 201.
  static bool registerUserExInfoForScopeType(const std::string& scopeType, const plat::Value& scopeValue,
                                             const std::vector<std::string>& propertyNames,
                                             const std::vector<std::string>& propertyTypes,
                                             plat::Error* error = nullptr);
  static std::optional<UCUserList> searchUsersByScopeType(
      const std::string& scopeType, const plat::Value& scopeValue,
      const std::vector<std::string>& propertyNames, const std::vector<std::string>& propertyValues,
      const std::vector<std::string>& operators, const std::string& orderProperty,
      const std::string& orderType, std::int64_t size, std::int64_t pageNum, plat::Error* error = nullptr);
  static std::optional<UCUserList> searchUsersByRealm(const std::string& realm,
                                                      const std::vector<std::string>& propertyNames,
                                                      const std::vector<std::string>& propertyValues,
                                                      const std::vector<std::string>& operators,
                                                      const std::string& orderProperty, bool isAscending,
                                                      std::int64_t size, std::int64_t pageNum,
                                                      plat::Error* error = nullptr);
  static std::optional<UCUserList> searchUsersByOrgId(std::uint64_t orgId,
                                                      const std::vector<std::string>& propertyNames,
                                                      const std::vector<std::string>& propertyValues,
                                                      const std::vector<std::string>& operators,
                                                      const std::string& orderProperty, bool isAscending,
                                                      std::int64_t size, std::int64_t pageNum,
                                                      plat::Error* error = nullptr);
  // The users of the ids, in the realm ("" without one).
  static std::optional<UCUserList> getUsersByUserIds(const std::vector<std::uint64_t>& userIds,
                                                     const std::optional<std::string>& realm,
                                                     plat::Error* error = nullptr);

 private:
  void checkDetail(const std::optional<std::string>& realm);
  // On the main thread: the details memory holds, the load queued for a later read.
  void checkDetailInMemory(const std::optional<std::string>& realm);
  static std::shared_ptr<UCUser> fetchUser(std::uint64_t uid, const std::string& realm);
  static std::shared_ptr<UCOrgNode> fetchOrgNode(std::uint64_t orgId, std::uint64_t nodeId);

  mutable std::mutex fieldsMutex_;
  std::uint64_t uid_ = 0;
  std::string userName_;
  std::string nickName_;
  std::string roleName_;
  std::string nickNameFull_;
  std::string nickNameShort_;
  plat::Value realmExInfo_;
  plat::Value orgExInfo_;
  std::shared_ptr<UCOrgNode> orgNode_;

  // Held through a detail load and the first resolution of the organisation, which loads too.
  std::recursive_mutex loadMutex_;
  std::set<std::string> loadedRealms_;
  std::shared_ptr<UCOrganization> organization_;
  // The realms whose load the main thread queued and that have not yet run.
  std::mutex laterMutex_;
  std::set<std::string> queuedRealms_;
};
