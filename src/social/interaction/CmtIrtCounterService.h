/*
 * Declares the implementation of CmtIrtCounterProtocol that sends its calls through a
 * CmtIrtCounterDao. Callers may use it directly or through the protocol; the using declarations
 * make the plain forms without organisation ids available in both cases. The default selection
 * lives here too, next to the static function that applies it, so other code can use the same rule
 * without creating a service.
 */
#pragma once
// The counter service over its access object. It keeps no state.

#include <memory>

#include "social/interaction/CmtIrtBaseService.h"
#include "social/interaction/CmtIrtCounterDao.h"
#include "social/interaction/CmtIrtCounterProtocol.h"

// Joins two bases: CmtIrtBaseService, whose className it overrides, and the protocol with the
// operations. The using lines are needed because the overrides would otherwise hide the protocol's
// plain forms when called on this type.
class CmtIrtCounterService : public CmtIrtBaseService, public CmtIrtCounterProtocol {
 public:
  // The names equal the JSON keys "comment", "praise" and "favor" in
  // CmtIrtObjectCounter::fields(). The flags "is_praised" and "is_favored" are not part of it, so
  // a caller that wants to name them needs one of the New calls.
  static constexpr const char* kDefaultSelection = "comment,praise,favor";

  // Each service creates its own access object, so two services do not share one unless the
  // pointer is copied.
  CmtIrtCounterService() : counterDao_(std::make_shared<CmtIrtCounterDao>()) {}
  std::string className() const override { return "CmtIrtCounterService"; }
  // The reference is tied to the service's lifetime; copy the shared_ptr to hold the access object
  // beyond it.
  const std::shared_ptr<CmtIrtCounterDao>& counterDao() const { return counterDao_; }

  // The selection, or the default for one that is missing, empty or only blanks.
  static std::string selectionOrDefault(const std::optional<std::string>& selectList);

  using CmtIrtCounterProtocol::getObjectCounter;
  using CmtIrtCounterProtocol::getObjectCounterList;
  using CmtIrtCounterProtocol::getObjectCounterListNew;
  using CmtIrtCounterProtocol::getObjectCounterNew;
  using CmtIrtCounterProtocol::getObjectCounterSync;
  using CmtIrtCounterProtocol::getObjectUnreadCounter;

  void getObjectCounter(const std::string& bizType, const std::string& objectType,
                        const std::string& objectID, std::uint64_t orgId, std::uint64_t vOrgId,
                        cmtirt::Success<CmtIrtObjectCounter> success, cmtirt::Failure failure) override;
  void getObjectCounterNew(const std::string& bizType, const std::string& objectType,
                           const std::string& objectID, const std::optional<std::string>& selectList,
                           std::uint64_t orgId, std::uint64_t vOrgId,
                           cmtirt::Success<CmtIrtObjectCounter> success, cmtirt::Failure failure) override;
  // The only operation here that returns its result directly. It has no selection parameter and
  // asks for kDefaultSelection.
  std::optional<CmtIrtObjectCounter> getObjectCounterSync(const std::string& bizType,
                                                          const std::string& objectType,
                                                          const std::string& objectID, std::uint64_t orgId,
                                                          std::uint64_t vOrgId, plat::Error* error) override;
  void getObjectCounterList(const std::string& bizType, const std::string& objectType,
                            const std::vector<std::string>& objectIDArray, std::uint64_t orgId,
                            std::uint64_t vOrgId, cmtirt::Success<CmtIrtObjectCounterList> success,
                            cmtirt::Failure failure) override;
  void getObjectCounterListNew(const std::string& bizType, const std::string& objectType,
                               const std::vector<std::string>& objectIDArray,
                               const std::optional<std::string>& selectList, std::uint64_t orgId,
                               std::uint64_t vOrgId, cmtirt::Success<CmtIrtObjectCounterList> success,
                               cmtirt::Failure failure) override;
  // Takes no user id: the implementation fills in the current user, so counters of someone else
  // cannot be requested this way.
  void getObjectUnreadCounter(const std::string& bizType, std::uint64_t orgId, std::uint64_t vOrgId,
                              cmtirt::Success<CmtIrtUnreadCounter> success, cmtirt::Failure failure) override;

 private:
  // Set in the constructor and dereferenced without a null check by the operations, so it must
  // stay non-null.
  std::shared_ptr<CmtIrtCounterDao> counterDao_;
};
