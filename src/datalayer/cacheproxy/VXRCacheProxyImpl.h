#pragma once
// The cache proxy for the system's servers. Answers are JSON:
// - a list is an object whose array-valued members hold the rows (all of them, concatenated in
//   member-name order), or an array of rows; of an object answer every element becomes a row
//   whose member names have each "." replaced by "__" (an element that is no object becomes an
//   empty row); an array answer's rows are taken as they are;
// - other members of a list answer: "global" (stored with the page), "update_time" (the tick),
//   "delete_items" (keys of rows to delete, increment mode), "Msg" (the message of a 406);
// - a detail is the whole body, stored as text; its key is the member named by the key field.

#include "datalayer/cacheproxy/VXRCacheProxy.h"

class VXRCacheProxyImpl : public VXRCacheProxy {
 public:
  std::string className() const override { return "VXRCacheProxyImpl"; }

  // The "Content-Description" header as {"tick", "inform_tick"} (0 for a missing member); an
  // empty dictionary when it is missing or no JSON object.
  plat::Value getHeader() override;
  plat::Value getListDataFromResponse() override;
  plat::Value getListGlobalFromResponse() override;
  std::int64_t getDetailKeyFromResponse() override;
  std::optional<std::string> getDetailFromResponse() override;
  std::string getDeletedFromResponse() override;
  std::string getErrorMsgFromResponse() override;
  // "update_time", 0 when absent.
  std::int64_t getResponseTick() override;

  // Elements to rows: objects copied with "." in member names turned into "__", anything else an
  // empty row.
  static plat::Value::Array filterJosnKeysFromDotToDoubleLine(const plat::Value::Array& elements);
};
