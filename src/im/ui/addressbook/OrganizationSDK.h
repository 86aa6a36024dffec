#pragma once
// What the organisation pages use of the user centre's organisations and of the virtual
// organisation, behind one narrow interface: the real one (the default) asks the signed-in user,
// its organisation objects and the current virtual-organisation manager; tests put a double in
// its place. Every call may block for the network: none runs on the main thread, except
// virtualOrganizationName, which reads a field.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"

class UCOrganization;
class UCOrgNode;
class UCUser;

class OrganizationSDK {
 public:
  using Organizations = std::vector<std::shared_ptr<UCOrganization>>;
  using Nodes = std::vector<std::shared_ptr<UCOrgNode>>;
  using Users = std::vector<std::shared_ptr<UCUser>>;

  virtual ~OrganizationSDK() = default;
  static std::shared_ptr<OrganizationSDK> shared();
  // Null puts the real one back.
  static void setShared(std::shared_ptr<OrganizationSDK> sdk);

  // A copy of the organisation's fields, for a worker to set its increment flag and sort on
  // while pages and other workers keep using the original (main thread).
  static std::shared_ptr<UCOrganization> workingCopy(const std::shared_ptr<UCOrganization>& organization);

  // The signed-in user's organisation (looked up anew); null without one.
  virtual std::shared_ptr<UCOrganization> currentOrganization();
  // The organisation of the signed-in user's node; null (with the error when there is one)
  // when it cannot be found.
  virtual std::shared_ptr<UCOrganization> currentNodeOrganization(plat::Error* error);
  virtual bool isAuthenticated();
  // The current virtual-organisation manager's name; nothing without a manager.
  virtual std::optional<std::string> virtualOrganizationName();
  // The virtual organisation's organisations below the parent (0: its first level), all of them;
  // nothing without an error when there is no current manager.
  virtual std::optional<Organizations> subOrganizations(std::uint64_t parentId, plat::Error* error);
  virtual std::optional<Organizations> searchOrganizations(const std::string& key, std::int64_t size,
                                                           std::int64_t page, plat::Error* error);
  // Every node at the organisation's root, and below a node; every user of a node. The objects'
  // own increment flags and sorts apply.
  virtual std::optional<Nodes> subNodes(UCOrganization& organization, plat::Error* error);
  virtual std::optional<Nodes> subNodes(UCOrgNode& node, plat::Error* error);
  virtual std::optional<Users> users(UCOrgNode& node, plat::Error* error);
  virtual std::optional<Users> searchUsers(UCOrganization& organization, const std::string& key,
                                           std::int64_t size, std::uint64_t page, plat::Error* error);
};
