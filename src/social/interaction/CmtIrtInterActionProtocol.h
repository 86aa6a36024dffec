/*
 * Declares the interface through which callers create, withdraw and list interactions. Results
 * come back through a success or a failure callback, as the methods themselves return nothing. An
 * implementer supplies the nine pure virtual forms with organisation ids; the plain forms are
 * ordinary members that forward to them, so both routes end in the same code. The body passed to
 * praiseObject and favorObject is a mutable reference, because the call may write defaults into
 * it.
 */
#pragma once
// Praise, favour and mention operations. Each has a form with the organisation ids and a plain
// form that calls it with 0 and 0. List sizes of 0 ask for 20 (the recent-mention list sends its
// size unchanged); a cursor of 0 asks for the first page.

#include <cstdint>
#include <string>
#include <vector>

#include "social/interaction/CmtIrtBaseService.h"
#include "social/interaction/CmtIrtCounterModels.h"
#include "social/interaction/CmtIrtInterActionModels.h"

// A class that overrides one overload hides the others of that name, so an implementer needs using
// declarations to keep the plain forms callable on its own type.
class CmtIrtInterActionProtocol {
 public:
  using List = CmtIrtInterActionList;
  // Virtual, so that an implementation can be destroyed through a pointer to this interface.
  virtual ~CmtIrtInterActionProtocol() = default;

  // The body must be of type "PRAISE" (favorObject: "FAVOR"); any other fails without a request.
  // Fills an unset client type ("iOS"), scope type and scope id ("0") into the caller's body.
  virtual void praiseObject(CmtIrtPostInterAction& praise, std::uint64_t orgId, std::uint64_t vOrgId,
                            cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) = 0;
  // The interaction to withdraw is named by business type, object type and object id; no
  // interaction id is needed. The success callback still receives an interaction record.
  virtual void cancelPraiseObject(const std::string& bizType, const std::string& objectType,
                                  const std::string& objectID, std::uint64_t orgId, std::uint64_t vOrgId,
                                  cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) = 0;
  // Follows the rules of praiseObject with the other type, so one body cannot serve both calls
  // without changing its interactionType in between.
  virtual void favorObject(CmtIrtPostInterAction& favor, std::uint64_t orgId, std::uint64_t vOrgId,
                           cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) = 0;
  virtual void cancelFavorObject(const std::string& bizType, const std::string& objectType,
                                 const std::string& objectID, std::uint64_t orgId, std::uint64_t vOrgId,
                                 cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) = 0;
  // Asks about one object, whereas the next three lists take several object types and concern the
  // current user.
  virtual void getObjectPraiseList(const std::string& bizType, const std::string& objectType,
                                   const std::string& objectID, std::uint64_t maxid, std::uint64_t size,
                                   std::uint64_t orgId, std::uint64_t vOrgId, cmtirt::Success<List> success,
                                   cmtirt::Failure failure) = 0;
  // Takes no user id: the service adds the id of the current user when the call is made.
  virtual void getUserFavorObjectList(const std::string& bizType, const std::vector<std::string>& objectTypes,
                                      std::uint64_t maxID, std::uint64_t size, std::uint64_t orgId,
                                      std::uint64_t vOrgId, cmtirt::Success<List> success,
                                      cmtirt::Failure failure) = 0;
  virtual void getPraiseMeObjectList(const std::string& bizType, const std::vector<std::string>& objectTypes,
                                     std::uint64_t maxID, std::uint64_t size, std::uint64_t orgId,
                                     std::uint64_t vOrgId, cmtirt::Success<List> success,
                                     cmtirt::Failure failure) = 0;
  // Has the same shape as getPraiseMeObjectList and differs in the interaction type asked for.
  virtual void getAtMeObjectList(const std::string& bizType, const std::vector<std::string>& objectTypes,
                                 std::uint64_t maxID, std::uint64_t size, std::uint64_t orgId,
                                 std::uint64_t vOrgId, cmtirt::Success<List> success,
                                 cmtirt::Failure failure) = 0;
  // The object type and the page are not sent.
  virtual void getRecentAtUserList(const std::string& bizType, const std::string& objectType,
                                   std::uint64_t page, std::uint64_t size, std::uint64_t orgId,
                                   std::uint64_t vOrgId, cmtirt::Success<CmtIrtUidList> success,
                                   cmtirt::Failure failure) = 0;

