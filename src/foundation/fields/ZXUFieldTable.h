#pragma once
// A model's members, declared once: each with its JSON key, its kind (how a member is read and
// written, ZXUFieldKinds.h) and, when the model is stored, its column. Reading and writing JSON,
// copying, equality, the description text and database rows all come from the one table.
//
//   const ZXUFieldTable<IMSFriend>& friendFields() {
//     static const auto table = ZXUFieldTable<IMSFriend>("IMSFriend")
//                                   .field("uri", &IMSFriend::uri).column("uri")
//                                   .field("tag_id", &IMSFriend::friendGroupId).column("friendgroupid");
//     return table;
//   }
//
// Reading: a member that is absent or null keeps the field (unless its kind says what null
// gives, or the field is required); one of the wrong kind fails the whole read. A member declared
// `std::optional<T>` with a kind of T is "unset" until a member arrives: an empty text that arrived is set
// and empty, and writing leaves unset members out (a row holds NULL for them), or writes them as null when
// the kind says so (zxu_field::unsetAsNull). Nested records and arrays of them are kinds too
// (zxu_field::Model, zxu_field::ModelList).
// A field with an empty key is not in the JSON (a column only); one without a column is not in
// the rows. A field marked required (a record's identity, and what its callers cannot do
// without) fails the read when it is absent or null: a record that lacks it is no record of the
// model, however optional the rest.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/fields/ZXUFieldKinds.h"
#include "platform/base/Value.h"

// Where a read failed: the member's key (empty when the JSON is not a dictionary) and what it
// should have been.
struct ZXUFieldFailure {
  std::string key;
  std::string expected;
};

namespace zxu_field::detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Inner = T;
};

template <class Kind, class T>
concept ReadsDirectly = requires(const Kind& kind, const plat::Value& v, T& out) {
  { kind.read(v, out) } -> std::convertible_to<const char*>;
};
template <class Kind, class T>
concept ReadsNull = requires(const Kind& kind, T& out) {
  kind.readNull(out);
};
template <class Kind>
concept WritesUnset = requires(const Kind& kind) {
  { kind.writeUnset() } -> std::convertible_to<plat::Value>;
};
template <class Kind, class T>
concept Compares = requires(const Kind& kind, const T& a) {
  { kind.same(a, a) } -> std::convertible_to<bool>;
};

// The kind of a whole member: itself when it reads the member's type, otherwise (for an
// optional member) the kind of the inner value with "unset" added.
template <class Kind, class T>
struct Member {
  static constexpr bool kOptional = !ReadsDirectly<Kind, T> && IsOptional<T>::value;

  static const char* read(const Kind& kind, const plat::Value& v, T& out) {
    if constexpr (kOptional) {
      typename IsOptional<T>::Inner inner{};
      if (const char* wrong = kind.read(v, inner)) return wrong;
      out = std::move(inner);
      return nullptr;
    } else {
      return kind.read(v, out);
    }
  }
  static bool readsNull() {
    if constexpr (kOptional)
      return ReadsNull<Kind, typename IsOptional<T>::Inner>;
    else
      return ReadsNull<Kind, T>;
  }
  static void readNull(const Kind& kind, T& out) {
    if constexpr (kOptional) {
      if constexpr (ReadsNull<Kind, typename IsOptional<T>::Inner>) {
        typename IsOptional<T>::Inner inner{};
        kind.readNull(inner);
        out = std::move(inner);
      }
    } else if constexpr (ReadsNull<Kind, T>) {
      kind.readNull(out);
    }
  }
  // Nothing for an unset member, unless the kind writes one (UnsetAsNull).
  static std::optional<plat::Value> write(const Kind& kind, const T& value) {
    if constexpr (kOptional) {
      if (!value) {
        if constexpr (WritesUnset<Kind>) return kind.writeUnset();
        return std::nullopt;
      }
      return kind.write(*value);
    } else {
      return kind.write(value);
    }
  }
  static bool same(const Kind& kind, const T& a, const T& b) {
    if constexpr (kOptional) {
      if (a.has_value() != b.has_value()) return false;
      if (!a) return true;
      if constexpr (Compares<Kind, typename IsOptional<T>::Inner>)
        return kind.same(*a, *b);
      else
        return *a == *b;
    } else if constexpr (Compares<Kind, T>) {
      return kind.same(a, b);
    } else {
      return a == b;
    }
  }
};

