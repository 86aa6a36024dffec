#pragma once
// The heat-ranking requests: the plain route, the cached route (through HotDaoCmd), the ranking
// within a top category, and the two weight settings the service computes heat from.

#include <memory>
#include <string>

#include "platform/base/Guarded.h"
#include "social/interaction/CmtIrtBaseDao.h"
#include "social/interaction/CmtIrtBaseService.h"
#include "social/interaction/CmtIrtHotModels.h"
#include "social/interaction/HotDao.h"

class CmtIrtFilterDao : public CmtIrtBaseDao {
 public:
  static constexpr const char* kPlainTemplate =
      "filters/${biz_type}/${object_type}"
      "?min_score=${min_score}&page=${page}&size=${size}&$count=${$count}"
      "&scope_type=${scope_type}&scope_id=${scope_id}";

  std::string className() const override { return "CmtIrtFilterDao"; }

  // {"biz_type", "object_type", "min_score", "page", "size", "$count", "scope_type", "scope_id"}
  void getHotObjectList(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                        cmtirt::Success<CmtIrtHotList> success, cmtirt::Failure failure) const;
  // The cached route. With both organisation ids the plain route instead (nothing is stored).
  // Otherwise the stored page of these arguments first (unless forced), then the server's; each
  // retrieval keeps its own command until it is done, so a newer one does not cut it short.
  void getHotObjectList(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                        cmtirt::Success<CmtIrtHotList> success, cmtirt::Failure failure, bool withRequest);
  // {"biz_type", "object_type", "top_category", "min_score", "page", "size"}
  void getTopCategoryObjectList(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                                cmtirt::Success<CmtIrtHotList> success, cmtirt::Failure failure) const;
  void setFilterWeight(const std::string& bizType, const plat::Value& postContent, std::uint64_t orgId,
                       std::uint64_t vOrgId, cmtirt::Success<CmtIrtFilterWeight> success,
                       cmtirt::Failure failure) const;
  // Success receives the decoded answer as it is.
  void setObjectFilterWeight(const std::string& bizType, const plat::Value& postContent, std::uint64_t orgId,
                             std::uint64_t vOrgId, cmtirt::Success<plat::Value> success,
                             cmtirt::Failure failure) const;

  // The command of the latest cached request.
  std::shared_ptr<HotDaoCmd> hDaoCmd() const { return hDaoCmd_.get(); }

 private:
  plat::Guarded<std::shared_ptr<HotDaoCmd>> hDaoCmd_;
};
