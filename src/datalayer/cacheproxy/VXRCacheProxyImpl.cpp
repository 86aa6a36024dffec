/*
 * Picks the rows, ticks, keys and messages the cache proxy needs out of the HTTP client's current
 * response. Each getter goes back to the response by itself and stores nothing, so the getters do
 * not depend on being called in a certain order.
 */
#include "datalayer/cacheproxy/VXRCacheProxyImpl.h"

#include "datalayer/http/VXRHttpWrapper.h"
#include "foundation/ZXULog.h"

plat::Value VXRCacheProxyImpl::getHeader() {
  plat::Value header = plat::Value::dictionary();
  // No client, an empty header and text that is no JSON object all end in the empty dictionary. A
  // caller can thus tell them from an object without ticks, which gives both members as 0.
  const auto text = httpClient() ? httpClient()->getResponseHeader("Content-Description") : std::nullopt;
  if (!text || text->empty()) return header;
  ZXU_LOG_VERBOSE("header:{}", *text);
  const plat::Value json = plat::Value::fromJSON(*text);
  if (!json.isDictionary()) return header;
  header.set("tick", json["tick"].integerValue());
  header.set("inform_tick", json["inform_tick"].integerValue());
  return header;
}

plat::Value::Array VXRCacheProxyImpl::filterJosnKeysFromDotToDoubleLine(const plat::Value::Array& elements) {
  plat::Value::Array rows;
  rows.reserve(elements.size());
  for (const auto& element : elements) {
    plat::Value row = plat::Value::dictionary();
    for (const auto& [name, value] : element.dictionaryItems()) {
      std::string renamed;
      // "a.b.c" becomes "a__b__c". Members "a.b" and "a__b" of one element meet under the same
      // name, so the row holds just one of them.
      for (const char c : name)
        renamed += c == '.' ? std::string("__") : std::string(1, c);
      row.set(renamed, value);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

plat::Value VXRCacheProxyImpl::getListDataFromResponse() {
  const plat::Value json = responseJSON();
  if (json.isArray()) return json;
  if (!json.isDictionary()) return {};
  plat::Value::Array elements;
  for (const auto& [name, member] : json.dictionaryItems()) {
    // With {"a":[r1,r2],"global":{},"b":[r3]} the rows are r1, r2, r3. Any array member counts as
    // rows whatever its name, so a side value such as "global" must not be an array.
    if (member.isArray())
      elements.insert(elements.end(), member.arrayItems().begin(), member.arrayItems().end());
  }
  return plat::Value(filterJosnKeysFromDotToDoubleLine(elements));
}

plat::Value VXRCacheProxyImpl::getListGlobalFromResponse() {
  return responseJSON()["global"];
}

std::int64_t VXRCacheProxyImpl::getDetailKeyFromResponse() {
  if (keyField().empty()) return 0;
  return responseJSON()[keyField()].integerValue();
}

std::optional<std::string> VXRCacheProxyImpl::getDetailFromResponse() {
  // The body is not parsed here, so a detail need not be JSON.
  return httpClient() ? httpClient()->getResponseString() : std::nullopt;
}

std::string VXRCacheProxyImpl::getDeletedFromResponse() {
  return responseJSON()["delete_items"].stringValue();
}

std::string VXRCacheProxyImpl::getErrorMsgFromResponse() {
  return responseJSON()["Msg"].stringValue();
}

std::int64_t VXRCacheProxyImpl::getResponseTick() {
  return responseJSON()["update_time"].integerValue();
}
