#pragma once
// What a value type says about being kept in a column, for model code that stores such values
// itself (the mapper's own columns do not ask it). A type conforms by specialising the template
// with these static members:
//
//   canBeStoredInSQLite()            whether it can be kept at all
//   columnTypeForObjectStorage()     the storage type it asks for
//   shouldBeStoredInBlob()           whether it goes into a blob
//   sqlBlobRepresentationOfSelf(v)   the blob of a value (nothing when it has none)
//   objectWithSQLBlobRepresentation(bytes)   the value back from its blob (nothing likewise)

#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/image/Image.h"

template <class T>
struct ZXUObjectPersistence;

// Images go into blobs as PNG.
template <>
struct ZXUObjectPersistence<plat::Image> {
  static bool canBeStoredInSQLite() { return true; }
  static std::string columnTypeForObjectStorage() { return "ZXUPropertyTypeData"; }
  static bool shouldBeStoredInBlob() { return true; }
  static std::optional<plat::Data> sqlBlobRepresentationOfSelf(const plat::Image& image);
  static std::optional<plat::Image> objectWithSQLBlobRepresentation(const plat::Data& bytes);
};

// Dates are kept as text, never as blobs.
template <>
struct ZXUObjectPersistence<plat::Date> {
  static bool canBeStoredInSQLite() { return true; }
  static std::string columnTypeForObjectStorage() { return "ZXUPropertyTypeString"; }
  static bool shouldBeStoredInBlob() { return false; }
  static std::optional<plat::Data> sqlBlobRepresentationOfSelf(const plat::Date&) { return std::nullopt; }
  static std::optional<plat::Date> objectWithSQLBlobRepresentation(const plat::Data&) { return std::nullopt; }
};
