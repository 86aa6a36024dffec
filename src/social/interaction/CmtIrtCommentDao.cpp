/*
 * Turns comment operations into requests: each method pairs a URL template and an HTTP verb with
 * its parameters or body, then passes them on with the organisation ids and both blocks. Most
 * answers are mapped by the inherited request helper to the model named in angle brackets. The
 * batch list is the exception: its answer is a dictionary keyed by object id, so it goes through
 * send with a check of its own and maps the entries one at a time. The methods are const and keep
 * nothing between calls.
 */
#include "social/interaction/CmtIrtCommentDao.h"

#include <algorithm>
#include <exception>

namespace {
// A placeholder takes the parameter of the same name, and in $limit and $count the dollar sign is
// part of that name: a "$limit" parameter of 20 gives "$limit=20". A parameter stored under
// "limit" would not match.
constexpr const char* kObjectListTemplate =
    "comments/list/toobj/${biz_type}/${object_id}"
    "?min_cmt_id=${min_cmt_id}&max_cmt_id=${max_cmt_id}&$limit=${$limit}&$count=${$count}"
    "&sequence=${sequence}";
// The user is part of the path here, and this template differs from the next one only in "tome"
// against "byme". Neither has a sequence placeholder.
constexpr const char* kToUserListTemplate =
    "comments/list/tome/${biz_type}/${uid}"
    "?min_cmt_id=${min_cmt_id}&max_cmt_id=${max_cmt_id}&$limit=${$limit}&$count=${$count}";
constexpr const char* kFromUserListTemplate =
    "comments/list/byme/${biz_type}/${uid}"
    "?min_cmt_id=${min_cmt_id}&max_cmt_id=${max_cmt_id}&$limit=${$limit}&$count=${$count}";
// Holds neither object ids nor a cursor: the ids travel in the posted body, so the URL does not
// grow with their number.
constexpr const char* kBatchListTemplate =
    "comments/list/toobj/${biz_type}?$limit=${$limit}&$count=${$count}&sequence=${sequence}";

// The batch answer: an object of one comment list per object id; an entry that is no list is
// left out where it is read, the others kept. An answer with entries of which none is a list is
// of another shape: it would pass for objects without comments.
const AnswerDeclaration& listsByObject() {
  // Built on the first call and shared by later ones; the lambda captures nothing, so it can
  // outlive any dao.
  static const AnswerDeclaration declared = ModelClass::shape(
      "CmtIrtCommentList dictionary", AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        // Has to come before any_of, which is false for an empty range and would refuse an answer
        // that simply holds no lists.
        if (json.dictionaryItems().empty()) return true;
        // One readable entry is enough, and the search stops there. If "a" reads as a list and "b"
        // does not, the answer passes here and "b" is dropped later, when the entries are mapped.
        return std::ranges::any_of(json.dictionaryItems(), [](const auto& entry) {
          CmtIrtCommentList list{};
          try {
            return CmtIrtCommentList::fields().read(entry.second, list);
          } catch (const std::exception&) {
            // A throw while reading counts as "not a list", so the search moves on to the next
            // entry instead of ending the whole check.
            return false;
          }
        });
      });
  return declared;
}
}  // namespace

