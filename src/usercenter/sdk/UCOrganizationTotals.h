#pragma once
// The total number of users below every node of an organisation, computed from the local copy
// and kept in the extension table beside the data layer's cache, per member and organisation.
// The walk is iterative with a visited set, so parent data that loops cannot recurse forever
// (a node met again adds nothing), and it reads children page by page, so no node's children
// are cut off. The day stamp of a member and organisation is written only after a recount that
// stored every total.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VXRDatabaseQueue;

// The local copy the recount reads.
class UCOrgTreeSource {
 public:
  struct NodeRow {
    std::uint64_t nodeId = 0;
    std::uint64_t parentId = 0;
  };
  virtual ~UCOrgTreeSource() = default;
  // At most `limit` node rows under `parentId`, from row `offset` on, in a stable order.
  virtual std::vector<NodeRow> childNodes(std::uint64_t parentId, std::size_t offset, std::size_t limit) = 0;
  // The users placed directly in the node.
  virtual std::uint64_t userCount(std::uint64_t nodeId) = 0;
};

class UCOrganizationTotals {
 public:
  static constexpr const char* kTableName = "cache_AccountClient_Organization_Extend";
  static constexpr const char* kLastUpdatedTimeKey = "UCSDK_IncrementOrganization_LastUpdatedTime";
  static constexpr std::size_t kPageSize = 65535;

  UCOrganizationTotals(std::shared_ptr<VXRDatabaseQueue> database, std::uint64_t memberId,
                       std::uint64_t orgId);

  bool tableExists();
  // Every node's total from the roots (parent 0) down; false when a total could not be stored.
  bool recount(UCOrgTreeSource& source);
  // The stored total of a node.
  std::optional<std::uint64_t> userAmount(std::uint64_t nodeId);

  // Whether this member and organisation were recounted today (device time zone); the stamp
  // is written by a successful recount.
  bool isComputedToday() const;
  std::string stampKey() const;
  static std::string today();

 private:
  struct Total {
    std::uint64_t nodeId;
    std::uint64_t parentId;
    std::uint64_t users;
  };
  [[nodiscard]] bool createTable();
  [[nodiscard]] bool store(const std::vector<Total>& totals);

  std::shared_ptr<VXRDatabaseQueue> database_;
  std::uint64_t memberId_;
  std::uint64_t orgId_;
};