// Database cells, by the member's type: NULL reads as the type's empty value, or as unset.
template <class T>
void fromCell(const plat::Value& cell, T& out) {
  if constexpr (IsOptional<T>::value) {
    if (cell.isNull()) {
      out.reset();
    } else {
      typename IsOptional<T>::Inner inner{};
      fromCell(cell, inner);
      out = std::move(inner);
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = cell.stringValue();
  } else if constexpr (std::is_same_v<T, bool>) {
    out = cell.boolValue();
  } else if constexpr (std::is_integral_v<T>) {
    out = static_cast<T>(cell.integerValue());
  } else if constexpr (std::is_floating_point_v<T>) {
    out = static_cast<T>(cell.doubleValue());
  } else if constexpr (std::is_same_v<T, plat::Date>) {
    out = cell.dateValue();
  } else if constexpr (std::is_assignable_v<T&, const plat::Value&>) {
    out = cell;
  } else {
    static_assert(std::is_same_v<T, void>, "a member of this type cannot be stored in a column");
  }
}
template <class T>
plat::Value toCell(const T& value) {
  if constexpr (IsOptional<T>::value) {
    return value ? toCell(*value) : plat::Value();
  } else if constexpr (std::is_integral_v<T>) {
    return number(value);
  } else if constexpr (std::is_constructible_v<plat::Value, const T&>) {
    return plat::Value(value);
  } else {
    static_assert(std::is_same_v<T, void>, "a member of this type cannot be stored in a column");
  }
}

// Whether a member of type T can have a column.
template <class T>
concept Storable =
    std::is_arithmetic_v<typename Unset<T>::Type> || std::is_same_v<typename Unset<T>::Type, std::string> ||
    std::is_same_v<typename Unset<T>::Type, plat::Date> ||
    std::is_same_v<typename Unset<T>::Type, plat::Value>;

std::string describeValue(const std::optional<plat::Value>& value);

}  // namespace zxu_field::detail

template <class M>
class ZXUFieldTable {
 public:
  struct Field {
    std::string key;        // empty: not in the JSON
    std::string column;     // empty: not in the rows
    bool required = false;  // absent or null fails the read
    // Reads a present member that is not null; nullptr, or what it should have been.
    std::function<const char*(const plat::Value& member, M& model)> read;
    // Empty when null keeps the field.
    std::function<void(M& model)> readNull;
    // Nothing for an unset member.
    std::function<std::optional<plat::Value>(const M& model)> write;
    std::function<bool(const M& a, const M& b)> same;
    std::function<void(const M& from, M& to)> copy;
    std::function<void(const plat::Value& cell, M& model)> fromCell;
    std::function<plat::Value(const M& model)> toCell;
  };

  explicit ZXUFieldTable(std::string modelName) : modelName_(std::move(modelName)) {}

  // A public data member, with its kind (by default the one its type gets).
  template <class T, class Kind = decltype(zxu_field::defaultKind<T>())>
  ZXUFieldTable& field(std::string key, T M::*member, Kind kind = zxu_field::defaultKind<T>()) {
    return add<T>(
        std::move(key), [member](const M& m) -> const T& { return m.*member; },
        [member](M& m, T v) { m.*member = std::move(v); }, std::move(kind), member);
  }
  // A member reached through a getter and a setter of the model.
  template <class T, class Kind = decltype(zxu_field::defaultKind<T>()), class Getter, class Setter>
  ZXUFieldTable& property(std::string key, Getter getter, Setter setter,
                          Kind kind = zxu_field::defaultKind<T>()) {
    return add<T>(
        std::move(key), [getter](const M& m) -> T { return std::invoke(getter, m); },
        [setter](M& m, T v) { std::invoke(setter, m, std::move(v)); }, std::move(kind));
  }
  // The column of the field declared last.
  ZXUFieldTable& column(std::string name) {
    assert(fields_.back().toCell && "a member of this type cannot be stored in a column");
    fields_.back().column = std::move(name);
    columns_.push_back(fields_.back().column);
    return *this;
  }

  // The field declared last must be in every record read (not absent, not null).
  ZXUFieldTable& required() {
    assert(!fields_.back().key.empty() && "only a member of the JSON can be required");
    fields_.back().required = true;
    return *this;
  }

  const std::string& modelName() const { return modelName_; }
  // The keys of the required members, in declaration order.
  std::vector<std::string> requiredKeys() const {
    std::vector<std::string> keys;
    for (const Field& f : fields_)
      if (f.required) keys.push_back(f.key);
    return keys;
  }
  const std::vector<Field>& fields() const { return fields_; }

