/*
 * Joins the service base class and the ranking interface in one class whose state is a single dao.
 * A caller may use the short forms without ids or the long forms; both end in the overrides
 * declared here, which build parameters and pass them to that dao.
 */
#pragma once
// The heat-ranking service over its access object.

#include <memory>

#include "social/interaction/CmtIrtBaseService.h"
#include "social/interaction/CmtIrtFilterDao.h"
#include "social/interaction/CmtIrtFilterProtocol.h"

// The using declarations below are needed because the overrides would otherwise hide the
// interface's short forms when a call is made on this type.
class CmtIrtFilterService : public CmtIrtBaseService, public CmtIrtFilterProtocol {
 public:
  // The dao has to be owned by a shared_ptr from the start, since its cached route calls
  // shared_from_this.
  CmtIrtFilterService() : filterDao_(std::make_shared<CmtIrtFilterDao>()) {}
  std::string className() const override { return "CmtIrtFilterService"; }
  // Returns a reference to the member, valid as long as the service; copy the pointer to keep the
  // dao longer.
  const std::shared_ptr<CmtIrtFilterDao>& filterDao() const { return filterDao_; }

  using CmtIrtFilterProtocol::getHotObjectList;
  using CmtIrtFilterProtocol::getHotObjectListByCategory;
  using CmtIrtFilterProtocol::getHotObjectListFromDBWithBizType;
  using CmtIrtFilterProtocol::getHotObjectListWithBizType;

  // Runs as the scoped plain ranking with empty scope texts.
  void getHotObjectList(const std::string& bizType, const std::string& objectType, std::uint64_t minScore,
                        std::uint64_t page, std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                        Success success, cmtirt::Failure failure) override;
  // Differs from the overload above by the trailing bool alone, and that bool moves the call to
  // the cached route, even when it is false.
  void getHotObjectList(const std::string& bizType, const std::string& objectType, std::uint64_t minScore,
                        std::uint64_t page, std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                        Success success, cmtirt::Failure failure, bool withRequest) override;
  void getHotObjectListWithBizType(const std::string& bizType, const std::string& objectType,
                                   std::uint64_t minScore, std::uint64_t page, std::uint64_t size,
                                   const std::string& scopeType, const std::string& scopeId,
                                   std::uint64_t orgId, std::uint64_t vOrgId, Success success,
                                   cmtirt::Failure failure) override;
  void getHotObjectListFromDBWithBizType(const std::string& bizType, const std::string& objectType,
                                         std::uint64_t minScore, std::uint64_t page, std::uint64_t size,
                                         const std::string& scopeType, const std::string& scopeId,
                                         bool withRequest, std::uint64_t orgId, std::uint64_t vOrgId,
                                         Success success, cmtirt::Failure failure) override;
  void getHotObjectListByCategory(const std::string& bizType, const std::string& objectType,
                                  const std::string& topCategory, std::uint64_t minScore, std::uint64_t page,
                                  std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                                  Success success, cmtirt::Failure failure) override;

 private:
  // Static because it depends on its arguments alone; the plain and the cached operations share
  // it.
  static plat::Value rankingParams(const std::string& bizType, const std::string& objectType,
                                   std::uint64_t minScore, std::uint64_t page, std::uint64_t size,
                                   const std::string& scopeType, const std::string& scopeId);

  // Set in the constructor and not replaced afterwards. A cached retrieval holds its own
  // reference, so the dao can outlive the service until the queued blocks have run.
  std::shared_ptr<CmtIrtFilterDao> filterDao_;
};
