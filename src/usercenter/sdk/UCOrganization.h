#pragma once
// An organisation (a school) as the user centre answers it. JSON keys: "org_id", "org_name",
// "org_full_name", "org_exinfo".
//
// This is the organisation's record; its queries and its incremental synchronisation belong to
// the organisation layer.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/ZXUJSONSerializing.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class UCOrgNodeAbility;

class UCOrganization : public plat::Object, public ZXUJSONSerializing {
 public:
  std::string className() const override { return "UCOrganization"; }

  // Nullptr (with the error) when a member has the wrong type.
  static std::shared_ptr<UCOrganization> fromJSONDictionary(const plat::Value& json,
                                                            plat::Error* error = nullptr);
  plat::Value JSONDictionary() const override;
  bool isEqualOrganization(const UCOrganization& other) const;

  // The id of the organisation of a name at the user centre; 0 with the error on failure.
  static std::uint64_t getOrgIDWithName(const std::string& name, plat::Error* error = nullptr);
  // Once for the process; nullptr does nothing and a second ability is refused (logged).
  static void injectOrganization(std::shared_ptr<UCOrgNodeAbility> ability);
  static std::shared_ptr<UCOrgNodeAbility> organizationAbility();
  static void resetAbilityForTesting();

  std::uint64_t orgId = 0;
  std::string orgName;
  std::string orgFullName;
  plat::Value orgExinfo;
  bool enableIncrementUpdate = false;
  bool isSynchronize = false;
  bool isFirstIncrementFinishedStore = false;
};