  // Reads the dictionary's members into `model`, in declaration order; false at the first
  // member of the wrong kind (the fields before it are read, `failure` says which). Callers that
  // must leave the model unchanged read into a copy.
  bool read(const plat::Value& json, M& model, ZXUFieldFailure* failure = nullptr) const {
    if (!json.isDictionary()) {
      if (failure) *failure = {{}, "a dictionary"};
      return false;
    }
    // The members are found in one walk of the dictionary beside the keys in their order, rather
    // than by a look-up each; they are read in declaration order all the same.
    constexpr std::size_t kInline = 32;
    std::array<const plat::Value*, kInline> inlineFound{};
    std::vector<const plat::Value*> moreFound(fields_.size() > kInline ? fields_.size() : 0, nullptr);
    const plat::Value** found = fields_.size() > kInline ? moreFound.data() : inlineFound.data();
    const auto& items = json.dictionaryItems();
    auto item = items.begin();
    for (const std::size_t index : byKey_) {
      const std::string& key = fields_[index].key;
      int order = -1;
      while (item != items.end() && (order = item->first.compare(key)) < 0)
        ++item;
      if (item == items.end()) break;
      if (order == 0) found[index] = &item->second;
    }
    static const plat::Value kAbsent;
    for (std::size_t index = 0; index < fields_.size(); ++index) {
      const Field& f = fields_[index];
      if (f.key.empty()) continue;
      const plat::Value& member = found[index] ? *found[index] : kAbsent;
      if (member.isNull()) {
        if (f.required) {
          if (failure) *failure = {f.key, "present"};
          return false;
        }
        if (f.readNull && found[index]) f.readNull(model);
        continue;
      }
      if (const char* wrong = f.read(member, model)) {
        if (failure) *failure = {f.key, wrong};
        return false;
      }
    }
    return true;
  }
  // The whole record or nothing: false, and `model` unchanged, when `read` fails.
  bool readWhole(const plat::Value& json, M& model, ZXUFieldFailure* failure = nullptr) const {
    M next = model;
    if (!read(json, next, failure)) return false;
    model = std::move(next);
    return true;
  }
  // A fresh model read from the record; nothing when it fails.
  std::optional<M> fromJSON(const plat::Value& json, ZXUFieldFailure* failure = nullptr) const {
    M model{};
    if (!read(json, model, failure)) return std::nullopt;
    return model;
  }
  // The records of an array, all or nothing: the first row that does not read fails the whole
  // list (its failure given). At most `maxRows` rows are read; the rest are left unread.
  std::optional<std::vector<M>> fromJSONArray(const plat::Value& rows, ZXUFieldFailure* failure = nullptr,
                                              std::size_t maxRows = SIZE_MAX) const {
    std::vector<M> models;
    models.reserve(std::min(rows.size(), maxRows));
    for (const plat::Value& row : rows.arrayItems()) {
      if (models.size() >= maxRows) break;
      auto model = fromJSON(row, failure);
      if (!model) return std::nullopt;
      models.push_back(std::move(*model));
    }
    return models;
  }
  // Every field with a key, unset members left out.
  plat::Value write(const M& model) const {
    plat::Value json = plat::Value::dictionary();
    for (const Field& f : fields_) {
      if (f.key.empty()) continue;
      if (auto value = f.write(model)) json.set(f.key, std::move(*value));
    }
    return json;
  }
  bool equal(const M& a, const M& b) const {
    for (const Field& f : fields_)
      if (!f.same(a, b)) return false;
    return true;
  }
  void copy(const M& from, M& to) const {
    for (const Field& f : fields_)
      f.copy(from, to);
  }
  // "IMSFriend {uri = "10001"; tag_id = 3; note = <unset>}": the JSON fields as they would be
  // written. Say nothing secret in a model whose description is logged.
  std::string describe(const M& model) const {
    std::string text = modelName_ + " {";
    bool first = true;
    for (const Field& f : fields_) {
      if (f.key.empty()) continue;
      text += first ? "" : "; ";
      text += f.key + " = " + zxu_field::detail::describeValue(f.write(model));
      first = false;
    }
    return text + "}";
  }

