/*
 * Defines the counter interface that callers program against and CmtIrtCounterService implements.
 * The long forms are pure virtual and hold the behaviour; the plain forms are inline, not virtual,
 * and only forward to them, so an implementer writes each operation once. Results arrive through
 * callbacks, except for the synchronous read, which returns an optional and reports its failure
 * through a pointer. Both forms share a name, so a class that overrides the long form must bring
 * the plain one back with a using declaration.
 */
#pragma once
// The counter operations. Each has a form with the organisation ids and a plain form that calls
// it with 0 and 0. A selection that is missing, empty or only blanks asks for
// "comment,praise,favor".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/interaction/CmtIrtBaseService.h"
#include "social/interaction/CmtIrtCounterModels.h"

// An implementer supplies the six pure virtual forms. The six plain forms reach those overrides
// through the virtual call, so they need no code in the derived class.
class CmtIrtCounterProtocol {
 public:
  // Virtual so that an implementation can be deleted through a pointer to this interface.
  virtual ~CmtIrtCounterProtocol() = default;

  // Takes no selection, so CmtIrtCounterService asks for the default one. Use getObjectCounterNew
  // to name other fields.
  virtual void getObjectCounter(const std::string& bizType, const std::string& objectType,
                                const std::string& objectID, std::uint64_t orgId, std::uint64_t vOrgId,
                                cmtirt::Success<CmtIrtObjectCounter> success, cmtirt::Failure failure) = 0;
  // The selection is one string with comma-separated names, as in the default. Passing
  // std::nullopt is allowed and has the same effect as getObjectCounter.
  virtual void getObjectCounterNew(const std::string& bizType, const std::string& objectType,
                                   const std::string& objectID, const std::optional<std::string>& selectList,
                                   std::uint64_t orgId, std::uint64_t vOrgId,
                                   cmtirt::Success<CmtIrtObjectCounter> success, cmtirt::Failure failure) = 0;
  // Waits for the answer: never on the main thread.
  virtual std::optional<CmtIrtObjectCounter> getObjectCounterSync(const std::string& bizType,
                                                                  const std::string& objectType,
                                                                  const std::string& objectID,
                                                                  std::uint64_t orgId, std::uint64_t vOrgId,
                                                                  plat::Error* error) = 0;
  // One object type applies to the whole batch, so objects of different types need separate calls.
  virtual void getObjectCounterList(const std::string& bizType, const std::string& objectType,
                                    const std::vector<std::string>& objectIDArray, std::uint64_t orgId,
                                    std::uint64_t vOrgId, cmtirt::Success<CmtIrtObjectCounterList> success,
                                    cmtirt::Failure failure) = 0;
  // The selection, too, applies to the whole batch and cannot differ from one id to the next.
  virtual void getObjectCounterListNew(const std::string& bizType, const std::string& objectType,
                                       const std::vector<std::string>& objectIDArray,
                                       const std::optional<std::string>& selectList, std::uint64_t orgId,
                                       std::uint64_t vOrgId, cmtirt::Success<CmtIrtObjectCounterList> success,
                                       cmtirt::Failure failure) = 0;
  // The signed-in user's unread counters in the business.
  virtual void getObjectUnreadCounter(const std::string& bizType, std::uint64_t orgId, std::uint64_t vOrgId,
                                      cmtirt::Success<CmtIrtUnreadCounter> success,
                                      cmtirt::Failure failure) = 0;

  void getObjectCounter(const std::string& bizType, const std::string& objectType,
                        const std::string& objectID, cmtirt::Success<CmtIrtObjectCounter> success,
                        cmtirt::Failure failure) {
    // The two zeros make this a seven-argument call, which selects the virtual form. Without them
    // the call would match this same function and recurse without end.
    getObjectCounter(bizType, objectType, objectID, 0, 0, std::move(success), std::move(failure));
  }
  void getObjectCounterNew(const std::string& bizType, const std::string& objectType,
                           const std::string& objectID, const std::optional<std::string>& selectList,
                           cmtirt::Success<CmtIrtObjectCounter> success, cmtirt::Failure failure) {
    // The zeros stand after selectList, as the virtual form expects. Both ids are plain integers,
    // so swapping orgId and vOrgId in a longer call would compile without a warning.
    getObjectCounterNew(bizType, objectType, objectID, selectList, 0, 0, std::move(success),
                        std::move(failure));
  }
  std::optional<CmtIrtObjectCounter> getObjectCounterSync(const std::string& bizType,
                                                          const std::string& objectType,
                                                          const std::string& objectID, plat::Error* error) {
    // The error pointer is passed on unchanged. CmtIrtCounterService accepts null here, at the
    // price of losing the reason for a failure.
    return getObjectCounterSync(bizType, objectType, objectID, 0, 0, error);
  }
  void getObjectCounterList(const std::string& bizType, const std::string& objectType,
                            const std::vector<std::string>& objectIDArray,
                            cmtirt::Success<CmtIrtObjectCounterList> success, cmtirt::Failure failure) {
    // The callbacks are taken by value and moved on, so this function must not use them after the
    // call.
    getObjectCounterList(bizType, objectType, objectIDArray, 0, 0, std::move(success), std::move(failure));
  }
  void getObjectCounterListNew(const std::string& bizType, const std::string& objectType,
                               const std::vector<std::string>& objectIDArray,
                               const std::optional<std::string>& selectList,
                               cmtirt::Success<CmtIrtObjectCounterList> success, cmtirt::Failure failure) {
    // Forwards an absent selection as it is; choosing the default is left to the implementation,
    // so that rule is not repeated here.
    getObjectCounterListNew(bizType, objectType, objectIDArray, selectList, 0, 0, std::move(success),
                            std::move(failure));
  }
  void getObjectUnreadCounter(const std::string& bizType, cmtirt::Success<CmtIrtUnreadCounter> success,
                              cmtirt::Failure failure) {
    // No user id is passed, because the implementation looks up the signed-in user itself.
    getObjectUnreadCounter(bizType, 0, 0, std::move(success), std::move(failure));
  }
};
