/*
 * Ties each comment record to its JSON form through one table per type, where a row pairs a wire
 * key with a member and a converter: text() for optional strings, number() for integers, Model for
 * an optional nested record and ModelList for a vector of records. The same kind of table serves
 * to read answers and to write the body of a new comment. Each table is a function-local static,
 * built on the first call and returned by reference from then on.
 */
#include "social/interaction/CmtIrtCommentModels.h"

#include "social/interaction/CmtIrtJSON.h"

using cmtirt_json::number;
using cmtirt_json::text;
using zxu_field::Model;
using zxu_field::ModelList;

// The key "longtitude" has to stay as it is: with the spelling corrected, the value would no
// longer be found in answers and would go out under a different key. Both coordinates are kept as
// text, so no conversion to floating point can change their digits. The table is used in both
// directions, for comments received and for comments posted.
const ZXUFieldTable<CmtIrtGeography>& CmtIrtGeography::fields() {
  using M = CmtIrtGeography;
  static const auto table = ZXUFieldTable<M>("CmtIrtGeography")
                                .field("longtitude", &M::longtitude, text())
                                .field("latitude", &M::latitude, text())
                                .field("city", &M::city, text())
                                .field("address", &M::address, text());
  return table;
}

// "id" and "cmt_id" are two identities of one comment: the first is text and is what a delete
// request takes, the second is a number and is what max_cmt_id pages by. Member names do not
// follow the keys strictly, nor match those of CmtIrtPostComment: "biz_type" is businessType here
// and bizType there, "object_uid" is objectUserID here and objectUID there. Look up the row before
// using a member.
const ZXUFieldTable<CmtIrtComment>& CmtIrtComment::fields() {
  using M = CmtIrtComment;
  // A renamed member only needs its pointer changed in the row; a renamed key changes what is
  // exchanged with the service.
  static const auto table = ZXUFieldTable<M>("CmtIrtComment")
                                .field("id", &M::uuid, text())
                                .field("cmt_id", &M::commentID, number())
                                .field("uid", &M::userID, number())
                                .field("op_time", &M::operationTime, text())
                                .field("content", &M::commentContent, text())
                                .field("biz_type", &M::businessType, text())
                                .field("object_type", &M::objectType, text())
                                .field("object_id", &M::objectID, text())
                                .field("object_uid", &M::objectUserID, number())
                                .field("parent_object_type", &M::parentObjectType, text())
                                .field("parent_object_id", &M::parentObjectId, text())
                                .field("parent_object_uid", &M::parentObjectUID, number())
                                .field("forum_category", &M::forumCategory, text())
                                .field("forum_id", &M::forumID, text())
                                .field("client_type", &M::clientType, text())
                                .field("geo", &M::geography, Model<CmtIrtGeography>{})
                                .field("addition", &M::addition, text())
                                .field("scope_type", &M::scopeType, text())
                                .field("scope_id", &M::scopeId, text())
                                .field("status", &M::status, number());
  return table;
}

// These are the rows of CmtIrtComment without "id", "cmt_id", "uid", "op_time" and "status", 15
// against 20. A new property that is both posted and read back needs a row in each of the two
// tables, with the same key.
const ZXUFieldTable<CmtIrtPostComment>& CmtIrtPostComment::fields() {
  using M = CmtIrtPostComment;
  static const auto table = ZXUFieldTable<M>("CmtIrtPostComment")
                                .field("biz_type", &M::bizType, text())
                                .field("object_type", &M::objectType, text())
                                .field("object_id", &M::objectId, text())
                                .field("object_uid", &M::objectUID, number())
                                .field("parent_object_type", &M::parentObjectType, text())
                                .field("parent_object_id", &M::parentObjectId, text())
                                .field("parent_object_uid", &M::parentObjectUID, number())
                                .field("forum_id", &M::forumID, text())
                                .field("forum_category", &M::forumCategory, text())
                                .field("content", &M::commentContent, text())
                                .field("client_type", &M::clientType, text())
                                .field("geo", &M::geography, Model<CmtIrtGeography>{})
                                .field("addition", &M::addition, text())
                                .field("scope_type", &M::scopeType, text())
                                .field("scope_id", &M::scopeId, text());
  return table;
}

const ZXUFieldTable<CmtIrtCommentList>& CmtIrtCommentList::fields() {
  using M = CmtIrtCommentList;
  // The count is read from the answer, not derived from the items, so the two can differ. Use
  // commentList.size() for the number of comments actually held.
  static const auto table = ZXUFieldTable<M>("CmtIrtCommentList")
                                .field("count", &M::count, number())
                                .field("items", &M::commentList, ModelList<CmtIrtComment>{});
  return table;
}

// "id" is a number here, whereas in CmtIrtComment the same key is text; a row copied from one
// table to the other would not fit the member.
const ZXUFieldTable<CmtIrtQuickComment>& CmtIrtQuickComment::fields() {
  using M = CmtIrtQuickComment;
  static const auto table = ZXUFieldTable<M>("CmtIrtQuickComment")
                                .field("id", &M::quickCommetnID, number())
                                .field("biz_type", &M::businessType, text())
                                .field("content", &M::content, text())
                                .field("add_time", &M::addTime, text());
  return table;
}

const ZXUFieldTable<CmtIrtQuickCommentList>& CmtIrtQuickCommentList::fields() {
  using M = CmtIrtQuickCommentList;
  // Has the same two keys as CmtIrtCommentList, "count" and "items", but with a different element
  // type, so the model named in the request decides how the items are read.
  static const auto table = ZXUFieldTable<M>("CmtIrtQuickCommentList")
                                .field("count", &M::count, number())
                                .field("items", &M::quickCommentList, ModelList<CmtIrtQuickComment>{});
  return table;
}

const ZXUFieldTable<CmtIrtCommentReportInfo>& CmtIrtCommentReportInfo::fields() {
  using M = CmtIrtCommentReportInfo;
  // "cmt_info" is read through the table of CmtIrtComment, so a row added there takes effect in
  // reports too. The commentInfo member is optional and has to be tested before use. "id" is
  // numeric here, unlike the text id of the nested comment.
  static const auto table = ZXUFieldTable<M>("CmtIrtCommentReportInfo")
                                .field("id", &M::objectId, number())
                                .field("status", &M::status, number())
                                .field("biz_type", &M::bizType, text())
                                .field("cmt_info", &M::commentInfo, Model<CmtIrtComment>{})
                                .field("count", &M::count, number())
                                .field("uid", &M::uid, number())
                                .field("report_time", &M::reportTime, text())
                                .field("deal_time", &M::dealTime, text());
  return table;
}
