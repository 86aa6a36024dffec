#pragma once
// The organisation's local copy kept by the incremental synchronisation: the cached rows of its
// node and user lists, read for the signed-in member only (rows of other members stay theirs),
// and the user totals kept beside them. The search key is always a bound value.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "usercenter/sdk/UCOrganizationTotals.h"

class UCOrgNode;
class UCUser;

class UCOrgLocalCopy : public UCOrgTreeSource {
 public:
  explicit UCOrgLocalCopy(std::uint64_t orgId) : orgId_(orgId) {}

  // The arguments both lists are synchronised and looked up with.
  static plat::Value listArguments(std::uint64_t orgId);
  // The data layer's signed-in member (0 when nobody is).
  static std::uint64_t memberId();

  // A size below 1 reads every row; otherwise `size` rows from row page * size.
  std::vector<std::shared_ptr<UCOrgNode>> childNodes(std::uint64_t parentId, std::int64_t size,
                                                     std::uint64_t page);
  std::vector<std::shared_ptr<UCUser>> usersInNode(std::uint64_t nodeId, std::int64_t size,
                                                   std::uint64_t page);
  std::vector<std::shared_ptr<UCUser>> allUsers(std::int64_t size, std::uint64_t page);
  // The key, trimmed, as a substring of a nick name or the uid.
  std::vector<std::shared_ptr<UCUser>> searchUsers(const std::string& key, std::int64_t size,
                                                   std::uint64_t page);

  UCOrganizationTotals totals() const;

  // The recount's view of the tree.
  std::vector<NodeRow> childNodes(std::uint64_t parentId, std::size_t offset, std::size_t limit) override;
  std::uint64_t userCount(std::uint64_t nodeId) override;

 private:
  std::vector<std::shared_ptr<UCUser>> users(const std::string& condition, std::vector<plat::Value> values,
                                             std::int64_t size, std::uint64_t page);
  std::uint64_t orgId_;
};
