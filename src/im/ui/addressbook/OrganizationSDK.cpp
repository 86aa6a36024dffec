/*
 * Gives the organisation pages one replaceable object through which they read organisations, nodes
 * and users. shared() hands out the instance in a lock-guarded slot and builds the default one
 * when the slot is empty; setShared swaps it. The virtual methods keep no state of their own: each
 * looks up the current user or manager again, or forwards to the object it is given. An empty
 * optional or null pointer means there was no source to ask or the source itself returned nothing.
 */
#include "im/ui/addressbook/OrganizationSDK.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/VORGManager.h"

namespace {

// The lock and the slot are function statics, so they are built on first use and do not depend on
// the order in which other files' globals are set up.
std::mutex& sharedLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<OrganizationSDK>& sharedSlot() {
  static std::shared_ptr<OrganizationSDK> sdk;
  return sdk;
}

// Empties the slot through setShared, which takes the lock itself; a caller must not already hold
// it, since std::mutex is not recursive.
void resetShared() {
  OrganizationSDK::setShared(nullptr);
}

// Null both when nobody is signed in and when the current entry has no user, so callers need one
// check only.
std::shared_ptr<UCUser> signedInUser() {
  const auto current = UCManager::getCurrentUser();
  return current ? current->user() : nullptr;
}

}  // namespace

std::shared_ptr<OrganizationSDK> OrganizationSDK::shared() {
  // Registered before the lock is taken, so the registry is not called with the lock held.
  plat::ResetRegistry::addOnce<&resetShared>();
  std::lock_guard lock(sharedLock());
  if (!sharedSlot()) sharedSlot() = std::make_shared<OrganizationSDK>();
  // Returns its own reference: a caller in the middle of a call keeps its instance alive even if
  // setShared replaces it meanwhile.
  return sharedSlot();
}

void OrganizationSDK::setShared(std::shared_ptr<OrganizationSDK> sdk) {
  std::lock_guard lock(sharedLock());
  sharedSlot() = std::move(sdk);
}

std::shared_ptr<UCOrganization> OrganizationSDK::workingCopy(
    const std::shared_ptr<UCOrganization>& organization) {
  if (!organization) return nullptr;
  // The copy goes through the JSON form, so it is a separate object; it is null if the dictionary
  // cannot be read back.
  auto copy = UCOrganization::fromJSONDictionary(organization->JSONDictionary());
  if (!copy) return nullptr;
  // Sorts and flag are set by hand, so the copy matches the original in them whatever the
  // dictionary holds.
  copy->nodeSortDescriptors = organization->nodeSortDescriptors;
  copy->userSortDescriptors = organization->userSortDescriptors;
  copy->enableIncrementUpdate = organization->enableIncrementUpdate;
  return copy;
}

std::shared_ptr<UCOrganization> OrganizationSDK::currentOrganization() {
  const auto user = signedInUser();
  return user ? user->getOrganization() : nullptr;
}

std::shared_ptr<UCOrganization> OrganizationSDK::currentNodeOrganization(plat::Error* error) {
  // Without a user or a node the result is null and the error is left untouched; only the last
  // lookup receives it.
  const auto user = signedInUser();
  const auto node = user ? user->getOrgNode() : nullptr;
  return node ? node->getOrganizationWithError(error) : nullptr;
}

bool OrganizationSDK::isAuthenticated() {
  return UCManager::isAuthenticated();
}

std::optional<std::string> OrganizationSDK::virtualOrganizationName() {
  const auto manager = VORGManager::currentManager();
  // No manager gives an empty optional, which differs from a manager whose name is empty.
  if (!manager) return std::nullopt;
  return manager->name();
}

std::optional<OrganizationSDK::Organizations> OrganizationSDK::subOrganizations(std::uint64_t parentId,
                                                                                plat::Error* error) {
  const auto manager = VORGManager::currentManager();
  if (!manager) return std::nullopt;
  return manager->getSubOrganizations(parentId, error);
}

std::optional<OrganizationSDK::Organizations> OrganizationSDK::searchOrganizations(const std::string& key,
                                                                                   std::int64_t size,
                                                                                   std::int64_t page,
                                                                                   plat::Error* error) {
  const auto manager = VORGManager::currentManager();
  if (!manager) return std::nullopt;
  return manager->searchOrganizations(key, size, page, error);
}

std::optional<OrganizationSDK::Nodes> OrganizationSDK::subNodes(UCOrganization& organization,
                                                                plat::Error* error) {
  // The pair -1 and 0 asks for the whole list instead of one page; the other node and user lists
  // below use it too.
  return organization.getSubOrgNodesWithSize(-1, 0, error);
}

std::optional<OrganizationSDK::Nodes> OrganizationSDK::subNodes(UCOrgNode& node, plat::Error* error) {
  return node.getSubOrgNodesWithSize(-1, 0, error);
}

std::optional<OrganizationSDK::Users> OrganizationSDK::users(UCOrgNode& node, plat::Error* error) {
  return node.getUserWithSize(-1, 0, error);
}

std::optional<OrganizationSDK::Users> OrganizationSDK::searchUsers(UCOrganization& organization,
                                                                   const std::string& key, std::int64_t size,
                                                                   std::uint64_t page, plat::Error* error) {
  return organization.searchUsersWithKey(key, size, page, error);
}
