#pragma once
// The shapes the contact facades' answers are declared with. The request layer checks an
// answer against its call's shape before a facade reads it, so an answer of another kind (no
// body, null, a list for a record, a member of another type) fails the call and changes no list.
//
//   dao->getAsynchronous(params, ims_answer::record<IMSGroup>("IMSGroup"), onGroup, onError);

#include <algorithm>
#include <cstdint>

#include "net/ModelJSONAdapter.h"
#include "platform/base/ExactNumber.h"
#include "platform/base/Value.h"

namespace ims_answer {

// One record that M::fromJSON reads; `Accepts` may ask more of it (an id the record must carry).
template <class M, bool (*Accepts)(const M&) = nullptr>
const ModelClassPtr& record(const char* name) {
  static const ModelClassPtr declared =
      ModelClass::shape(name, AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        const auto model = M::fromJSON(json);
        if constexpr (Accepts != nullptr)
          return model && Accepts(*model);
        else
          return model.has_value();
      });
  return declared;
}

// An object whose "items" is a list of records that M::fromJSON reads (other members as they
// come).
template <class M>
const ModelClassPtr& page(const char* name) {
  static const ModelClassPtr declared =
      ModelClass::shape(name, AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        const plat::Value& items = json["items"];
        return items.isArray() && std::ranges::all_of(items.arrayItems(), [](const plat::Value& item) {
                 return item.isDictionary() && M::fromJSON(item).has_value();
               });
      });
  return declared;
}

// An object whose "items" is a list, its elements read where they are used.
inline const ModelClassPtr& items() {
  static const ModelClassPtr declared =
      ModelClass::shape("items", AnswerRoot::Object,
                        [](const plat::Value& json, plat::Error*) { return json["items"].isArray(); });
  return declared;
}

// A page of records: "items" a list of objects (read where they are used) and "total", when it
// is there, a whole number within 64 bits.
inline const ModelClassPtr& rows() {
  static const ModelClassPtr declared =
      ModelClass::shape("rows", AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        const plat::Value& items = json["items"];
        return items.isArray() &&
               std::ranges::all_of(items.arrayItems(),
                                   [](const plat::Value& item) { return item.isDictionary(); }) &&
               (!json.contains("total") || plat::exactly<std::uint64_t>(json["total"]).has_value());
      });
  return declared;
}

// An object whose members the facade reads itself, each checked where it is read.
inline const ModelClassPtr& object() {
  static const ModelClassPtr declared = ModelClass::shape("object", AnswerRoot::Object);
  return declared;
}

// A write whose answer no caller reads: no body is done, a body that is there is an object.
inline const ModelClassPtr& done() {
  return ModelClass::notRead();
}

}  // namespace ims_answer
