#pragma once
// The comment requests, one per operation; arguments are the placeholders of each template.

#include <map>
#include <string>
#include <vector>

#include "social/interaction/CmtIrtBaseDao.h"
#include "social/interaction/CmtIrtBaseService.h"
#include "social/interaction/CmtIrtCommentModels.h"

class CmtIrtCommentDao : public CmtIrtBaseDao {
 public:
  // Object id -> its comment list.
  using CommentListDictionary = std::map<std::string, CmtIrtCommentList>;

  std::string className() const override { return "CmtIrtCommentDao"; }

  void createComment(const CmtIrtPostComment& comment, std::uint64_t orgId, std::uint64_t vOrgId,
                     cmtirt::Success<CmtIrtComment> success, cmtirt::Failure failure) const;
  // {"id"}
  void deleteComment(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                     cmtirt::Success<CmtIrtComment> success, cmtirt::Failure failure) const;
  // {"biz_type", "object_id", "max_cmt_id", "$limit", "$count"}
  void getObjectCommentList(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                            cmtirt::Success<CmtIrtCommentList> success, cmtirt::Failure failure) const;
  // {"biz_type", "uid", "max_cmt_id", "$limit", "$count"}
  void getToUserCommentList(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                            cmtirt::Success<CmtIrtCommentList> success, cmtirt::Failure failure) const;
  // The comments a user wrote: {"biz_type", "uid", "min_cmt_id", "max_cmt_id", "$limit", "$count"}
  void getFromUserCommentList(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                              cmtirt::Success<CmtIrtCommentList> success, cmtirt::Failure failure) const;
  // The report body {"biz_type", "cmt_id", "type", "desc"}.
  void reportsObject(const plat::Value& body, std::uint64_t orgId, std::uint64_t vOrgId,
                     cmtirt::Success<CmtIrtCommentReportInfo> success, cmtirt::Failure failure) const;
  // Posts {"object_ids"}; {"biz_type", "$limit", "$count"}. Entries that do not map are left out.
  void getObjectCommentList(const std::vector<std::string>& objectIDs, const plat::Value& params,
                            std::uint64_t orgId, std::uint64_t vOrgId,
                            cmtirt::Success<CommentListDictionary> success, cmtirt::Failure failure) const;
  // {"biz_type"}
  void getQuickCommentList(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                           cmtirt::Success<CmtIrtQuickCommentList> success, cmtirt::Failure failure) const;
};
