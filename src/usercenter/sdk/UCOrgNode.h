#pragma once
// A node of an organisation's tree (a department, grade or class) as the user centre answers it.
// JSON keys: "node_id", "parent_id", "org_id", "node_name", "node_exinfo", "org_exinfo",
// "user_amount". Node id 0 stands for the organisation's root.
//
// This is the node's record and its organisation; its other queries (children, members,
// counts) belong to the organisation layer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ZXUJSONSerializing.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class UCOrganization;
class UCOrgNodeAbility;

class UCOrgNode : public plat::Object, public ZXUJSONSerializing {
 public:
  std::string className() const override { return "UCOrgNode"; }

  // Nullptr (with the error) when a member has the wrong type.
  static std::shared_ptr<UCOrgNode> fromJSONDictionary(const plat::Value& json, plat::Error* error = nullptr);
  plat::Value JSONDictionary() const override;
  std::shared_ptr<UCOrgNode> copy() const;
  bool isEqualNode(const UCOrgNode& other) const;

  // The node's organisation from the user-centre service (a cached detail).
  std::shared_ptr<UCOrganization> getOrganizationWithError(plat::Error* error = nullptr) const;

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
  bool enableIncrementUpdate = false;
  bool isFirstIncrementFinishedStore = false;
};
