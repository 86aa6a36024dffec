/*
 * Ties the members of three interaction records to their JSON keys and value kinds. Each fields()
 * builds one table and hands out the same table afterwards, which generic code such as
 * cmtirt_json::read walks to fill or write a record. The tables nest: a page reads its items
 * through the interaction table, which in turn uses the comment and geography tables. The post
 * body is flat, with text and number members alone.
 */
#include "social/interaction/CmtIrtInterActionModels.h"

#include "social/interaction/CmtIrtJSON.h"

using cmtirt_json::number;
using cmtirt_json::text;
using zxu_field::Model;

// The function-local static is built on the first call, once even when several threads arrive
// together. The reference stays valid from then on, so callers may keep it.
const ZXUFieldTable<CmtIrtPostInterAction>& CmtIrtPostInterAction::fields() {
  using M = CmtIrtPostInterAction;
  // The key strings are the wire format and often differ from the member names, for instance
  // businessType travels as "biz_type". A member can be renamed freely, but a changed key changes
  // what is sent.
  static const auto table = ZXUFieldTable<M>("CmtIrtPostInterAction")
                                .field("irt_type", &M::interactionType, text())
                                .field("biz_type", &M::businessType, text())
                                .field("object_type", &M::objectType, text())
                                .field("object_id", &M::objectID, text())
                                .field("object_uid", &M::objectUID, number())
                                .field("parent_object_type", &M::parentObjectType, text())
                                .field("parent_object_id", &M::parentObjectID, text())
                                .field("parent_object_uid", &M::parentObjectUID, number())
                                .field("forum_category", &M::forumCategory, text())
                                .field("client_type", &M::clientType, text())
                                .field("addition", &M::addition, text())
                                .field("scope_type", &M::scopeType, text())
                                .field("scope_id", &M::scopeId, text());
  return table;
}

const ZXUFieldTable<CmtIrtInterAction>& CmtIrtInterAction::fields() {
  using M = CmtIrtInterAction;
  // Two ids sit side by side: "id" is a text and "irt_id" a number. "object_uid" fills
  // objectUserID here, while the post body calls the same key objectUID.
  static const auto table = ZXUFieldTable<M>("CmtIrtInterAction")
                                .field("id", &M::uuid, text())
                                .field("irt_id", &M::interactionID, number())
                                .field("uid", &M::userID, number())
                                .field("biz_type", &M::businessType, text())
                                .field("object_type", &M::objectType, text())
                                .field("object_id", &M::objectID, text())
                                .field("object_uid", &M::objectUserID, number())
                                .field("parent_object_type", &M::parentObjectType, text())
                                .field("parent_object_id", &M::parentObjectID, text())
                                .field("parent_object_uid", &M::parentObjectUID, number())
                                .field("at_uid", &M::atUserID, number())
                                .field("forum_category", &M::forumCategory, text())
                                .field("irt_type", &M::interactionType, text())
                                .field("op_time", &M::operationTime, text())
                                .field("geo", &M::geography, Model<CmtIrtGeography>{})
                                .field("client_type", &M::clientType, text())
                                .field("addition", &M::addition, text())
                                .field("comment", &M::comment, Model<CmtIrtComment>{})
                                .field("scope_type", &M::scopeType, text())
                                .field("scope_id", &M::scopeId, text());
  return table;
}

const ZXUFieldTable<CmtIrtInterActionList>& CmtIrtInterActionList::fields() {
  using M = CmtIrtInterActionList;
  // The single counter is a nested record that may stay unset. The items go into a vector, one
  // record for each array element.
  static const auto table =
      ZXUFieldTable<M>("CmtIrtInterActionList")
          .field("object_counter", &M::objectCounter, Model<CmtIrtObjectCounter>{})
          .field("count", &M::count, number())
          .field("items", &M::interactionList, zxu_field::ModelList<CmtIrtInterAction>{});
  return table;
}
