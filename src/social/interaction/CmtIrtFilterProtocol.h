/*
 * Defines the heat-ranking interface in two layers: five pure virtual operations that an
 * implementation supplies, and five short non-virtual forms that add the ids and forward. A short
 * form reaches the implementation through virtual dispatch, so the behaviour lives in one place.
 * Long and short forms share their names and are told apart by argument count, which must stay
 * distinct for each name when a parameter is added. The blocks are taken by value and moved
 * onward.
 */
#pragma once
// The heat-ranking operations. Each has a form with the organisation ids and a plain form that
// calls it with 0 and 0; the cached forms take `withRequest` (force a server request) after the
// blocks, as their callers pass it.

#include <cstdint>
#include <string>

#include "social/interaction/CmtIrtBaseService.h"
#include "social/interaction/CmtIrtHotModels.h"

// An implementer overrides the five numbered operations. Overriding one name hides the inherited
// overloads of that name, so a class that wants the short forms callable on its own type must
// bring them back with using declarations.
class CmtIrtFilterProtocol {
 public:
  using Success = cmtirt::Success<CmtIrtHotList>;
  // Lets an implementation be destroyed through a pointer to this interface.
  virtual ~CmtIrtFilterProtocol() = default;

  // 1. The plain route without scope.
  virtual void getHotObjectList(const std::string& bizType, const std::string& objectType,
                                std::uint64_t minScore, std::uint64_t page, std::uint64_t size,
                                std::uint64_t orgId, std::uint64_t vOrgId, Success success,
                                cmtirt::Failure failure) = 0;
  // 2. The cached route without scope.
  virtual void getHotObjectList(const std::string& bizType, const std::string& objectType,
                                std::uint64_t minScore, std::uint64_t page, std::uint64_t size,
                                std::uint64_t orgId, std::uint64_t vOrgId, Success success,
                                cmtirt::Failure failure, bool withRequest) = 0;
  // 3. The plain route; the scope is sent only when both texts are non-empty.
  virtual void getHotObjectListWithBizType(const std::string& bizType, const std::string& objectType,
                                           std::uint64_t minScore, std::uint64_t page, std::uint64_t size,
                                           const std::string& scopeType, const std::string& scopeId,
                                           std::uint64_t orgId, std::uint64_t vOrgId, Success success,
                                           cmtirt::Failure failure) = 0;
  // 4. The cached route; the scope has no place in the cached address and is not sent.
  virtual void getHotObjectListFromDBWithBizType(const std::string& bizType, const std::string& objectType,
                                                 std::uint64_t minScore, std::uint64_t page,
                                                 std::uint64_t size, const std::string& scopeType,
                                                 const std::string& scopeId, bool withRequest,
                                                 std::uint64_t orgId, std::uint64_t vOrgId, Success success,
                                                 cmtirt::Failure failure) = 0;
  // 5. The ranking within a top category.
  virtual void getHotObjectListByCategory(const std::string& bizType, const std::string& objectType,
                                          const std::string& topCategory, std::uint64_t minScore,
                                          std::uint64_t page, std::uint64_t size, std::uint64_t orgId,
                                          std::uint64_t vOrgId, Success success, cmtirt::Failure failure) = 0;

  void getHotObjectList(const std::string& bizType, const std::string& objectType, std::uint64_t minScore,
                        std::uint64_t page, std::uint64_t size, Success success, cmtirt::Failure failure) {
    // Seven arguments become nine here, and the one overload with nine is operation 1, so the call
    // goes to the implementation and not back to this form.
    getHotObjectList(bizType, objectType, minScore, page, size, 0, 0, std::move(success), std::move(failure));
  }
  void getHotObjectList(const std::string& bizType, const std::string& objectType, std::uint64_t minScore,
                        std::uint64_t page, std::uint64_t size, Success success, cmtirt::Failure failure,
                        bool withRequest) {
    // Eight arguments become ten, which selects operation 2. The two zeros matter beyond being
    // defaults: CmtIrtFilterDao leaves its cached route when both ids are non-zero, so this form
    // stays on it.
    getHotObjectList(bizType, objectType, minScore, page, size, 0, 0, std::move(success), std::move(failure),
                     withRequest);
  }
  // Either scope text may be empty; for example a type of "group" with an empty id ranks without a
  // scope, just as two empty texts do.
  void getHotObjectListWithBizType(const std::string& bizType, const std::string& objectType,
                                   std::uint64_t minScore, std::uint64_t page, std::uint64_t size,
                                   const std::string& scopeType, const std::string& scopeId, Success success,
                                   cmtirt::Failure failure) {
    getHotObjectListWithBizType(bizType, objectType, minScore, page, size, scopeType, scopeId, 0, 0,
                                std::move(success), std::move(failure));
  }
  // withRequest stands right after the scope here, not last as in operation 2. Since bool and
  // integers convert to one another silently, a long call with withRequest and an id exchanged
  // still compiles.
  void getHotObjectListFromDBWithBizType(const std::string& bizType, const std::string& objectType,
                                         std::uint64_t minScore, std::uint64_t page, std::uint64_t size,
                                         const std::string& scopeType, const std::string& scopeId,
                                         bool withRequest, Success success, cmtirt::Failure failure) {
    getHotObjectListFromDBWithBizType(bizType, objectType, minScore, page, size, scopeType, scopeId,
                                      withRequest, 0, 0, std::move(success), std::move(failure));
  }
  // topCategory is the third argument, ahead of the numbers. minScore, page and size share one
  // type, so exchanging them is not caught by the compiler; the order is the same in the
  // ten-argument form called here.
  void getHotObjectListByCategory(const std::string& bizType, const std::string& objectType,
                                  const std::string& topCategory, std::uint64_t minScore, std::uint64_t page,
                                  std::uint64_t size, Success success, cmtirt::Failure failure) {
    getHotObjectListByCategory(bizType, objectType, topCategory, minScore, page, size, 0, 0,
                               std::move(success), std::move(failure));
  }
};