void CmtIrtCommentDao::createComment(const CmtIrtPostComment& comment, std::uint64_t orgId,
                                     std::uint64_t vOrgId, cmtirt::Success<CmtIrtComment> success,
                                     cmtirt::Failure failure) const {
  Request r{"互动SDK-发布评论接口", "comments/${id}", "POST"};
  // The record is written into the body before the request leaves, so the caller's comment need
  // not outlive this call, and defaults must be filled in before it.
  r.body = CmtIrtPostComment::fields().write(comment);
  request<CmtIrtComment>(std::move(r), orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtCommentDao::deleteComment(const plat::Value& params, std::uint64_t orgId, std::uint64_t vOrgId,
                                     cmtirt::Success<CmtIrtComment> success, cmtirt::Failure failure) const {
  request<CmtIrtComment>({"互动SDK-删除评论接口", "comments/${id}", "DELETE", params, {"id"}}, orgId, vOrgId,
                         std::move(success), std::move(failure));
}

void CmtIrtCommentDao::getObjectCommentList(const plat::Value& params, std::uint64_t orgId,
                                            std::uint64_t vOrgId, cmtirt::Success<CmtIrtCommentList> success,
                                            cmtirt::Failure failure) const {
  // The names in the last braces are the ones that stand in the template's path; the remaining
  // parameters belong to its query. The other template requests follow the same pattern.
  request<CmtIrtCommentList>(
      {"互动SDK-获取对象的评论列表接口", kObjectListTemplate, "GET", params, {"biz_type", "object_id"}},
      orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtCommentDao::getToUserCommentList(const plat::Value& params, std::uint64_t orgId,
                                            std::uint64_t vOrgId, cmtirt::Success<CmtIrtCommentList> success,
                                            cmtirt::Failure failure) const {
  request<CmtIrtCommentList>(
      {"互动SDK-发获取用户收到的评论列表接口", kToUserListTemplate, "GET", params, {"biz_type", "uid"}},
      orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtCommentDao::getFromUserCommentList(const plat::Value& params, std::uint64_t orgId,
                                              std::uint64_t vOrgId,
                                              cmtirt::Success<CmtIrtCommentList> success,
                                              cmtirt::Failure failure) const {
  request<CmtIrtCommentList>(
      {"互动SDK-获取用户发出的评论列表接口", kFromUserListTemplate, "GET", params, {"biz_type", "uid"}},
      orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtCommentDao::reportsObject(const plat::Value& body, std::uint64_t orgId, std::uint64_t vOrgId,
                                     cmtirt::Success<CmtIrtCommentReportInfo> success,
                                     cmtirt::Failure failure) const {
  Request r{"互动SDK-举报评论接口", "reports", "POST"};
  r.body = body;
  request<CmtIrtCommentReportInfo>(std::move(r), orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtCommentDao::getObjectCommentList(const std::vector<std::string>& objectIDs,
                                            const plat::Value& params, std::uint64_t orgId,
                                            std::uint64_t vOrgId,
                                            cmtirt::Success<CommentListDictionary> success,
                                            cmtirt::Failure failure) const {
  // Ids are posted in the caller's order, duplicates included; an empty vector posts an empty
  // array.
  plat::Value ids = plat::Value::array();
  for (const auto& id : objectIDs)
    ids.push_back(id);
  Request r{"互动SDK-批量获取对象的评论列表接口",          kBatchListTemplate, "POST", params, {"biz_type"},
            plat::Value::dictionary({{"object_ids", ids}})};
  // Keeps this dao alive until the answer arrives, since the block below calls modelOfClass on it.
  // It requires the dao to be owned by a shared_ptr; otherwise shared_from_this throws.
  auto self = std::static_pointer_cast<const CmtIrtCommentDao>(shared_from_this());
  send(
      std::move(r), listsByObject(), orgId, vOrgId,
      [self, success, failure](const plat::Value& json) {
        // An answer that is no dictionary ends in the failure block with a mapping error, and the
        // return keeps success from running as well. The same failure block is also given to send
        // for errors of the request itself.
        if (!json.isDictionary()) {
          const plat::Error error = cmtirt_json::mappingError("CmtIrtCommentList dictionary", json, {});
          logMappingError(error);
          if (failure) failure(error);
          return;
        }
        CommentListDictionary lists;
        // The result is a map ordered by object id, not by the order of the request. An id whose
        // entry is missing or does not map has no key in it, so callers should use find rather
        // than expect every requested id.
        for (const auto& [objectID, value] : json.dictionaryItems())
          if (auto list = self->modelOfClass<CmtIrtCommentList>(value))
            lists.emplace(objectID, std::move(*list));
        // Runs even when the map ended up empty; an empty block is skipped.
        if (success) success(lists);
      },
      failure);
}

void CmtIrtCommentDao::getQuickCommentList(const plat::Value& params, std::uint64_t orgId,
                                           std::uint64_t vOrgId,
                                           cmtirt::Success<CmtIrtQuickCommentList> success,
                                           cmtirt::Failure failure) const {
  request<CmtIrtQuickCommentList>(
      {"互动SDK-获取快捷评论列表接口", "comments/quick_comment/${biz_type}", "GET", params, {"biz_type"}},
      orgId, vOrgId, std::move(success), std::move(failure));
}
