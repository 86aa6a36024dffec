/*
 * Gives each heat model a table that ties the service's JSON keys to its members. A table is a
 * function-local static, built on the first call to fields() and returned by reference from then
 * on, so later calls cost no rebuilding and initialisation is thread-safe.
 */
#include "social/interaction/CmtIrtHotModels.h"

#include "social/interaction/CmtIrtJSON.h"

using cmtirt_json::number;
using cmtirt_json::text;

const ZXUFieldTable<CmtIrtHot>& CmtIrtHot::fields() {
  using M = CmtIrtHot;
  // The id travels under the key "value": an entry with score 3.5 and value "42" becomes score 3.5
  // and objectID "42".
  static const auto table =
      ZXUFieldTable<M>("CmtIrtHot").field("score", &M::score).field("value", &M::objectID, text());
  return table;
}

const ZXUFieldTable<CmtIrtHotList>& CmtIrtHotList::fields() {
  using M = CmtIrtHotList;
  // Two keys differ from their members: "finished" fills isFinished, and "items" fills hotList
  // with one CmtIrtHot per entry.
  static const auto table = ZXUFieldTable<M>("CmtIrtHotList")
                                .field("count", &M::count, number())
                                .field("finished", &M::isFinished)
                                .field("items", &M::hotList, zxu_field::ModelList<CmtIrtHot>{});
  return table;
}

const ZXUFieldTable<CmtIrtFilterObject>& CmtIrtFilterObject::fields() {
  using M = CmtIrtFilterObject;
  // Same keys as CmtIrtHot, but the table is typed by its model and cannot be shared.
  static const auto table =
      ZXUFieldTable<M>("CmtIrtFilterObject").field("score", &M::score).field("value", &M::objectID, text());
  return table;
}

const ZXUFieldTable<CmtIrtFilterWeight>& CmtIrtFilterWeight::fields() {
  using M = CmtIrtFilterWeight;
  // The keys are upper case, and OPT1 to OPT5 map to option1 to option5.
  static const auto table = ZXUFieldTable<M>("CmtIrtFilterWeight")
                                .field("THREAD", &M::thread)
                                .field("COMMENT", &M::comment)
                                .field("PRAISE", &M::praise)
                                .field("FAVOR", &M::favor)
                                .field("OPT1", &M::option1)
                                .field("OPT2", &M::option2)
                                .field("OPT3", &M::option3)
                                .field("OPT4", &M::option4)
                                .field("OPT5", &M::option5)
                                .field("THREAD_COMMENT", &M::threadComment)
                                .field("THREAD_FAVOR", &M::threadFavor)
                                .field("THREAD_PRAISE", &M::threadPraise);
  return table;
}
