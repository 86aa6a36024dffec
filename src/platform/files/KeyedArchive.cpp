/*
 * Stores members under keys in a dictionary Value, turns a root Value into a property-list file
 * and back, and reads members out by kind. Encoding works in memory only; the disk is reached
 * through the two static functions. The decoders check the stored kind before taking a value, so a
 * wrong kind gives the same answer as a missing key.
 */
#include "platform/files/KeyedArchive.h"

#include "platform/files/AtomicFile.h"

namespace plat {

void KeyedArchiver::encodeInt64(std::int64_t value, const std::string& key) {
  archive_.set(key, Value(static_cast<long long>(value)));
}

void KeyedArchiver::encodeBool(bool value, const std::string& key) {
  archive_.set(key, Value(value));
}

void KeyedArchiver::encodeDouble(double value, const std::string& key) {
  archive_.set(key, Value(value));
}

void KeyedArchiver::encodeObject(const Value& value, const std::string& key) {
  if (value.isNull()) {
    // Encoding null also takes away what was stored under the key before, so the last call for a
    // key decides.
    archive_.erase(key);
    return;
  }
  archive_.set(key, value);
}

bool KeyedArchiver::archiveRootObject(const Value& root, const std::string& path, mode_t mode, Error* error) {
  Error failure;
  // The text is made in full first; when that fails, the file at `path` has not been touched.
  const std::string xml = root.toPropertyList(&failure);
  if (failure) {
    setError(error, std::move(failure));
    return false;
  }
  return AtomicFile::write(path, xml, mode, error);
}

std::optional<Value> KeyedArchiver::unarchiveObjectWithFile(const std::string& path, Error* error) {
  const auto bytes = AtomicFile::read(path, error);
  if (!bytes) return std::nullopt;
  Error failure;
  // A root of any kind is returned; it is KeyedUnarchiver that treats one that is no dictionary as
  // empty.
  Value root = Value::fromPropertyList(*bytes, &failure);
  if (failure) {
    setError(error, std::move(failure));
    return std::nullopt;
  }
  return root;
}

KeyedUnarchiver::KeyedUnarchiver(Value archive)
    : archive_(archive.isDictionary() ? std::move(archive) : Value::dictionary()) {}

bool KeyedUnarchiver::containsValueForKey(std::string_view key) const {
  // True for a value of any kind, so a typed read of the same key may still give its empty value.
  return archive_.contains(key);
}

std::int64_t KeyedUnarchiver::decodeInt64ForKey(std::string_view key) const {
  const Value& value = archive_[key];
  // No conversion is made: a stored 2.5 reads as 0, not 2.
  return value.isInteger() ? value.integerValue() : 0;
}

bool KeyedUnarchiver::decodeBoolForKey(std::string_view key) const {
  const Value& value = archive_[key];
  return value.isBool() && value.boolValue();
}

double KeyedUnarchiver::decodeDoubleForKey(std::string_view key) const {
  const Value& value = archive_[key];
  // An integer 3 reads as 3.0, while a stored true reads as 0.0 and not 1.0.
  return value.isNumber() && !value.isBool() ? value.doubleValue() : 0.0;
}

const Value& KeyedUnarchiver::decodeObjectForKey(std::string_view key) const {
  // The reference can point into archive_, so it must not be kept longer than this unarchiver.
  return archive_[key];
}

std::optional<std::string> KeyedUnarchiver::decodeStringForKey(std::string_view key) const {
  if (const auto* text = archive_[key].asString()) return *text;
  return std::nullopt;
}

}  // namespace plat
