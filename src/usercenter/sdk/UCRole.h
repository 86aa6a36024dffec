#pragma once
// A user's role within a realm (an application domain of the user centre), and the role
// lookups. Its JSON keys are its field table's (UCRole.cpp).
//
// The lookups are synchronous, block the calling thread for the network (never call them on
// the main thread) and answer nothing with the error on failure. A missing realm fails with the
// client's require-argument error and sends nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ZXUJSONSerializing.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class UCUser;

class UCRole : public plat::Object, public ZXUJSONSerializing {
 public:
  std::string className() const override { return "UCRole"; }

  static std::shared_ptr<UCRole> fromJSONDictionary(const plat::Value& json, plat::Error* error = nullptr);
  plat::Value JSONDictionary() const override;
  bool isEqualRole(const UCRole& other) const;

  static std::optional<std::vector<std::shared_ptr<UCRole>>> getRolesWithRealm(const std::string& realm,
                                                                               plat::Error* error = nullptr);
  static std::optional<std::vector<std::shared_ptr<UCRole>>> getRolesWithUserId(std::uint64_t userId,
                                                                                const std::string& realm,
                                                                                plat::Error* error = nullptr);
  // One page (counted from 0) of the users holding the role.
  static std::optional<std::vector<std::shared_ptr<UCUser>>> getUsersWithRoleId(std::int64_t roleId,
                                                                                std::int64_t size,
                                                                                std::uint64_t pageNumber,
                                                                                plat::Error* error = nullptr);

  std::string realm;
  std::int64_t roleId = 0;
  std::string roleName;
  std::int64_t authExtra = 0;
  std::string remarks;
  bool isDefaultRole = false;
};
