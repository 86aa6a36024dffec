/*
 * Turns the typed arguments of the comment operations into the parameters and bodies that the
 * dao's templates expect, fills in defaults, and passes both blocks on untouched. Parameter keys
 * must match the placeholders of the dao's templates letter for letter. Nothing is checked or
 * answered here: results and errors reach the caller through the blocks given to the dao.
 */
#include "social/interaction/CmtIrtCommentService.h"

namespace {
// Replaces 0 by the default page size: 0 becomes 20, while 50 stays 50. There is no upper limit.
// The cast settles on one integer type, since size_t is a different type from one platform to
// another.
plat::Value size(std::size_t size) {
  return plat::Value(static_cast<unsigned long long>(size ? size : CmtIrtCommentService::kDefaultPageSize));
}
plat::Value u64(std::uint64_t value) {
  return plat::Value(static_cast<unsigned long long>(value));
}
}  // namespace

void CmtIrtCommentService::createComment(CmtIrtPostComment& comment, std::uint64_t orgId,
                                         std::uint64_t vOrgId, cmtirt::Success<CmtIrtComment> success,
                                         cmtirt::Failure failure) {
  // Only unset fields are filled; a text that is set but empty stays empty. A record with
  // scopeType "1" and no scopeId goes out as "1" and "0". The values stay in the caller's record
  // after the call, and they have to be set before the dao writes the body, where an unset text
  // would become null.
  if (!comment.clientType) comment.clientType = "iOS";
  if (!comment.scopeId) comment.scopeId = "0";
  if (!comment.scopeType) comment.scopeType = "0";
  commentDao_->createComment(comment, orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtCommentService::deleteComment(const std::string& commentID, std::uint64_t orgId,
                                         std::uint64_t vOrgId, cmtirt::Success<CmtIrtComment> success,
                                         cmtirt::Failure failure) {
  commentDao_->deleteComment(plat::Value::dictionary({{"id", commentID}}), orgId, vOrgId, std::move(success),
                             std::move(failure));
}

void CmtIrtCommentService::getCommentList(const std::string& bizType, const std::string& objectID,
                                          std::uint64_t maxid, std::size_t pageSize, std::uint64_t orgId,
                                          std::uint64_t vOrgId, cmtirt::Success<CmtIrtCommentList> success,
                                          cmtirt::Failure failure) {
  // The parameter is called pageSize because one called size would hide the helper, and
  // size(pageSize) would not compile. "$count" is given as the text "true", not as a boolean.
  plat::Value params = plat::Value::dictionary(
      {{"biz_type", bizType}, {"object_id", objectID}, {"$limit", size(pageSize)}, {"$count", "true"}});
  // A cursor of 0 adds no key at all instead of sending 0. With maxid 0 and pageSize 0 the
  // parameters are the two ids, "$limit" 20 and "$count"; with maxid 812 "max_cmt_id" 812 joins
  // them.
  if (maxid) params.set("max_cmt_id", u64(maxid));
  commentDao_->getObjectCommentList(params, orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtCommentService::getReplyMeCommentList(const std::string& bizType, std::uint64_t maxID,
                                                 std::size_t pageSize, std::uint64_t orgId,
                                                 std::uint64_t vOrgId,
                                                 cmtirt::Success<CmtIrtCommentList> success,
                                                 cmtirt::Failure failure) {
  // The uid is read now, so signing in as another user later does not change a request already
  // made. With nobody signed in, the parameter is 0.
  plat::Value params = plat::Value::dictionary({{"biz_type", bizType},
                                                {"uid", u64(cmtirt::currentUid())},
                                                {"$limit", size(pageSize)},
                                                {"$count", "true"}});
  if (maxID) params.set("max_cmt_id", u64(maxID));
  commentDao_->getToUserCommentList(params, orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtCommentService::reportsObject(const std::string& bizType, const std::string& objectID,
                                         std::uint32_t type, const std::string& desc, std::uint64_t orgId,
                                         std::uint64_t vOrgId,
                                         cmtirt::Success<CmtIrtCommentReportInfo> success,
                                         cmtirt::Failure failure) {
  // These values form the posted body, not URL parameters, because the "reports" path has no
  // placeholders.
  const plat::Value body =
      plat::Value::dictionary({{"biz_type", bizType}, {"cmt_id", objectID}, {"type", type}, {"desc", desc}});
  commentDao_->reportsObject(body, orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtCommentService::getObjectCommentList(const std::string& bizType,
                                                const std::vector<std::string>& objectIDs,
                                                std::size_t pageSize, std::uint64_t orgId,
                                                std::uint64_t vOrgId,
                                                cmtirt::Success<CommentListDictionary> success,
                                                cmtirt::Failure failure) {
  const plat::Value params =
      plat::Value::dictionary({{"biz_type", bizType}, {"$limit", size(pageSize)}, {"$count", "true"}});
  // The ids are passed apart from the parameters because they go into the body while the
  // parameters fill the URL. The vector as first argument selects the batch overload of the dao;
  // getCommentList calls the one that starts with the parameters.
  commentDao_->getObjectCommentList(objectIDs, params, orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtCommentService::getQuickCommentList(const std::string& bizType, std::size_t page,
                                               std::size_t pageSize, std::uint64_t orgId,
                                               std::uint64_t vOrgId,
                                               cmtirt::Success<CmtIrtQuickCommentList> success,
                                               cmtirt::Failure failure) {
  // Two calls that differ only in page or size lead to the same request, so a loop that raises the
  // page until the list is empty might never end. The size is passed as given here, without the
  // default for 0.
  const plat::Value params = plat::Value::dictionary(
      {{"biz_type", bizType}, {"$count", "true"}, {"page", u64(page)}, {"size", u64(pageSize)}});
  commentDao_->getQuickCommentList(params, orgId, vOrgId, std::move(success), std::move(failure));
}
