#pragma once
// The reading rules of the microblog records over the field tables (ZXUFieldTable), and the
// definitions of the operations MicroblogRecord gives every record. Private to the module: each
// record's .cpp includes it, declares its table and instantiates MicroblogRecord for itself.
//
// Rules: texts are JSON strings (absent body texts go out as null); whole numbers are any JSON
// number but a boolean (fractions cut); booleans are true/false or a number (non-zero is true);
// a record is a JSON object and a list of records an array of objects, read by the record's own
// table; plain lists are arrays of numbers or of texts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"
#include "net/ModelJSONAdapter.h"
#include "platform/base/Object.h"
#include "social/microblog/service/MicroblogBaseModel.h"

namespace mb_field {

// A text that may be absent: unset until a text arrives, written as null while unset.
struct NullableText {
  const char* read(const plat::Value& member, std::optional<std::string>& out) const;
  plat::Value write(const std::optional<std::string>& value) const;
};

// float and double: any JSON number but a boolean.
struct Real {
  template <class T>
  requires std::is_floating_point_v<T>
  const char* read(const plat::Value& member, T& out) const {
    if (!member.isNumber() || member.isBool()) return "a number";
    out = static_cast<T>(member.doubleValue());
    return nullptr;
  }
  template <class T>
  plat::Value write(T value) const {
    return static_cast<double>(value);
  }
};

// An array of whole numbers.
struct NumberList {
  const char* read(const plat::Value& member, std::vector<std::uint64_t>& out) const;
  plat::Value write(const std::vector<std::uint64_t>& value) const;
};

// An array of texts.
struct TextList {
  const char* read(const plat::Value& member, std::vector<std::string>& out) const;
  plat::Value write(const std::vector<std::string>& value) const;
};

// What a record member should have been, kept for the life of the process.
template <class T>
const char* expectedRecord() {
  static const std::string text = "a " + T::fields().modelName() + " object";
  return text.c_str();
}

// A nested record: a JSON object read by the record's table.
template <class T>
struct Record {
  const char* read(const plat::Value& member, T& out) const {
    T read{};
    if (!T::fields().read(member, read)) return expectedRecord<T>();
    out = std::move(read);
    return nullptr;
  }
  plat::Value write(const T& value) const { return T::fields().write(value); }
};

// A list of records: an array whose every element is a JSON object of the record.
template <class T>
struct RecordList {
  const char* read(const plat::Value& member, std::vector<T>& out) const {
    if (!member.isArray()) return "an array";
    std::vector<T> read;
    read.reserve(member.size());
    for (const auto& element : member.arrayItems()) {
      T item{};
      if (!T::fields().read(element, item)) return expectedRecord<T>();
      read.push_back(std::move(item));
    }
    out = std::move(read);
    return nullptr;
  }
  plat::Value write(const std::vector<T>& value) const {
    plat::Value array = plat::Value::array();
    for (const auto& item : value)
      array.push_back(T::fields().write(item));
    return array;
  }
};

// Texts of embedded JSON longer than this are dropped unread: they come from the network.
inline constexpr std::size_t kMaxEmbeddedJSONText = 1024 * 1024;

// The object of a member that is a JSON object or a text holding one; null otherwise.
plat::Value embeddedObject(const plat::Value& member);

// A record that may come as an object or as a text of JSON; a text that does not parse, or an
// object that does not read by `table`, leaves the field empty and never fails the record.
template <class T, class Box>
struct Embedded {
  const ZXUFieldTable<T>& (*table)();
  const char* read(const plat::Value& member, Box& out) const {
    const plat::Value object = embeddedObject(member);
    T read{};
    if (!object.isNull() && table().read(object, read))
      out = std::move(read);
    else
      out = Box();
    return nullptr;
  }
  plat::Value write(const Box& value) const { return value ? T::fields().write(*value) : plat::Value(); }
};

}  // namespace mb_field

