#pragma once
// The shapes the IM facades' answers are declared with. The request layer checks an answer
// against its call's shape before a facade reads it (ModelJSONAdapter::answerOfClass), so an
// answer of another kind (no body, null, a list for a record, a member of another type, a page
// without its list) fails the call and changes no list.
//
//   dao->getAsynchronous(params, ims_answer::record<IMSGroup>("IMSGroup"), onGroup, onError);
//
// A declaration is an AnswerDeclaration, which has no empty state: no REST verb takes anything
// else, so a call that declares nothing does not compile.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/IMSEntityGroupSync.h"
#include "net/ModelJSONAdapter.h"
#include "platform/base/ExactNumber.h"
#include "platform/base/Value.h"

namespace ims_answer {

// What a call's answer must be: the request layer's declaration, which has no empty state.
using Declaration = AnswerDeclaration;

// One record that M::fromJSON reads; `Accepts` may ask more of it (an id the record must carry).
template <class M, bool (*Accepts)(const M&) = nullptr>
const Declaration& record(const char* name) {
  static const Declaration declared(
      ModelClass::shape(name, AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        const auto model = M::fromJSON(json);
        if constexpr (Accepts != nullptr)
          return model && Accepts(*model);
        else
          return model.has_value();
      }));
  return declared;
}

// An object whose "items" is a list of records that M::fromJSON reads and whose "total", when
// it is there, is a whole number within 64 bits (other members as they come).
template <class M>
const Declaration& page(const char* name) {
  static const Declaration declared(
      ModelClass::shape(name, AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        const plat::Value& items = json["items"];
        return items.isArray() &&
               std::ranges::all_of(items.arrayItems(),
                                   [](const plat::Value& item) {
                                     return item.isDictionary() && M::fromJSON(item).has_value();
                                   }) &&
               (!json.contains("total") || plat::exactly<std::uint64_t>(json["total"]).has_value());
      }));
  return declared;
}

// An object whose "items" is a list, its elements read where they are used.
inline const Declaration& items() {
  static const Declaration declared(
      ModelClass::shape("items", AnswerRoot::Object,
                        [](const plat::Value& json, plat::Error*) { return json["items"].isArray(); }));
  return declared;
}

// A page of records: "items" a list of objects (read where they are used) and "total", when it
// is there, a whole number within 64 bits.
inline const Declaration& rows() {
  static const Declaration declared(
      ModelClass::shape("rows", AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        const plat::Value& items = json["items"];
        return items.isArray() &&
               std::ranges::all_of(items.arrayItems(),
                                   [](const plat::Value& item) { return item.isDictionary(); }) &&
               (!json.contains("total") || plat::exactly<std::uint64_t>(json["total"]).has_value());
      }));
  return declared;
}

// A page of changes since a revision: "items" a list of change records (each with a whole
// "action" and a 64-bit "rev"), "e" (the last page) a number when it is there.
inline const Declaration& changes() {
  static const Declaration declared(
      ModelClass::shape("changes", AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        return IMSEntityGroupSync<plat::Value>::syncModelsFromItems(json["items"]).has_value() &&
               (!json.contains("e") || json["e"].isNumber() || json["e"].isBool());
      }));
  return declared;
}

// The kinds a member of an object may be declared of.
enum class Kind {
  Count,        // a whole number from 0 within 64 bits
  Text,         // a text
  Flag,         // a boolean, a number or a text ("true", "1")
  TextOrCount,  // an id the server sends either way
  List,         // a list
  Object,       // an object
};
struct Member {
  const char* name;
  Kind kind;
  bool required = true;
};

// Whether a value is of a declared kind.
inline bool isOfKind(const plat::Value& value, Kind kind) {
  switch (kind) {
    case Kind::Count:
      return plat::exactly<std::uint64_t>(value).has_value();
    case Kind::Text:
      return value.isString();
    case Kind::Flag:
      return value.isBool() || value.isNumber() || value.isString();
    case Kind::TextOrCount:
      return value.isString() || isOfKind(value, Kind::Count);
    case Kind::List:
      return value.isArray();
    case Kind::Object:
      return value.isDictionary();
  }
  return false;
}

// Whether an object carries each declared member (a required one present, every one present of
// its kind; null counts as absent for an optional one).
inline bool hasMembers(const plat::Value& json, const std::vector<Member>& members) {
  return json.isDictionary() && std::ranges::all_of(members, [&](const Member& member) {
           if (!json.contains(member.name) || json[member.name].isNull()) return !member.required;
           return isOfKind(json[member.name], member.kind);
         });
}

// An object whose facade reads these members. Keep the result (it is the call's declaration):
//
//   static const auto declared = ims_answer::object("subscription", {{"subscribed", Kind::Flag}});
inline Declaration object(std::string name, std::vector<Member> members) {
  return Declaration(ModelClass::shape(std::move(name), AnswerRoot::Object,
                                       [members = std::move(members)](const plat::Value& json, plat::Error*) {
                                         return hasMembers(json, members);
                                       }));
}

// An object that one rule of the facade's own decides on.
inline Declaration shape(std::string name, ModelClass::Conforms conforms) {
  return Declaration(ModelClass::shape(std::move(name), AnswerRoot::Object, std::move(conforms)));
}

// The same declaration, with no body (a 204 too) taken as "none" (null) rather than failed.
inline Declaration orNoBody(const Declaration& declared) {
  return Declaration(ModelClass::orNoBody(declared));
}

// A write whose answer no caller reads: no body is done, a body that is there is an object.
inline const Declaration& done() {
  static const Declaration declared(ModelClass::notRead());
  return declared;
}

}  // namespace ims_answer
