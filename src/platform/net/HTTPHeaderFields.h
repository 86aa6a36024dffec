#pragma once
// Header fields of a request or response: names compare without regard to case and keep the
// spelling they were first set with.
//
// A message carries a handful of fields, so they are kept in one sorted vector rather than a node
// per field: reading an answer's head costs one allocation, not one for each line. The operations
// are those of a map, with one difference callers must mind: adding a field moves the others, so
// no reference to a value outlives the next insertion.

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace plat {

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// Whether two field names are the same name (ASCII letters compared without case).
bool sameFieldName(std::string_view a, std::string_view b);

class HTTPHeaderFields {
 public:
  using key_type = std::string;
  using mapped_type = std::string;
  using value_type = std::pair<std::string, std::string>;
  using key_compare = CaseInsensitiveLess;
  using size_type = std::size_t;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  HTTPHeaderFields() = default;
  HTTPHeaderFields(std::initializer_list<value_type> fields) { insert(fields.begin(), fields.end()); }
  template <class Iterator>
  HTTPHeaderFields(Iterator first, Iterator last) {
    insert(first, last);
  }

  // A message's head as it arrived: a name that comes again has its value joined to the first one's
  // with ", ". Sorted once rather than field by field, so a head of many fields costs n log n.
  // A field that holds one value ("Location", "Content-Length", "Content-Type") given twice with
  // one value is that field once; given with two different values it cannot be read, and its
  // name is put in `conflicting` (when asked), the field kept as first given. Two content types
  // differ only in their media type: "application/json" and "Application/JSON; charset=utf-8"
  // are one value (the first kept).
  static HTTPHeaderFields joined(std::vector<value_type> arrived, std::string* conflicting = nullptr);
  // Whether a field of this name holds one value, which a repeat cannot add to.
  static bool holdsOneValue(std::string_view name);

  iterator begin() { return fields_.begin(); }
  iterator end() { return fields_.end(); }
  const_iterator begin() const { return fields_.begin(); }
  const_iterator end() const { return fields_.end(); }
  const_iterator cbegin() const { return fields_.cbegin(); }
  const_iterator cend() const { return fields_.cend(); }
  size_type size() const { return fields_.size(); }
  bool empty() const { return fields_.empty(); }
  void clear() { fields_.clear(); }
  void reserve(size_type count) { fields_.reserve(count); }
  key_compare key_comp() const { return {}; }

  iterator lower_bound(std::string_view name) { return fields_.begin() + position(name); }
  const_iterator lower_bound(std::string_view name) const { return fields_.begin() + position(name); }
  iterator find(std::string_view name) { return fields_.begin() + found(name); }
  const_iterator find(std::string_view name) const { return fields_.begin() + found(name); }
  size_type count(std::string_view name) const { return found(name) == fields_.size() ? 0 : 1; }
  bool contains(std::string_view name) const { return count(name) != 0; }
  std::string& at(std::string_view name) { return fields_[checked(name)].second; }
  const std::string& at(std::string_view name) const { return fields_[checked(name)].second; }
  std::string& operator[](std::string_view name) { return try_emplace(name).first->second; }

  // Adds the field unless one of its name is there; answers where it stands and whether it was added.
  template <class Name, class... Value>
  std::pair<iterator, bool> try_emplace(Name&& name, Value&&... value) {
    const std::size_t at = position(name);
    if (at < fields_.size() && !less(name, fields_[at].first)) return {fields_.begin() + at, false};
    const auto placed = fields_.emplace(fields_.begin() + at, std::piecewise_construct,
                                        std::forward_as_tuple(std::forward<Name>(name)),
                                        std::forward_as_tuple(std::forward<Value>(value)...));
    return {placed, true};
  }
  template <class Name, class Value>
  std::pair<iterator, bool> emplace(Name&& name, Value&& value) {
    return try_emplace(std::forward<Name>(name), std::forward<Value>(value));
  }
  // The hint is not needed: the place is found by halving, which costs little for a few fields.
  template <class Name, class Value>
  iterator emplace_hint(const_iterator, Name&& name, Value&& value) {
    return try_emplace(std::forward<Name>(name), std::forward<Value>(value)).first;
  }
  std::pair<iterator, bool> insert(const value_type& field) { return try_emplace(field.first, field.second); }
  std::pair<iterator, bool> insert(value_type&& field) {
    return try_emplace(std::move(field.first), std::move(field.second));
  }
  template <class Iterator>
  void insert(Iterator first, Iterator last) {
    for (; first != last; ++first)
      try_emplace(first->first, first->second);
  }
  template <class Value>
  std::pair<iterator, bool> insert_or_assign(std::string_view name, Value&& value) {
    auto [it, added] = try_emplace(name, std::forward<Value>(value));
    if (!added) it->second = std::forward<Value>(value);
    return {it, added};
  }

  iterator erase(const_iterator field) { return fields_.erase(field); }
  size_type erase(std::string_view name) {
    const std::size_t at = found(name);
    if (at == fields_.size()) return 0;
    fields_.erase(fields_.begin() + at);
    return 1;
  }

  template <class Predicate>
  friend size_type erase_if(HTTPHeaderFields& fields, Predicate predicate) {
    return std::erase_if(fields.fields_, predicate);
  }
  friend bool operator==(const HTTPHeaderFields& a, const HTTPHeaderFields& b) {
    return a.fields_ == b.fields_;
  }

 private:
  static bool less(std::string_view a, std::string_view b) { return CaseInsensitiveLess()(a, b); }
  std::size_t position(std::string_view name) const {
    return static_cast<std::size_t>(
        std::lower_bound(fields_.begin(), fields_.end(), name,
                         [](const value_type& field, std::string_view n) { return less(field.first, n); }) -
        fields_.begin());
  }
  std::size_t found(std::string_view name) const {
    const std::size_t at = position(name);
    return at < fields_.size() && !less(name, fields_[at].first) ? at : fields_.size();
  }
  std::size_t checked(std::string_view name) const {
    const std::size_t at = found(name);
    if (at == fields_.size()) throw std::out_of_range("no header field " + std::string(name));
    return at;
  }

  std::vector<value_type> fields_;
};

}  // namespace plat
