/*
 * Each read returns at once with an empty optional or a null pointer, whatever it is asked. The
 * error arguments are unnamed and left untouched, so a caller sees no result and no reason for it.
 */
#pragma once
// A stand-in for the organisation store that answers nothing: a test's own ability overrides
// only the reads it is about.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "usercenter/sdk/UCOrgNodeAbility.h"

// Overrides the reads so that a test can derive from it and replace a few; those it leaves alone
// keep giving nothing.
class SilentOrgNodeAbility : public UCOrgNodeAbility {
 public:
  std::optional<std::vector<std::shared_ptr<UCOrganization>>> getSubOrganizations(std::uint64_t, std::int64_t,
                                                                                  std::int64_t,
                                                                                  plat::Error*) override {
    // No value is not the same as an empty list: code under test sees a read without an answer,
    // not an organisation without children. A test that needs "none found" has to return an empty
    // vector itself.
    return std::nullopt;
  }
  std::optional<std::vector<std::shared_ptr<UCOrganization>>> searchOrganizations(const std::string&,
                                                                                  std::int64_t, std::int64_t,
                                                                                  plat::Error*) override {
    return std::nullopt;
  }
  std::optional<std::vector<std::shared_ptr<UCOrgNode>>> getSubOrgNodes(std::uint64_t, std::uint64_t,
                                                                        std::int64_t, std::int64_t,
                                                                        plat::Error*) override {
    return std::nullopt;
  }
  std::optional<std::vector<std::shared_ptr<UCUser>>> getSubUsers(std::uint64_t, std::uint64_t, std::int64_t,
                                                                  std::int64_t, plat::Error*) override {
    return std::nullopt;
  }
  std::optional<std::vector<std::shared_ptr<UCUser>>> searchUsers(std::uint64_t, const std::string&,
                                                                  std::int64_t, std::int64_t,
                                                                  plat::Error*) override {
    return std::nullopt;
  }
  // Returns a bare pointer, so here null stands for no answer.
  std::shared_ptr<UCOrganization> getOrganizationWithOrgID(std::uint64_t, plat::Error*) override {
    return nullptr;
  }
};
