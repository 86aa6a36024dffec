#pragma once
// The interaction requests: create and delete an interaction, the interactions of an object, of
// and to a user, and the users a user mentioned.

#include <string>
#include <vector>

#include "social/interaction/CmtIrtBaseDao.h"
#include "social/interaction/CmtIrtBaseService.h"
#include "social/interaction/CmtIrtCounterModels.h"
#include "social/interaction/CmtIrtInterActionModels.h"

class CmtIrtInterActionDao : public CmtIrtBaseDao {
 public:
  std::string className() const override { return "CmtIrtInterActionDao"; }

  void createInterAction(const CmtIrtPostInterAction& interaction, std::uint64_t orgId, std::uint64_t vOrgId,
                         cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) const;
  // {"irt_type", "biz_type", "object_type", "object_id"}
  void deleteInterAction(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                         cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) const;
  // {"irt_type", "biz_type", "object_type", "object_id", "max_irt_id", "$limit", "$count", "$select"}
  void getObjectInterActionList(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                                cmtirt::Success<CmtIrtInterActionList> success,
                                cmtirt::Failure failure) const;
  // Posts {"object_types"}; {"irt_type", "biz_type", "uid", "max_irt_id", "$limit", "$count"}
  void getFromUserInterActionList(const std::vector<std::string>& objectTypes, const plat::Value& params,
                                  std::uint64_t orgId, std::uint64_t vOrgId,
                                  cmtirt::Success<CmtIrtInterActionList> success,
                                  cmtirt::Failure failure) const;
  // {"irt_type", "biz_type", "uid", "size", "$count"}
  void getFromUserAtList(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                         cmtirt::Success<CmtIrtUidList> success, cmtirt::Failure failure) const;
  // Posts {"object_types"}; as the from-user list.
  void getToUserInterActionList(const std::vector<std::string>& objectTypes, const plat::Value& params,
                                std::uint64_t orgId, std::uint64_t vOrgId,
                                cmtirt::Success<CmtIrtInterActionList> success,
                                cmtirt::Failure failure) const;
};