namespace mb_model {

// The mapping error of a record that failed to read, naming the member.
plat::Error mappingError(const std::string& model, const ZXUFieldFailure& failure);

template <class M>
bool read(const ZXUFieldTable<M>& table, const plat::Value& json, M& model, plat::Error* error) {
  ZXUFieldFailure failure;
  if (table.read(json, model, &failure)) return true;
  plat::setError(error, mappingError(table.modelName(), failure));
  return false;
}

// How a record crosses the REST layer, whose answers are platform values.
template <class M>
struct RecordObject : plat::Object {
  explicit RecordObject(M r) : record(std::move(r)) {}
  std::string className() const override { return M::fields().modelName(); }
  M record;
};

// The class the REST layer maps answers of M with (rule: an array or "items" gives a list).
template <class M>
AnswerDeclaration modelClass() {
  static const AnswerDeclaration c(
      ModelClass(M::fields().modelName(), [](const plat::Value& json, plat::Error* error) -> plat::Value {
        M model{};
        if (!read(M::fields(), json, model, error)) return plat::Value();
        return plat::Value(std::make_shared<RecordObject<M>>(std::move(model)));
      }));
  return c;
}

// The shape of an answer the service reads itself as one M (an object that M's table reads).
template <class M>
AnswerDeclaration shapeOf() {
  static const auto c = ModelClass::shape(M::fields().modelName(), AnswerRoot::Object,
                                          [](const plat::Value& json, plat::Error* error) {
                                            return static_cast<bool>(M::fromJSONDictionary(json, error));
                                          });
  return c;
}

// The class of a write's answer that may carry the record it changed: no body is no record.
template <class M>
AnswerDeclaration modelClassOrNoBody() {
  static const auto c = ModelClass::orNoBody(modelClass<M>());
  return c;
}

// The record of a mapped answer that is one record; nothing for a list, null or raw JSON.
template <class M>
std::optional<M> one(const plat::Value& mapped) {
  if (const auto object = mapped.as<RecordObject<M>>()) return object->record;
  return std::nullopt;
}

// The records of a mapped answer: a list as it is, one record as a list of one; nothing for
// null or anything else.
template <class M>
std::optional<std::vector<M>> list(const plat::Value& mapped) {
  if (const auto object = mapped.as<RecordObject<M>>()) return std::vector<M>{object->record};
  if (!mapped.isArray()) return std::nullopt;
  std::vector<M> records;
  records.reserve(mapped.size());
  for (const auto& element : mapped.arrayItems()) {
    const auto object = element.as<RecordObject<M>>();
    if (!object) return std::nullopt;
    records.push_back(object->record);
  }
  return records;
}

// The one record of a mapped answer; a list or an empty answer fails with the mapping error.
template <class M>
std::optional<M> answerOne(const plat::Value& mapped, plat::Error* error) {
  if (auto record = one<M>(mapped)) return record;
  plat::setError(error, mappingError(M::fields().modelName(), {}));
  return std::nullopt;
}

// The records of a mapped answer (one record is a list of one, an empty answer an empty list);
// anything else fails with the mapping error.
template <class M>
std::optional<std::vector<M>> answerList(const plat::Value& mapped, plat::Error* error) {
  if (mapped.isNull()) return std::vector<M>{};
  if (auto records = list<M>(mapped)) return records;
  plat::setError(error, mappingError(M::fields().modelName(), {}));
  return std::nullopt;
}

}  // namespace mb_model

template <class M, class Base>
std::optional<M> MicroblogRecord<M, Base>::fromJSONDictionary(const plat::Value& json, plat::Error* error) {
  M model{};
  if (!mb_model::read(M::fields(), json, model, error)) return std::nullopt;
  return model;
}

template <class M, class Base>
plat::Value MicroblogRecord<M, Base>::JSONDictionary() const {
  return M::fields().write(static_cast<const M&>(*this));
}

template <class M, class Base>
std::string MicroblogRecord<M, Base>::description() const {
  return M::fields().describe(static_cast<const M&>(*this));
}

template <class M, class Base>
bool MicroblogRecord<M, Base>::equal(const M& a, const M& b) {
  return M::fields().equal(a, b);
}
