#pragma once
// What another module implements to take the organisation queries over (the virtual
// organisation does). Results are answered untouched: no sorting is applied to them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"

class UCOrganization;
class UCOrgNode;
class UCUser;

class UCOrgNodeAbility {
 public:
  virtual ~UCOrgNodeAbility() = default;
  virtual std::optional<std::vector<std::shared_ptr<UCOrganization>>> getSubOrganizations(
      std::uint64_t orgId, std::int64_t size, std::int64_t pageNum, plat::Error* error) = 0;
  virtual std::optional<std::vector<std::shared_ptr<UCOrganization>>> searchOrganizations(
      const std::string& key, std::int64_t size, std::int64_t pageNum, plat::Error* error) = 0;
  virtual std::optional<std::vector<std::shared_ptr<UCOrgNode>>> getSubOrgNodes(std::uint64_t orgId,
                                                                                std::uint64_t nodeId,
                                                                                std::int64_t size,
                                                                                std::int64_t pageNum,
                                                                                plat::Error* error) = 0;
  virtual std::optional<std::vector<std::shared_ptr<UCUser>>> getSubUsers(std::uint64_t orgId,
                                                                          std::uint64_t nodeId,
                                                                          std::int64_t size,
                                                                          std::int64_t pageNum,
                                                                          plat::Error* error) = 0;
  virtual std::optional<std::vector<std::shared_ptr<UCUser>>> searchUsers(std::uint64_t orgId,
                                                                          const std::string& key,
                                                                          std::int64_t size,
                                                                          std::int64_t pageNum,
                                                                          plat::Error* error) = 0;
  virtual std::shared_ptr<UCOrganization> getOrganizationWithOrgID(std::uint64_t orgId,
                                                                   plat::Error* error) = 0;
};
