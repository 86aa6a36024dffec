#pragma once
// What a collection of model objects answers (implemented by ZXUResultSet).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/orm/ZXUSortDescriptor.h"

class ZXUObject;
class ZXUPredicate;
class ZXUResultSet;

// The position answered when nothing is found: the largest signed 64-bit integer.
inline constexpr std::size_t ZXUNotFound = 0x7fffffffffffffffULL;

class ZXUCollection {
 public:
  virtual ~ZXUCollection() = default;

  virtual std::size_t count() const = 0;
  // The class name of the first object; nothing when empty.
  virtual std::optional<std::string> objectClassName() const = 0;
  // The object at `index`; nullptr when the index is not below count().
  virtual std::shared_ptr<ZXUObject> objectAtIndex(std::size_t index) const = 0;
  virtual std::shared_ptr<ZXUObject> objectAtIndexedSubscript(std::size_t index) const = 0;
  virtual std::shared_ptr<ZXUObject> firstObject() const = 0;
  virtual std::shared_ptr<ZXUObject> lastObject() const = 0;
  // Positions of the first object equal to `object` (the model base's equality) or matching the
  // predicate; ZXUNotFound when there is none.
  virtual std::size_t indexOfObject(const ZXUObject& object) const = 0;
  virtual std::size_t indexOfObjectWhere(std::string_view format) const = 0;
  virtual std::size_t indexOfObjectWithPredicate(const ZXUPredicate& predicate) const = 0;
  // New collections; the one called on never changes.
  virtual ZXUResultSet objectsWhere(std::string_view format) const = 0;
  virtual ZXUResultSet objectsWithPredicate(const ZXUPredicate& predicate) const = 0;
  virtual ZXUResultSet sortedResultsUsingProperty(const std::string& property, bool ascending) const = 0;
  virtual ZXUResultSet sortedResultsUsingDescriptors(const std::vector<ZXUSortDescriptor>& keys) const = 0;
};
