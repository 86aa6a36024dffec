#pragma once
// A node of an organisation's tree (a department, grade or class) as the user centre answers it.
// Its JSON keys are its field table's (UCOrgNode.cpp). Node id 0 stands for the organisation's
// root.
//
// Queries dispatch as the organisation's do (an injected ability, the local copy, the server),
// and are synchronous: keep them off the main queue.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ZXUJSONSerializing.h"
#include "foundation/orm/ZXUSortDescriptor.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class UCOrganization;
class UCOrgNodeAbility;
class UCUser;

class UCOrgNode : public plat::Object, public ZXUJSONSerializing {
 public:
  std::string className() const override { return "UCOrgNode"; }

  // Nullptr (with the error) when a member has the wrong type.
  static std::shared_ptr<UCOrgNode> fromJSONDictionary(const plat::Value& json, plat::Error* error = nullptr);
  plat::Value JSONDictionary() const override;
  std::shared_ptr<UCOrgNode> copy() const;
  bool isEqualNode(const UCOrgNode& other) const;

  using NodeList = std::vector<std::shared_ptr<UCOrgNode>>;
  using UserList = std::vector<std::shared_ptr<UCUser>>;

  // The node's organisation: through the node ability when one is installed, else the
  // user-centre service (a cached detail). Off the main thread each organisation read is kept in
  // memory; the main thread answers only what memory keeps (nothing, with no error, before the
  // first read off it), since the read may wait on the store's queue or the network.
  std::shared_ptr<UCOrganization> getOrganizationWithError(plat::Error* error = nullptr) const;
  // The organisation last read off the main thread for the id, if any.
  static std::shared_ptr<UCOrganization> keptOrganization(std::uint64_t orgId);
  // Forgets every kept organisation (tests, through the reset registry).
  static void forgetKeptOrganizations();
  // A size below 1 asks for every row; pages count from 0.
  std::optional<NodeList> getSubOrgNodesWithSize(std::int64_t size, std::uint64_t pageNum,
                                                 plat::Error* error = nullptr);
  std::optional<UserList> getUserWithSize(std::int64_t size, std::uint64_t pageNum,
                                          plat::Error* error = nullptr);
  // From the server only.
  std::optional<NodeList> searchOrgNodesWithKey(const std::string& key, std::int64_t size,
                                                std::uint64_t pageNum, plat::Error* error = nullptr);
  std::optional<UserList> searchUsersWithKey(const std::string& key, std::int64_t size, std::uint64_t pageNum,
                                             plat::Error* error = nullptr);
  std::shared_ptr<UCOrgNode> getParentNodeWithError(plat::Error* error = nullptr) const;
  // Next-level counts; -1 on failure.
  std::int64_t getOrgNodeAllNodesCount() const;
  std::int64_t getOrgNodeAllUsersCount() const;
  // Current counts; 0 when the answer holds none.
  std::uint64_t getSubNodeCountWithError(plat::Error* error = nullptr) const;
  std::uint64_t getProjectSubNodeCountWithError(plat::Error* error = nullptr) const;
  std::uint64_t getSubNodeCountWithType(std::int64_t type, plat::Error* error = nullptr) const;
  std::uint64_t getSubNodeUserCountWithError(plat::Error* error = nullptr) const;

  // Node administration at the user centre, synchronous; each answers whether the service
  // accepted the request (the error set when not).
  bool addUserToOrgNode(const plat::Value& body, plat::Error* error = nullptr) const;
  bool delUserFromOrgNode(const plat::Value& body, plat::Error* error = nullptr) const;
  bool updateUserFromOrgNode(const plat::Value& body, std::uint64_t uid, plat::Error* error = nullptr) const;
  std::shared_ptr<UCUser> getFromOrgNodeByUid(std::uint64_t uid, plat::Error* error = nullptr) const;
  // Sends only the new password's salted digest; true only for status 200. A missing password
  // fails with the argument error and sends nothing.
  bool resetOrganizationPassword(const std::optional<std::string>& newPassword, std::uint64_t userId,
                                 plat::Error* error = nullptr) const;

  // Whether both lists of the local copy have finished a first synchronisation.
  bool isFirstIncrementFinished();
  bool canUseIncrementDao();

  // Server rows to nodes, in order: "org__x" and "org.x" keys of a row go to orgExinfo as "x",
  // under the row's own "org_exinfo" entries; a row that does not map gives an empty node, a
  // node passes unchanged. Any other element gives nothing at all.
  static std::optional<std::vector<std::shared_ptr<UCOrgNode>>> getOrgNodesFromJsonDictionaryArray(
      const plat::Value& array);
  // Once for the process; nullptr does nothing and a second ability is refused (logged).
  static void injectOrgNode(std::shared_ptr<UCOrgNodeAbility> ability);
  static std::shared_ptr<UCOrgNodeAbility> orgNodeAbility();
  static void resetAbilityForTesting();

  std::uint64_t nodeId = 0;
  std::uint64_t parentId = 0;
  std::uint64_t orgId = 0;
  std::string nodeName;
  plat::Value nodeExinfo;
  plat::Value orgExinfo;
  std::uint64_t userAmount = 0;
  std::vector<ZXUSortDescriptor> nodeSortDescriptors;
  std::vector<ZXUSortDescriptor> userSortDescriptors;
  bool enableIncrementUpdate = false;
  bool isFirstIncrementFinishedStore = false;
};
