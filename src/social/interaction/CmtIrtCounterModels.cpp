/*
 * Maps the JSON keys of the counter answers to the members of the counter records. Each fields()
 * function builds its table on the first call and returns the same table afterwards.
 * CmtIrtCounterDao passes the object table to the JSON reader, and the object list table reads its
 * items as CmtIrtObjectCounter records. The key strings are the contract with the service, while
 * the member names can differ from them.
 */
#include "social/interaction/CmtIrtCounterModels.h"

#include "social/interaction/CmtIrtJSON.h"

using cmtirt_json::number;
using cmtirt_json::text;

const ZXUFieldTable<CmtIrtObjectCounter>& CmtIrtObjectCounter::fields() {
  using M = CmtIrtObjectCounter;
  // A function-local static is initialised once, even when several threads call at the same time,
  // and the returned reference stays valid until program exit. As an example,
  // {"id":"a1","comment":3,"is_favored":true} gives objectUuid "a1", commentNum 3 and isFavorited
  // true.
  static const auto table = ZXUFieldTable<M>("CmtIrtObjectCounter")
                                .field("id", &M::objectUuid, text())
                                .field("comment", &M::commentNum, number())
                                .field("praise", &M::praiseNum, number())
                                .field("favor", &M::favorNum, number())
                                .field("is_praised", &M::isPraised)
                                .field("is_favored", &M::isFavorited);
  return table;
}

const ZXUFieldTable<CmtIrtObjectCounterList>& CmtIrtObjectCounterList::fields() {
  using M = CmtIrtObjectCounterList;
  // The count comes from its own key and is not computed from items, so code that walks the list
  // should use the vector's size.
  static const auto table =
      ZXUFieldTable<M>("CmtIrtObjectCounterList")
          .field("count", &M::count, number())
          .field("items", &M::objectCounterList, zxu_field::ModelList<CmtIrtObjectCounter>{});
  return table;
}

const ZXUFieldTable<CmtIrtUserCounter>& CmtIrtUserCounter::fields() {
  using M = CmtIrtUserCounter;
  static const auto table = ZXUFieldTable<M>("CmtIrtUserCounter")
                                .field("uid", &M::userID, number())
                                .field("at", &M::atNum, number())
                                .field("praise", &M::praiseNum, number())
                                .field("favor", &M::favorNum, number())
                                .field("comment", &M::commentNum, number());
  return table;
}

const ZXUFieldTable<CmtIrtUnreadCounter>& CmtIrtUnreadCounter::fields() {
  using M = CmtIrtUnreadCounter;
  // The key "at_thread" is stored in atThreatNum. Only the key has to match the JSON, so take care
  // to keep it when touching the member.
  static const auto table = ZXUFieldTable<M>("CmtIrtUnreadCounter")
                                .field("uid", &M::userID, number())
                                .field("at_object", &M::atObjectNum, number())
                                .field("at_comment", &M::atCommentNum, number())
                                .field("at_thread", &M::atThreatNum, number())
                                .field("comment", &M::commentNum, number())
                                .field("praise", &M::praiseNum, number());
  return table;
}

const ZXUFieldTable<CmtIrtUidList>& CmtIrtUidList::fields() {
  using M = CmtIrtUidList;
  // The items are bare numbers and not objects, hence listOf(number()) where the object list uses
  // ModelList. For example, {"count":2,"items":[7,9]} gives count 2 and atList {7, 9}.
  static const auto table = ZXUFieldTable<M>("CmtIrtUidList")
                                .field("count", &M::count, number())
                                .field("items", &M::atList, zxu_field::listOf(number()));
  return table;
}
