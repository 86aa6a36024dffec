#pragma once
// Keyed archiving: an object writes its members under keys, as 64-bit integers, booleans,
// doubles or objects (texts, numbers, dates, data, lists, dictionaries and the archives of
// nested objects), and reads them back by the same keys. The archive is a property-list
// dictionary; a file holds one root archive as an XML property list, written atomically.
//
//   plat::KeyedArchiver coder;
//   coder.encodeInt64(circle.serviceId, "id");
//   coder.encodeObject(circle.serviceName, "scope_name");
//   plat::KeyedArchiver::archiveRootObject(coder.archive(), path, 0600);
//
//   plat::KeyedUnarchiver decoder(*plat::KeyedArchiver::unarchiveObjectWithFile(path));
//   circle.serviceId = decoder.decodeInt64ForKey("id");
//
// Only this app reads its archives, so the form is ours: an absent object (null) is not written,
// and reading an absent key, or a key that holds another kind, gives the empty value of the
// kind asked for.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace plat {

class KeyedArchiver {
 public:
  void encodeInt64(std::int64_t value, const std::string& key);
  void encodeBool(bool value, const std::string& key);
  void encodeDouble(double value, const std::string& key);
  // Null writes nothing (the key stays absent); a value no property list holds (an object, a
  // null inside a collection) fails the archive when it is written.
  void encodeObject(const Value& value, const std::string& key);

  // What was encoded, as one dictionary (the object value of a nested archive).
  const Value& archive() const { return archive_; }

  // Writes `root` as an XML property list (parent folders created, the file replaced
  // atomically, with exactly `mode`). False, with the error, when `root` holds what a property
  // list cannot or the file cannot be written; the old file is then unchanged.
  [[nodiscard]] static bool archiveRootObject(const Value& root, const std::string& path, mode_t mode = 0644,
                                              Error* error = nullptr);
  // The root archive of the file; nothing when it is missing or not a property list.
  static std::optional<Value> unarchiveObjectWithFile(const std::string& path, Error* error = nullptr);

 private:
  Value archive_ = Value::dictionary();
};

class KeyedUnarchiver {
 public:
  // Anything but a dictionary reads as an empty archive.
  explicit KeyedUnarchiver(Value archive);

  bool containsValueForKey(std::string_view key) const;
  // 0, false and 0.0 for absent keys and keys of another kind (an integer reads as a double).
  std::int64_t decodeInt64ForKey(std::string_view key) const;
  bool decodeBoolForKey(std::string_view key) const;
  double decodeDoubleForKey(std::string_view key) const;
  // The stored value, null when absent.
  const Value& decodeObjectForKey(std::string_view key) const;
  // The stored text; nothing when the key is absent or holds no text.
  std::optional<std::string> decodeStringForKey(std::string_view key) const;

 private:
  Value archive_;
};

}  // namespace plat
