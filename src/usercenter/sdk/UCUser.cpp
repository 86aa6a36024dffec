/*
 * Maps users to and from JSON through one field table and fills in their details on demand. Reads
 * such as getUserExInfo and getOrgNode go through checkDetail: off the main thread it loads at
 * once, on the main thread it answers from memory and queues the load on a serial queue shared by
 * all users. loadMutex_ covers a load, fieldsMutex_ the values and laterMutex_ the queued realms.
 * Where two are needed, loadMutex_ is taken before fieldsMutex_, and never the other way round. An
 * injected ability replaces the built-in fetches in the detail load.
 */
#include "usercenter/sdk/UCUser.h"
#include "platform/base/ResetRegistry.h"

#include <regex>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "usercenter/sdk/AvatarOperationHelper.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCJSONFields.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"

namespace {

// The table works through the accessors, each of which locks fieldsMutex_, so no code may use it
// on a user while holding that user's lock. The organisation node is not in it and thus takes no
// part in mapping, copying or equality.
const ZXUFieldTable<UCUser>& fields() {
  using U = UCUser;
  using zxu_field::Dictionary;
  static const auto f =
      ZXUFieldTable<U>("UCUser")
          .property<std::uint64_t>("user_id", &U::uid, &U::setUid, zxu_field::Number{})
          .required()
          .property<std::string>("user_name", &U::userName, &U::setUserName)
          .property<std::string>("nick_name", &U::nickName, &U::setNickName)
          .property<std::string>("role_name", &U::roleName, &U::setRoleName)
          .property<std::string>("nick_name_full", &U::nickNameFull, &U::setNickNameFull)
          .property<std::string>("nick_name_short", &U::nickNameShort, &U::setNickNameShort)
          .property<plat::Value>("realm_exinfo", &U::realmExInfo, &U::setRealmExInfo, Dictionary{})
          .property<plat::Value>("org_exinfo", &U::orgExInfo, &U::setOrgExInfo, Dictionary{});
  return f;
}

// The property names of the field set, in the order of fields().
constexpr const char* kPropertyNames[] = {"uid",          "userName",      "nickName",    "roleName",
                                          "nickNameFull", "nickNameShort", "realmExInfo", "orgExInfo"};

// The mutex guards only the pointer. ability() hands out a copy of it, so a call under way keeps
// its ability alive when another is injected, and no lock is held while the ability works.
struct AbilitySlot {
  std::mutex mutex;
  std::shared_ptr<UCUserAbility> ability;
};

AbilitySlot& abilitySlot() {
  static AbilitySlot s;
  return s;
}

// Lets callers look up keys without first testing for null or for a value of another type.
plat::Value dictionaryOrEmpty(const plat::Value& value) {
  return value.isDictionary() ? value : plat::Value::dictionary();
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
  // An empty search text is found at every position, so the loop would never end.
  if (what.empty()) return;
  // The search goes on after the inserted text, so a replacement is never itself replaced:
  // "a__b____c" with "__" to "." becomes "a.b..c".
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// At least one character, then a "." or "__" somewhere after it.
bool isRealmKey(const std::string& key) {
  // Compiled once, as it is tested against many keys of many rows. "a__b" and "a.b" match;
  // "user_name" has only a single underscore and "__x" nothing before it, so they do not.
  static const std::regex pattern(R"(^.+(\.|__))");
  return std::regex_search(key, pattern);
}

}  // namespace

std::string UCUser::description() const {
  return "<UCUser uid=" + std::to_string(uid()) + ">";
}

std::shared_ptr<UCUser> UCUser::fromJSONDictionary(const plat::Value& json, plat::Error* error) {
  auto user = std::make_shared<UCUser>();
  // On a failed read the half-filled user is dropped, so a caller never sees part of a row.
  if (!uc_json::read(fields(), json, *user, error)) return nullptr;
  return user;
}

plat::Value UCUser::JSONDictionary() const {
  return fields().write(*this);
}

// Renames the JSON form by position: entry 1 of the table, "user_name", gets name 1, "userName". A
// field added to the table needs its name at the same place in kPropertyNames, as the index is not
// checked against that array's length.
plat::Value UCUser::dictionaryValue() const {
  const plat::Value json = JSONDictionary();
  plat::Value byName = plat::Value::dictionary();
  std::size_t i = 0;
  for (const auto& field : fields().fields())
    byName[kPropertyNames[i++]] = json[field.key];
  return byName;
}

std::shared_ptr<UCUser> UCUser::copy() const {
  auto user = std::make_shared<UCUser>();
  // Only the table's fields go across: the copy starts without a node, a kept organisation or
  // loaded realms, and so does its own loading.
  fields().copy(*this, *user);
  return user;
}

bool UCUser::isEqualUser(const UCUser& other) const {
  return fields().equal(*this, other);
}

// Getters return a copy, so the value stays valid after the lock is gone. The mutex is not
// recursive: code that already holds it must use the members directly, as uce_displayName does.
#define UC_USER_FIELD(Type, getter, setter, member) \
  Type UCUser::getter() const {                     \
    std::lock_guard lock(fieldsMutex_);             \
    return member;                                  \
  }                                                 \
  void UCUser::setter(Type value) {                 \
    std::lock_guard lock(fieldsMutex_);             \
    member = std::move(value);                      \
  }

UC_USER_FIELD(std::uint64_t, uid, setUid, uid_)
UC_USER_FIELD(std::string, userName, setUserName, userName_)
UC_USER_FIELD(std::string, nickName, setNickName, nickName_)
UC_USER_FIELD(std::string, roleName, setRoleName, roleName_)
UC_USER_FIELD(std::string, nickNameFull, setNickNameFull, nickNameFull_)
UC_USER_FIELD(std::string, nickNameShort, setNickNameShort, nickNameShort_)
UC_USER_FIELD(plat::Value, realmExInfo, setRealmExInfo, realmExInfo_)
UC_USER_FIELD(plat::Value, orgExInfo, setOrgExInfo, orgExInfo_)
UC_USER_FIELD(std::shared_ptr<UCOrgNode>, orgNode, setOrgNode, orgNode_)

#undef UC_USER_FIELD

void UCUser::injectAbility(std::shared_ptr<UCUserAbility> ability) {
  auto& s = abilitySlot();
  std::lock_guard lock(s.mutex);
  s.ability = std::move(ability);
  plat::ResetRegistry::addOnce<&UCUser::resetAbility>();
}

std::shared_ptr<UCUserAbility> UCUser::ability() {
  auto& s = abilitySlot();
  std::lock_guard lock(s.mutex);
  return s.ability;
}

namespace {

// The detail loads the main thread asks for, one at a time: a page of many people queues many,
// and each may wait on the store or the network.
const plat::DispatchQueuePtr& detailQueue() {
  static const auto queue = plat::DispatchQueue::serial("com.campus.ucuser.detail");
  return queue;
}

}  // namespace

void UCUser::checkDetailInMemory(const std::optional<std::string>& realm) {
  const std::string key = realm.value_or("");
  {
    // The members are used directly under this lock. A node that is already set is kept, since it
    // may be the fuller one from an earlier load.
    std::lock_guard lock(fieldsMutex_);
    // The node the organisation ex-info names, as the load sets it before its fuller read.
    if (!orgNode_) orgNode_ = UCOrgNode::fromJSONDictionary(dictionaryOrEmpty(orgExInfo_));
  }
  const auto self = std::dynamic_pointer_cast<UCUser>(weak_from_this().lock());
  if (!self) return;  // a user no one shares has no later read to fill
  {
    std::lock_guard lock(laterMutex_);
    // Ten main-thread reads of one realm before its load has run queue one load. The key stays in
    // the set after a load that succeeded, so later reads queue nothing more.
    if (!queuedRealms_.insert(key).second) return;
  }
  // The captured pointer keeps the user alive until the load has run, even if everyone else has
  // let go of it.
  detailQueue()->async([self, realm, key] {
    self->checkDetail(realm);
    bool loaded = false;
    {
      // checkDetail returns nothing and has released the lock by now, so the outcome is read from
      // loadedRealms_ under the lock again. The block ends before laterMutex_ is taken, so the two
      // are not held together.
      std::lock_guard load(self->loadMutex_);
      loaded = self->loadedRealms_.contains(key);
    }
    // A load that failed is tried again at a later read.
    if (loaded) return;
    std::lock_guard lock(self->laterMutex_);
    self->queuedRealms_.erase(key);
  });
}

void UCUser::checkDetail(const std::optional<std::string>& realm) {
  // The main thread never waits on the store or the network, nor on a load that does: it reads
  // what memory holds, and the load runs off it for the reads after.
  if (plat::isMainThread()) return checkDetailInMemory(realm);
  // Held through the whole load, so a second thread asking for the same realm waits here and then
  // finds it loaded. The mutex is recursive because organization() already holds it when it comes
  // back here through getOrganization.
  std::lock_guard load(loadMutex_);
  const std::string key = realm.value_or("");
  if (loadedRealms_.contains(key)) return;

  const std::uint64_t id = uid();
  std::shared_ptr<UCUser> fetched;
  if (const auto injected = ability()) {
    fetched = injected->getUserById(id, key, nullptr);
  } else {
    fetched = fetchUser(id, key);
  }
  // Leaving without marking the realm is what makes the next read try again.
  if (!fetched) return;

  const plat::Value org = dictionaryOrEmpty(fetched->orgExInfo());
  {
    // The fetched user must be another object than this one: its getters lock its own fieldsMutex_
    // while this user's is held.
    std::lock_guard lock(fieldsMutex_);
    userName_ = fetched->userName();
    nickName_ = fetched->nickName();
    realmExInfo_ = dictionaryOrEmpty(fetched->realmExInfo());
    orgExInfo_ = org;
  }

  auto node = UCOrgNode::fromJSONDictionary(org);
  if (!node) return;
  // Set before the fuller read, so that readers have a node during the wait and keep it if that
  // read fails.
  setOrgNode(node);
  // An id of 0 counts as absent, and the node cannot be read without both.
  if (node->orgId != 0 && node->nodeId != 0) {
    std::shared_ptr<UCOrgNode> full;
    if (const auto injected = ability()) {
      full = injected->getOrgNode(node->orgId, node->nodeId, true, nullptr);
    } else {
      full = fetchOrgNode(node->orgId, node->nodeId);
    }
    if (full) setOrgNode(std::move(full));
  }
  // The organisation is read here, off the main thread, so that the main thread's later read
  // finds it in memory.
  if (node->orgId != 0 && !UCOrgNode::keptOrganization(node->orgId)) {
    if (const auto current = orgNode()) (void)current->getOrganizationWithError(nullptr);
  }
  loadedRealms_.insert(key);
}

// On the main thread the first call may answer null or older properties while the load is still
// queued; a later call sees the result.
plat::Value UCUser::getUserExInfo(const std::optional<std::string>& realm) {
  checkDetail(realm);
  const plat::Value info = realmExInfo();
  if (!info.isDictionary() || info.empty()) return {};
  if (!realm || zxu_isEmpty(*realm)) return info;
  // Only this realm's own keys: "uc.vqj.jw." and not "uc.vqj.jwx.".
  const std::string prefix = *realm + ".";
  // Stays an empty dictionary when the user has properties but none of this realm, unlike the null
  // for a user without any.
  plat::Value matching = plat::Value::dictionary();
  for (const auto& [key, value] : info.dictionaryItems()) {
    if (!key.starts_with(prefix)) continue;
    std::string name = key;
    // For the realm "uc.vqj.jw" the key "uc.vqj.jw.signature" is answered as "signature".
    replaceAll(name, prefix, "");
    matching[name] = value;
  }
  return matching;
}

// The names are matched against the keys as the other overload answers them: without the realm's
// prefix when a realm is given, in full when it is blank. Absent names are left out, not set to
// null.
plat::Value UCUser::getUserExInfo(const std::vector<std::string>& names,
                                  const std::optional<std::string>& realm) {
  plat::Value info = getUserExInfo(realm);
  if (names.empty() || info.isNull()) return info;
  plat::Value chosen = plat::Value::dictionary();
  for (const auto& name : names)
    if (info.contains(name)) chosen[name] = info[name];
  return chosen;
}

std::shared_ptr<UCOrgNode> UCUser::getOrgNode() {
  // No realm is recorded as "", apart from the named ones, so a user loaded only for "uc.vqj.jw"
  // is fetched once more here.
  checkDetail(std::nullopt);
  return orgNode();
}

std::shared_ptr<UCOrganization> UCUser::getOrganization() {
  const auto node = getOrgNode();
  if (!node) return nullptr;
  return node->getOrganizationWithError(nullptr);
}

std::shared_ptr<UCOrganization> UCUser::organization() {
  // The first resolution runs one at a time, but the main thread never waits for another's: a
  // detail load holds the lock while it waits on the store. It resolves on its own then, and the
  // first organisation kept is the one answered.
  std::unique_lock load(loadMutex_, std::defer_lock);
  if (plat::isMainThread()) {
    (void)load.try_lock();
  } else {
    load.lock();
  }
  {
    // This block must end before getOrganization is called, because that takes fieldsMutex_ again
    // through the accessors.
    std::lock_guard lock(fieldsMutex_);
    if (organization_) return organization_;
  }
  auto found = getOrganization();
  std::lock_guard lock(fieldsMutex_);
  // Checked again since the main thread may have resolved it meanwhile without the load lock. A
  // null result is not kept as final: the next call looks it up again.
  if (!organization_) organization_ = std::move(found);
  return organization_;
}

std::optional<std::string> UCUser::uce_displayName() const {
  // One lock covers the whole choice, so the name comes from a single state of the user. With
  // every name blank, uid 42 gives "42".
  std::lock_guard lock(fieldsMutex_);
  if (!zxu_isEmpty(nickName_)) return nickName_;
  for (const char* key : {"real_name", "org.real_name"}) {
    const plat::Value& value = orgExInfo_[key];
    if (!zxu_stringIsEmpty(value)) return value.stringValue();
  }
  if (!zxu_isEmpty(userName_)) return userName_;
  if (uid_ != 0) return std::to_string(uid_);
  return std::nullopt;
}

std::string UCUser::uce_signature() const {
  std::lock_guard lock(fieldsMutex_);
  // Looks for the full key in what memory holds and starts no load, so the signature is "" until
  // the properties have been set or loaded.
  const plat::Value& value = realmExInfo_[std::string(kSignatureRealm) + "." + kSignatureKey];
  return value.isNull() ? std::string() : value.stringValue();
}

std::optional<UCUserList> UCUser::getUsersFromJsonDictionaryArray(const plat::Value& array) {
  if (array.isNull()) return std::nullopt;
  UCUserList users;
  for (const plat::Value& element : array.arrayItems()) {
    if (const auto existing = element.as<UCUser>()) {
      ZXU_LOG_DEBUG("getOrgNodesFromJsonDictionaryArray has UCUser object");
      users.push_back(existing);
      continue;
    }
    // One such element discards the whole list, including the users already converted.
    if (!element.isDictionary()) return std::nullopt;
    auto user = fromJSONDictionary(element);
    if (!user) {
      // A row that cannot be read becomes a blank user with uid 0, so the users after it keep
      // their positions.
      users.push_back(std::make_shared<UCUser>());
      continue;
    }
    plat::Value org = plat::Value::dictionary();
    plat::Value realm = plat::Value::dictionary();
    for (const auto& [key, value] : element.dictionaryItems()) {
      // The organisation's prefixes are tested first because such keys also fit the realm pattern.
      // The prefix is cut off by its length: "org__real_name" and "org.real_name" both give
      // "real_name".
      if (key.starts_with("org__")) {
        org[key.substr(5)] = value;
      } else if (key.starts_with("org.")) {
        org[key.substr(4)] = value;
      } else if (isRealmKey(key)) {
        // "uc__vqj__jw__signature" is stored as "uc.vqj.jw.signature", the form in which
        // uce_signature and getUserExInfo look it up.
        std::string name = key;
        replaceAll(name, "__", ".");
        realm[name] = value;
      }
    }
    // Written last so that they win: a row with "org__org_id" 5 and an "org_exinfo" whose "org_id"
    // is 7 ends with 7.
    const plat::Value ownOrg = user->orgExInfo();
    for (const auto& [key, value] : ownOrg.dictionaryItems())
      org[key] = value;
    // With nothing gathered the setter is skipped, so a value that was null stays null and does
    // not become an empty dictionary.
    if (!org.empty()) user->setOrgExInfo(org);
    const plat::Value ownRealm = user->realmExInfo();
    for (const auto& [key, value] : ownRealm.dictionaryItems())
      realm[key] = value;
    if (!realm.empty()) user->setRealmExInfo(realm);
    users.push_back(std::move(user));
  }
  return users;
}

bool UCUser::uce_isLoginUser(std::uint64_t uid) {
  // 0 is the uid of a user not yet filled in, so it must not match an account that has none
  // either.
  if (uid == 0) return false;
  const auto current = UCManager::getCurrentUser();
  const auto account = current ? current->user() : nullptr;
  return account && account->uid() == uid;
}

std::optional<std::string> UCUser::getAvatarWithRealm(const std::optional<std::string>& realm,
                                                      std::uint64_t size) const {
  return AvatarOperationHelper::getAvatarURLWithUid(uid(), size, realm);
}

bool UCUser::setAvatar(const plat::Image& image, const std::optional<std::string>& realm,
                       plat::Error* error) const {
  // Caught locally because the caller may pass no error pointer; a failed encoding has to stop
  // here, before the upload.
  plat::Error encodeError;
  const plat::Data jpeg = image.encodeJPEG(1.0, &encodeError);
  if (encodeError) {
    if (error) *error = encodeError;
    return false;
  }
  return AvatarOperationHelper::uploadUserAvtarWithUid(uid(), jpeg, realm, error);
}
