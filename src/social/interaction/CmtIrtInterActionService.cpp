/*
 * Turns each praise, favour or mention call into a parameter dictionary or a completed body and
 * passes it to the access object with the organisation ids and callbacks. Creating goes through
 * create, withdrawing through withdraw, and three of the four cursor lists differ from the fourth
 * in adding the current user's id. The cursor lists start from listParams and add their own keys
 * before the request; the recent-mention list builds its dictionary itself. Callbacks are moved
 * along the chain, so each function gives them up with its last call.
 */
#include "social/interaction/CmtIrtInterActionService.h"

namespace {
// The cast fixes the argument type: where uint64_t is unsigned long, the same unsigned long long
// constructor is still chosen.
plat::Value u64(std::uint64_t value) {
  return plat::Value(static_cast<unsigned long long>(value));
}
}  // namespace

// Shared by praiseObject and favorObject, which differ in the type they demand. It checks first
// and changes the body afterwards, so a refused body is left as it was.
void CmtIrtInterActionService::create(const char* type, CmtIrtPostInterAction& body, std::uint64_t orgId,
                                      std::uint64_t vOrgId, cmtirt::Success<CmtIrtInterAction> success,
                                      cmtirt::Failure failure) {
  // A body of another type would record the wrong interaction; the caller still hears back.
  if (body.interactionType.value_or("") != type) {
    // An unset type counts as an empty text and ends up here too. A "FAVOR" body given to
    // praiseObject, for example, gets an argument error naming "irt_type" and makes no request.
    CmtIrtBaseDao::failLater(failure, CmtIrtBaseDao::argumentError("irt_type"));
    return;
  }
  // The test is for presence, not content: an empty text that the caller has set is kept. As the
  // body belongs to the caller, the filled values remain in it for a second call.
  if (!body.clientType) body.clientType = "iOS";
  if (!body.scopeType) body.scopeType = "0";
  if (!body.scopeId) body.scopeId = "0";
  // Must follow the defaults, since the access object gets this same body and would otherwise see
  // the unset members.
  interActionDao_->createInterAction(body, orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtInterActionService::praiseObject(CmtIrtPostInterAction& praise, std::uint64_t orgId,
                                            std::uint64_t vOrgId, cmtirt::Success<CmtIrtInterAction> success,
                                            cmtirt::Failure failure) {
  create(kCmtIrtPraise, praise, orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtInterActionService::favorObject(CmtIrtPostInterAction& favor, std::uint64_t orgId,
                                           std::uint64_t vOrgId, cmtirt::Success<CmtIrtInterAction> success,
                                           cmtirt::Failure failure) {
  create(kCmtIrtFavor, favor, orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtInterActionService::withdraw(const char* type, const std::string& bizType,
                                        const std::string& objectType, const std::string& objectID,
                                        std::uint64_t orgId, std::uint64_t vOrgId,
                                        cmtirt::Success<CmtIrtInterAction> success, cmtirt::Failure failure) {
  // These four keys identify what to delete. The values are passed as given, without a check on
  // empty texts.
  interActionDao_->deleteInterAction(
      plat::Value::dictionary(
          {{"irt_type", type}, {"biz_type", bizType}, {"object_type", objectType}, {"object_id", objectID}}),
      orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtInterActionService::cancelPraiseObject(const std::string& bizType, const std::string& objectType,
                                                  const std::string& objectID, std::uint64_t orgId,
                                                  std::uint64_t vOrgId,
                                                  cmtirt::Success<CmtIrtInterAction> success,
                                                  cmtirt::Failure failure) {
  withdraw(kCmtIrtPraise, bizType, objectType, objectID, orgId, vOrgId, std::move(success),
           std::move(failure));
}

void CmtIrtInterActionService::cancelFavorObject(const std::string& bizType, const std::string& objectType,
                                                 const std::string& objectID, std::uint64_t orgId,
                                                 std::uint64_t vOrgId,
                                                 cmtirt::Success<CmtIrtInterAction> success,
                                                 cmtirt::Failure failure) {
  withdraw(kCmtIrtFavor, bizType, objectType, objectID, orgId, vOrgId, std::move(success),
           std::move(failure));
}

// Builds the part common to the four cursor lists. The dictionary is returned by value, so each
// caller can add keys without touching another call's parameters.
plat::Value CmtIrtInterActionService::listParams(const char* type, const std::string& bizType,
                                                 std::uint64_t maxID, std::uint64_t size) {
  // "$count" is the text "true", not a boolean. A size of 0 becomes 20, while any other size is
  // passed on without an upper limit.
  plat::Value params = plat::Value::dictionary({{"irt_type", type},
                                                {"biz_type", bizType},
                                                {"$limit", u64(size ? size : kDefaultPageSize)},
                                                {"$count", "true"}});
  // The first page is asked for by leaving the key out, not by sending 0. With maxID 0 and size 0
  // the result has "$limit" 20 and no "max_irt_id"; with 500 and 50 it has both, as 50 and 500.
  if (maxID) params.set("max_irt_id", u64(maxID));
  return params;
}

void CmtIrtInterActionService::getObjectPraiseList(const std::string& bizType, const std::string& objectType,
                                                   const std::string& objectID, std::uint64_t maxid,
                                                   std::uint64_t size, std::uint64_t orgId,
                                                   std::uint64_t vOrgId, cmtirt::Success<List> success,
                                                   cmtirt::Failure failure) {
  plat::Value params = listParams(kCmtIrtPraise, bizType, maxid, size);
  // The object is named inside the parameters here, and no "uid" is added, so the query is not
  // tied to the current user.
  params.set("object_type", objectType);
  params.set("object_id", objectID);
  // This is the one list that sends a "$select".
  params.set("$select", kPraiserSelection);
  interActionDao_->getObjectInterActionList(params, orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtInterActionService::getUserFavorObjectList(const std::string& bizType,
                                                      const std::vector<std::string>& objectTypes,
                                                      std::uint64_t maxID, std::uint64_t size,
                                                      std::uint64_t orgId, std::uint64_t vOrgId,
                                                      cmtirt::Success<List> success,
                                                      cmtirt::Failure failure) {
  plat::Value params = listParams(kCmtIrtFavor, bizType, maxID, size);
  // The user is looked up at the time of the call, so a list asked for after a change of account
  // uses the new id.
  params.set("uid", u64(cmtirt::currentUid()));
  // The object types travel as a separate argument beside the dictionary, unlike the single object
  // type of getObjectPraiseList.
  interActionDao_->getFromUserInterActionList(objectTypes, params, orgId, vOrgId, std::move(success),
                                              std::move(failure));
}

void CmtIrtInterActionService::getPraiseMeObjectList(const std::string& bizType,
                                                     const std::vector<std::string>& objectTypes,
                                                     std::uint64_t maxID, std::uint64_t size,
                                                     std::uint64_t orgId, std::uint64_t vOrgId,
                                                     cmtirt::Success<List> success, cmtirt::Failure failure) {
  plat::Value params = listParams(kCmtIrtPraise, bizType, maxID, size);
  params.set("uid", u64(cmtirt::currentUid()));
  // The "uid" key is the same as in the favour list; the direction lies in the method chosen. The
  // favour list asks for interactions from the user, this one for interactions to the user.
  interActionDao_->getToUserInterActionList(objectTypes, params, orgId, vOrgId, std::move(success),
                                            std::move(failure));
}

void CmtIrtInterActionService::getAtMeObjectList(const std::string& bizType,
                                                 const std::vector<std::string>& objectTypes,
                                                 std::uint64_t maxID, std::uint64_t size, std::uint64_t orgId,
                                                 std::uint64_t vOrgId, cmtirt::Success<List> success,
                                                 cmtirt::Failure failure) {
  // The type constant is the one difference from getPraiseMeObjectList, so a change to the one
  // usually belongs in the other as well.
  plat::Value params = listParams(kCmtIrtAt, bizType, maxID, size);
  params.set("uid", u64(cmtirt::currentUid()));
  interActionDao_->getToUserInterActionList(objectTypes, params, orgId, vOrgId, std::move(success),
                                            std::move(failure));
}

void CmtIrtInterActionService::getRecentAtUserList(const std::string& bizType, const std::string& objectType,
                                                   std::uint64_t page, std::uint64_t size,
                                                   std::uint64_t orgId, std::uint64_t vOrgId,
                                                   cmtirt::Success<CmtIrtUidList> success,
                                                   cmtirt::Failure failure) {
  (void)objectType;
  (void)page;
  // listParams does not fit here: the size goes under "size" instead of "$limit", a 0 is not
  // replaced by 20, and there is no cursor.
  const plat::Value params = plat::Value::dictionary({{"irt_type", kCmtIrtAt},
                                                      {"biz_type", bizType},
                                                      {"uid", u64(cmtirt::currentUid())},
                                                      {"size", u64(size)},
                                                      {"$count", "true"}});
  // The answer is a list of user ids rather than a page of interactions, hence the different
  // success type.
  interActionDao_->getFromUserAtList(params, orgId, vOrgId, std::move(success), std::move(failure));
}