  // The plain forms are told apart from the virtual ones by their argument count: here three
  // against five.
  void praiseObject(CmtIrtPostInterAction& praise, cmtirt::Success<CmtIrtInterAction> success,
                    cmtirt::Failure failure) {
    // praiseObject(body, ok, bad) becomes praiseObject(body, 0, 0, ok, bad). The two zeros also
    // select the virtual overload; without them the call would match this very function and
    // recurse. The callbacks arrive by value and are moved on, so they must not be used after this
    // line.
    praiseObject(praise, 0, 0, std::move(success), std::move(failure));
  }
  void cancelPraiseObject(const std::string& bizType, const std::string& objectType,
                          const std::string& objectID, cmtirt::Success<CmtIrtInterAction> success,
                          cmtirt::Failure failure) {
    cancelPraiseObject(bizType, objectType, objectID, 0, 0, std::move(success), std::move(failure));
  }
  void favorObject(CmtIrtPostInterAction& favor, cmtirt::Success<CmtIrtInterAction> success,
                   cmtirt::Failure failure) {
    favorObject(favor, 0, 0, std::move(success), std::move(failure));
  }
  void cancelFavorObject(const std::string& bizType, const std::string& objectType,
                         const std::string& objectID, cmtirt::Success<CmtIrtInterAction> success,
                         cmtirt::Failure failure) {
    cancelFavorObject(bizType, objectType, objectID, 0, 0, std::move(success), std::move(failure));
  }
  void getObjectPraiseList(const std::string& bizType, const std::string& objectType,
                           const std::string& objectID, std::uint64_t maxid, std::uint64_t size,
                           cmtirt::Success<List> success, cmtirt::Failure failure) {
    // Four unsigned numbers stand in a row here: cursor, size, orgId, vOrgId. The compiler cannot
    // notice a swap, so keep the order: maxid 500 and size 50 go on as 500, 50, 0, 0.
    getObjectPraiseList(bizType, objectType, objectID, maxid, size, 0, 0, std::move(success),
                        std::move(failure));
  }
  void getUserFavorObjectList(const std::string& bizType, const std::vector<std::string>& objectTypes,
                              std::uint64_t maxID, std::uint64_t size, cmtirt::Success<List> success,
                              cmtirt::Failure failure) {
    getUserFavorObjectList(bizType, objectTypes, maxID, size, 0, 0, std::move(success), std::move(failure));
  }
  void getPraiseMeObjectList(const std::string& bizType, const std::vector<std::string>& objectTypes,
                             std::uint64_t maxID, std::uint64_t size, cmtirt::Success<List> success,
                             cmtirt::Failure failure) {
    getPraiseMeObjectList(bizType, objectTypes, maxID, size, 0, 0, std::move(success), std::move(failure));
  }
  void getAtMeObjectList(const std::string& bizType, const std::vector<std::string>& objectTypes,
                         std::uint64_t maxID, std::uint64_t size, cmtirt::Success<List> success,
                         cmtirt::Failure failure) {
    getAtMeObjectList(bizType, objectTypes, maxID, size, 0, 0, std::move(success), std::move(failure));
  }
  void getRecentAtUserList(const std::string& bizType, const std::string& objectType, std::uint64_t page,
                           std::uint64_t size, cmtirt::Success<CmtIrtUidList> success,
                           cmtirt::Failure failure) {
    // The zeros come after page and size; put before them, they would be taken for the page and
    // the size without any compile error.
    getRecentAtUserList(bizType, objectType, page, size, 0, 0, std::move(success), std::move(failure));
  }
};