  // The stored columns, in declaration order.
  const std::vector<std::string>& columns() const { return columns_; }
  // "a,b,c": the stored columns for a SELECT.
  std::string columnList() const {
    std::string names;
    for (const auto& name : columns_)
      names += (names.empty() ? "" : ",") + name;
    return names;
  }
  // The model's cells for columns(), in that order.
  std::vector<plat::Value> cells(const M& model) const {
    std::vector<plat::Value> values;
    values.reserve(columns_.size());
    for (const Field& f : fields_)
      if (!f.column.empty()) values.push_back(f.toCell(model));
    return values;
  }
  // Reads the stored columns from a row (anything with `operator[](std::string_view)` answering
  // the cell, null for a column it lacks).
  template <class Row>
  void readRow(const Row& row, M& model) const {
    for (const Field& f : fields_)
      if (!f.column.empty()) f.fromCell(row[std::string_view(f.column)], model);
  }
  template <class Row>
  M fromRow(const Row& row) const {
    M model{};
    readRow(row, model);
    return model;
  }
  // "<head>(<columns>,<extra>) values(?,...)": `head` names the statement and table
  // ("INSERT OR REPLACE INTO friendlist"); bind cells(model) and then the extra values.
  std::string insertStatement(std::string_view head,
                              std::initializer_list<std::string_view> extra = {}) const {
    std::string names;
    std::string marks;
    auto append = [&](std::string_view name) {
      names += names.empty() ? "" : ",";
      marks += marks.empty() ? "?" : ",?";
      names += name;
    };
    for (const auto& name : columns_)
      append(name);
    for (const auto name : extra)
      append(name);
    return std::string(head) + "(" + names + ") values(" + marks + ")";
  }
  // "UPDATE <table> SET <column>=?,... where <key>=? AND ..." over every stored column but the
  // keys and those in `keep` (which the update leaves as they are); bind updateCells with the
  // same names (the set cells, then the keys in their order).
  std::string updateStatement(std::string_view table, std::initializer_list<std::string_view> keys,
                              std::initializer_list<std::string_view> keep = {}) const {
    std::string sets;
    for (const auto& name : columns_) {
      if (named(keys, name) || named(keep, name)) continue;
      sets += (sets.empty() ? "" : ",") + name + "=?";
    }
    std::string where;
    for (const auto key : keys)
      where += (where.empty() ? "" : " AND ") + std::string(key) + "=?";
    return "UPDATE " + std::string(table) + " SET " + sets + " where " + where;
  }
  std::vector<plat::Value> updateCells(const M& model, std::initializer_list<std::string_view> keys,
                                       std::initializer_list<std::string_view> keep = {}) const {
    std::vector<plat::Value> values;
    for (const Field& f : fields_)
      if (!f.column.empty() && !named(keys, f.column) && !named(keep, f.column))
        values.push_back(f.toCell(model));
    for (const auto key : keys)
      for (const Field& f : fields_)
        if (f.column == key) values.push_back(f.toCell(model));
    return values;
  }

 private:
  // `member` (null for a property) lets reads go straight into the model: kinds assign only
  // what they read.
  template <class T, class Get, class Set, class Kind>
  ZXUFieldTable& add(std::string key, Get get, Set set, Kind kind, T M::*member = nullptr) {
    using Rule = zxu_field::detail::Member<Kind, T>;
    Field f;
    f.key = std::move(key);
    f.read = [kind, set, member](const plat::Value& value, M& model) -> const char* {
      if (member) return Rule::read(kind, value, model.*member);
      T read{};
      if (const char* wrong = Rule::read(kind, value, read)) return wrong;
      set(model, std::move(read));
      return nullptr;
    };
    if (Rule::readsNull()) {
      f.readNull = [kind, get, set](M& model) {
        T value(get(model));
        Rule::readNull(kind, value);
        set(model, std::move(value));
      };
    }
    f.write = [kind, get](const M& model) { return Rule::write(kind, get(model)); };
    f.same = [kind, get](const M& a, const M& b) { return Rule::same(kind, get(a), get(b)); };
    f.copy = [get, set](const M& from, M& to) { set(to, T(get(from))); };
    if constexpr (zxu_field::detail::Storable<T>) {
      f.fromCell = [set](const plat::Value& cell, M& model) {
        T value{};
        zxu_field::detail::fromCell(cell, value);
        set(model, std::move(value));
      };
      f.toCell = [get](const M& model) { return zxu_field::detail::toCell(get(model)); };
    }
    fields_.push_back(std::move(f));
    if (!fields_.back().key.empty()) {
      const auto at =
          std::upper_bound(byKey_.begin(), byKey_.end(), fields_.back().key,
                           [this](const std::string& k, std::size_t i) { return k < fields_[i].key; });
      byKey_.insert(at, fields_.size() - 1);
    }
    return *this;
  }

  static bool named(std::initializer_list<std::string_view> names, std::string_view name) {
    for (const auto candidate : names)
      if (candidate == name) return true;
    return false;
  }

  std::string modelName_;
  std::vector<Field> fields_;
  // The fields that have a key, by key (the dictionary's order); equal keys in declaration order.
  std::vector<std::size_t> byKey_;
  std::vector<std::string> columns_;
};
