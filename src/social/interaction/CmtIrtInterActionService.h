/*
 * Declares the implementation of the interaction interface, which adds request rules on top of an
 * access object. Public calls are narrowed to a few private helpers: one creates, one withdraws
 * and one prepares list parameters. The using declarations bring the plain forms back into view
 * beside the overrides, so callers can use either form on the service itself. The access object is
 * made with the service and shared through a pointer.
 */
#pragma once
// The praise, favour and mention service over its access object. It keeps no state.

#include <memory>

#include "social/interaction/CmtIrtBaseService.h"
#include "social/interaction/CmtIrtInterActionDao.h"
#include "social/interaction/CmtIrtInterActionProtocol.h"

// Combines the common service base with the interface. The interface has a virtual destructor, so
// the service may be held and destroyed through it.
class CmtIrtInterActionService : public CmtIrtBaseService, public CmtIrtInterActionProtocol {
 public:
  // Replaces a size of 0 in listParams, and so applies to the four cursor lists but not to
  // getRecentAtUserList.
  static constexpr std::uint64_t kDefaultPageSize = 20;
  // Sent as the "$select" of getObjectPraiseList. It is one comma-separated text, not an array.
  static constexpr const char* kPraiserSelection = "is_praised,praise";

  // Each service constructed here gets an access object of its own, so interActionDao() has
  // something to return from the start.
  CmtIrtInterActionService() : interActionDao_(std::make_shared<CmtIrtInterActionDao>()) {}
  std::string className() const override { return "CmtIrtInterActionService"; }
  // Returns a reference to the member, which is valid as long as the service lives. Copy the
  // pointer to keep the access object beyond that.
  const std::shared_ptr<CmtIrtInterActionDao>& interActionDao() const { return interActionDao_; }

  using CmtIrtInterActionProtocol::cancelFavorObject;
  using CmtIrtInterActionProtocol::cancelPraiseObject;
  using CmtIrtInterActionProtocol::favorObject;
  using CmtIrtInterActionProtocol::getAtMeObjectList;
  using CmtIrtInterActionProtocol::getObjectPraiseList;
  using CmtIrtInterActionProtocol::getPraiseMeObjectList;
  using CmtIrtInterActionProtocol::getRecentAtUserList;
  using CmtIrtInterActionProtocol::getUserFavorObjectList;
  using CmtIrtInterActionProtocol::praiseObject;

  // Declaring this override would hide the three-argument praiseObject of the interface without
  // the using declarations above. A new overridden method with a plain form needs its own using
  // line.
  void praiseObject(CmtIrtPostInterAction& praise, std::uint64_t orgId, std::uint64_t vOrgId,
                    cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) override;
  void cancelPraiseObject(const std::string& bizType, const std::string& objectType,
                          const std::string& objectID, std::uint64_t orgId, std::uint64_t vOrgId,
                          cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) override;
  void favorObject(CmtIrtPostInterAction& favor, std::uint64_t orgId, std::uint64_t vOrgId,
                   cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) override;
  void cancelFavorObject(const std::string& bizType, const std::string& objectType,
                         const std::string& objectID, std::uint64_t orgId, std::uint64_t vOrgId,
                         cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) override;
  // A maxid of 0 leaves the cursor out of the request; a size of 0 becomes kDefaultPageSize.
  void getObjectPraiseList(const std::string& bizType, const std::string& objectType,
                           const std::string& objectID, std::uint64_t maxid, std::uint64_t size,
                           std::uint64_t orgId, std::uint64_t vOrgId, cmtirt::Success<List> success,
                           cmtirt::Failure failure) override;
  void getUserFavorObjectList(const std::string& bizType, const std::vector<std::string>& objectTypes,
                              std::uint64_t maxID, std::uint64_t size, std::uint64_t orgId,
                              std::uint64_t vOrgId, cmtirt::Success<List> success,
                              cmtirt::Failure failure) override;
  void getPraiseMeObjectList(const std::string& bizType, const std::vector<std::string>& objectTypes,
                             std::uint64_t maxID, std::uint64_t size, std::uint64_t orgId,
                             std::uint64_t vOrgId, cmtirt::Success<List> success,
                             cmtirt::Failure failure) override;
  void getAtMeObjectList(const std::string& bizType, const std::vector<std::string>& objectTypes,
                         std::uint64_t maxID, std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                         cmtirt::Success<List> success, cmtirt::Failure failure) override;
  // objectType and page are accepted to satisfy the interface and have no effect on the request,
  // so two calls that differ just in page send the same parameters.
  void getRecentAtUserList(const std::string& bizType, const std::string& objectType, std::uint64_t page,
                           std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                           cmtirt::Success<CmtIrtUidList> success, cmtirt::Failure failure) override;

 private:
  // type is the value the body must already carry; it is compared, not written into the body. The
  // body is mutable so that defaults can be filled in.
  void create(const char* type, CmtIrtPostInterAction& body, std::uint64_t orgId, std::uint64_t vOrgId,
              cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure);
  // Here type goes straight into the request, as there is no body to compare it with.
  void withdraw(const char* type, const std::string& bizType, const std::string& objectType,
                const std::string& objectID, std::uint64_t orgId, std::uint64_t vOrgId,
                cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure);
  // Static because it needs nothing from the instance; the user id is left to the callers that
  // want it.
  static plat::Value listParams(const char* type, const std::string& bizType, std::uint64_t maxID,
                                std::uint64_t size);

  // Used by every request of this service, and expected to be non-null.
  std::shared_ptr<CmtIrtInterActionDao> interActionDao_;
};
