#pragma once
// The field tables the user centre's JSON models declare once: each field's JSON key and how it
// is read and written. Reading a dictionary leaves absent and null members as they are and fails
// the whole record (an error of the mapping's domain naming the key) on a member of the wrong
// type (a date text that does not parse leaves the date absent); writing gives every field,
// empty texts as "" and absent dates and dictionaries as null.
// Copying and equality go over the same fields. Private to the module.

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace uc_json {

plat::Error typeError(const std::string& key);

// Readers of one member: false (with the error) when it has the wrong type.
bool readText(const plat::Value& member, const std::string& key, std::string& out, plat::Error* error);
bool readUInt64(const plat::Value& member, const std::string& key, std::uint64_t& out, plat::Error* error);
bool readInt64(const plat::Value& member, const std::string& key, std::int64_t& out, plat::Error* error);
bool readBool(const plat::Value& member, const std::string& key, bool& out, plat::Error* error);
bool readDate(const plat::Value& member, const std::string& key, std::optional<plat::Date>& out,
              plat::Error* error);
bool readDictionary(const plat::Value& member, const std::string& key, plat::Value& out, plat::Error* error);

plat::Value writeDate(const std::optional<plat::Date>& date);

template <class M>
class FieldList {
 public:
  struct Field {
    std::string key;
    std::function<bool(const plat::Value&, M&, plat::Error*)> read;
    std::function<plat::Value(const M&)> write;
    std::function<void(const M&, M&)> copy;
    std::function<bool(const M&, const M&)> equal;
  };

  // A field reached through a getter and a setter of the model.
  template <class T>
  FieldList& add(std::string key, std::function<T(const M&)> get, std::function<void(M&, T)> set) {
    Field f;
    f.key = key;
    f.read = [key, set](const plat::Value& member, M& model, plat::Error* error) {
      T value{};
      if (!reader(member, key, value, error)) return false;
      set(model, std::move(value));
      return true;
    };
    f.write = [get](const M& model) { return writer(get(model)); };
    f.copy = [get, set](const M& from, M& to) { set(to, get(from)); };
    f.equal = [get](const M& a, const M& b) { return same(get(a), get(b)); };
    fields_.push_back(std::move(f));
    return *this;
  }
  // A public data member.
  template <class T>
  FieldList& member(std::string key, T M::*field) {
    return add<T>(
        std::move(key), [field](const M& m) { return m.*field; },
        [field](M& m, T v) { m.*field = std::move(v); });
  }

  // Reads every present member into `model`; false (with the error) on the first of the wrong
  // type. Members that are absent or null keep the model's value.
  bool read(const plat::Value& json, M& model, plat::Error* error) const {
    if (!json.isDictionary()) {
      plat::setError(error, typeError(""));
      return false;
    }
    for (const Field& f : fields_) {
      const plat::Value& member = json[f.key];
      if (member.isNull()) continue;
      if (!f.read(member, model, error)) return false;
    }
    return true;
  }
  plat::Value write(const M& model) const {
    plat::Value json = plat::Value::dictionary();
    for (const Field& f : fields_)
      json[f.key] = f.write(model);
    return json;
  }
  void copy(const M& from, M& to) const {
    for (const Field& f : fields_)
      f.copy(from, to);
  }
  bool equal(const M& a, const M& b) const {
    for (const Field& f : fields_)
      if (!f.equal(a, b)) return false;
    return true;
  }
  const std::vector<Field>& fields() const { return fields_; }

 private:
  static bool reader(const plat::Value& v, const std::string& k, std::string& out, plat::Error* e) {
    return readText(v, k, out, e);
  }
  static bool reader(const plat::Value& v, const std::string& k, std::uint64_t& out, plat::Error* e) {
    return readUInt64(v, k, out, e);
  }
  static bool reader(const plat::Value& v, const std::string& k, std::int64_t& out, plat::Error* e) {
    return readInt64(v, k, out, e);
  }
  static bool reader(const plat::Value& v, const std::string& k, bool& out, plat::Error* e) {
    return readBool(v, k, out, e);
  }
  static bool reader(const plat::Value& v, const std::string& k, std::optional<plat::Date>& out,
                     plat::Error* e) {
    return readDate(v, k, out, e);
  }
  static bool reader(const plat::Value& v, const std::string& k, plat::Value& out, plat::Error* e) {
    return readDictionary(v, k, out, e);
  }
  static plat::Value writer(const std::string& v) { return v; }
  static plat::Value writer(std::uint64_t v) { return plat::Value(static_cast<unsigned long long>(v)); }
  static plat::Value writer(std::int64_t v) { return plat::Value(static_cast<long long>(v)); }
  static plat::Value writer(bool v) { return v; }
  static plat::Value writer(const std::optional<plat::Date>& v) { return writeDate(v); }
  static plat::Value writer(const plat::Value& v) { return v; }
  // Dates compare to the millisecond, the precision they are written with.
  static bool same(const std::optional<plat::Date>& a, const std::optional<plat::Date>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return std::llround(a->secondsSince1970 * 1000) == std::llround(b->secondsSince1970 * 1000);
  }
  template <class T>
  static bool same(const T& a, const T& b) {
    return a == b;
  }

  std::vector<Field> fields_;
};

}  // namespace uc_json
