#pragma once
// The base of the microblog server records. Each record is a plain value (copied by copying,
// compared with ==) that declares its members once in a field table (`fields()`): the JSON
// member of each field and how it is read. From that table every record gets
//
//   MicroblogInfo::fromJSONDictionary(json, &error)  // the record, or nothing with the error
//   info.JSONDictionary()                            // the request-body form
//   info.description()                               // for logs and test failures
//
// Reading: a missing or null member leaves its field at the zero value (0, false, no text, no
// list, no record); a member of another JSON type fails the record, and a record or list that
// holds it. Writing gives every mapped field; absent texts of the body records go out as null.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

template <class M>
class ZXUFieldTable;

struct MicroblogBaseModel {};

// The operations every record has; `Base` is the record it extends (MicroblogDraftInfo extends
// MicroblogPublishInfo), MicroblogBaseModel for the others.
template <class M, class Base = MicroblogBaseModel>
struct MicroblogRecord : Base {
  static std::optional<M> fromJSONDictionary(const plat::Value& json, plat::Error* error = nullptr);
  plat::Value JSONDictionary() const;
  std::string description() const;
  friend bool operator==(const M& a, const M& b) { return equal(a, b); }
  friend std::ostream& operator<<(std::ostream& os, const M& m) { return os << m.description(); }

 private:
  static bool equal(const M& a, const M& b);
};

// A record field that may be absent and may hold a record of its own kind (a post's forwarded
// root post): copies copy the record, equality compares it.
template <class T>
class MicroblogBox {
 public:
  MicroblogBox() = default;
  MicroblogBox(T value) : value_(std::make_unique<T>(std::move(value))) {}
  MicroblogBox(const MicroblogBox& other)
      : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  MicroblogBox(MicroblogBox&&) noexcept = default;
  MicroblogBox& operator=(const MicroblogBox& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  MicroblogBox& operator=(MicroblogBox&&) noexcept = default;
  ~MicroblogBox() = default;

  bool has_value() const { return value_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return value_.get(); }
  const T* operator->() const { return value_.get(); }
  void reset() { value_.reset(); }

  friend bool operator==(const MicroblogBox& a, const MicroblogBox& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a.has_value() || *a == *b;
  }

 private:
  std::unique_ptr<T> value_;
};
