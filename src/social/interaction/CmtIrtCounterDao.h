#pragma once
// The counter requests: one object's counters (also synchronously), many objects' counters, a
// user's unread counters and a user's counters.

#include <string>
#include <vector>

#include "social/interaction/CmtIrtBaseDao.h"
#include "social/interaction/CmtIrtBaseService.h"
#include "social/interaction/CmtIrtCounterModels.h"

class CmtIrtCounterDao : public CmtIrtBaseDao {
 public:
  static constexpr const char* kSyncFailureLine = "互动SDK-获取对象计数器同步接口失败，错误信息 = {}";

  std::string className() const override { return "CmtIrtCounterDao"; }

  // {"biz_type", "object_type", "object_id", "$select"}
  void getObjectCounter(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                        cmtirt::Success<CmtIrtObjectCounter> success, cmtirt::Failure failure) const;
  // The same, waiting for the answer; never on the main thread. Nothing, with the error, when it
  // fails (logged when the caller asked for the error).
  std::optional<CmtIrtObjectCounter> getObjectCounterSync(const plat::Value& params, std::uint64_t orgId,
                                                          std::uint64_t vOrgId, plat::Error* error) const;
  // Posts {"object_ids"}; {"biz_type", "object_type", "$select"}
  void getObjectCounterList(const std::vector<std::string>& objectIDs, const plat::Value& params,
                            std::uint64_t orgId, std::uint64_t vOrgId,
                            cmtirt::Success<CmtIrtObjectCounterList> success, cmtirt::Failure failure) const;
  // {"biz_type", "uid", "$select"}
  void getUnreadCounter(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                        cmtirt::Success<CmtIrtUnreadCounter> success, cmtirt::Failure failure) const;
  // {"biz_type", "uid_type", "uid", "$select"}
  void getUserCounter(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                      cmtirt::Success<CmtIrtUserCounter> success, cmtirt::Failure failure) const;

 private:
  static Request objectCounterRequest(const plat::Value& params);
};
