#pragma once
// The base of the forum records and request bodies, and the rules they are read and written
// by, over the field tables (ZXUFieldTable). Each record is a plain value (copied by copying,
// compared with ==) that declares its members once in `fields()`.
//
// Reading: a key the record does not declare is ignored; a missing or null member leaves the
// field as it is (0, false, unset text, no record); a member of another JSON kind (a number
// where a text belongs) fails the whole record, and a list or record that holds it. Two values
// never fail: a section's "role" outside 0 to 4 gives 0, and a post's "geo" and
// "forum_summary", accepted as an object or as a text of JSON, give nothing when unreadable.
// Writing (request bodies) gives every key of the table: an unset text as null, a number as a
// number, a nested record only when set.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

struct ForumBaseModel {};

namespace forum_model {

inline constexpr const char* kErrorDomain = "ModelJSONAdapterErrorDomain";
inline constexpr long long kErrorInvalidJSONDictionary = 3;

// Texts of embedded JSON longer than this are dropped unread: they come from the network.
inline constexpr std::size_t kMaxEmbeddedJSONText = 1024 * 1024;

// Texts: unset until one arrives, written as null while unset.
inline auto text() {
  return zxu_field::unsetAsNull(zxu_field::Text{});
}
// Whole numbers of any JSON number but a boolean (fractions cut).
inline auto number() {
  return zxu_field::Number{};
}

// The object of a member that is a JSON object, or a text holding one; null otherwise.
plat::Value embeddedObject(const plat::Value& member);

// A record that may come as an object or as a text of JSON; a text that does not parse, or an
// object that does not read, leaves the field unset and never fails the record.
template <class T>
struct ObjectOrText {
  const char* read(const plat::Value& member, std::optional<T>& out) const {
    const plat::Value object = embeddedObject(member);
    T read{};
    if (!object.isNull() && T::fields().read(object, read))
      out = std::move(read);
    else
      out.reset();
    return nullptr;
  }
  void readNull(std::optional<T>& out) const { out.reset(); }
  plat::Value write(const std::optional<T>& value) const {
    return value ? T::fields().write(*value) : plat::Value();
  }
  bool same(const std::optional<T>& a, const std::optional<T>& b) const {
    if (a.has_value() != b.has_value()) return false;
    return !a || T::fields().equal(*a, *b);
  }
};

plat::Error mappingError(const std::string& model, const ZXUFieldFailure& failure);

// Reads the JSON into a fresh M; nothing, with the mapping error, when it does not read.
template <class M>
std::optional<M> fromJSON(const plat::Value& json, plat::Error* error = nullptr) {
  M model{};
  ZXUFieldFailure failure;
  if (M::fields().read(json, model, &failure)) return model;
  plat::setError(error, mappingError(M::fields().modelName(), failure));
  return std::nullopt;
}

// The rows of a list answer: a JSON array, or the array under "items" of an object ("[]" is no
// rows). Anything else (no answer, null, an object without "items", a scalar) is no list and
// fails, and so does one row that does not read.
template <class M>
std::optional<std::vector<M>> rowsFromJSON(const plat::Value& json, plat::Error* error = nullptr) {
  const plat::Value& array = json.isDictionary() ? json["items"] : json;
  if (!array.isArray()) {
    plat::setError(error, mappingError(M::fields().modelName(), {"items", "an array"}));
    return std::nullopt;
  }
  ZXUFieldFailure failure;
  auto rows = M::fields().fromJSONArray(array, &failure);
  if (!rows) plat::setError(error, mappingError(M::fields().modelName(), failure));
  return rows;
}

}  // namespace forum_model

// The operations every forum record has.
template <class M>
struct ForumRecord : ForumBaseModel {
  static std::optional<M> fromJSONDictionary(const plat::Value& json, plat::Error* error = nullptr) {
    return forum_model::fromJSON<M>(json, error);
  }
  plat::Value JSONDictionary() const { return M::fields().write(static_cast<const M&>(*this)); }
  std::string description() const { return M::fields().describe(static_cast<const M&>(*this)); }
  friend bool operator==(const M& a, const M& b) { return M::fields().equal(a, b); }
};
