#pragma once
// What every class-level query answers: a fully loaded, unchanging list of model objects, with
// positional access, filtering and sorting into new result sets, and aggregates of one property.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/orm/ZXUCollection.h"
#include "platform/base/Value.h"

class ZXUResultSet : public ZXUCollection {
 public:
  // Numeric kinds of a property value (numberKindOfObject), by the value's number type.
  enum NumberKind : int {
    Int32 = 0,
    UInt32 = 1,
    Int16 = 2,
    UInt16 = 3,
    UInt64 = 5,
    Int64 = 6,
    Float = 8,
    Double = 9,
    NotANumber = 10,  // booleans, characters, anything that is not a number
  };

  ZXUResultSet() = default;
  explicit ZXUResultSet(std::vector<std::shared_ptr<ZXUObject>> objects) : dataArray_(std::move(objects)) {}

  const std::vector<std::shared_ptr<ZXUObject>>& dataArray() const { return dataArray_; }
  void setDataArray(std::vector<std::shared_ptr<ZXUObject>> objects) { dataArray_ = std::move(objects); }

  std::size_t count() const override { return dataArray_.size(); }
  bool empty() const { return dataArray_.empty(); }
  std::optional<std::string> objectClassName() const override;
  std::shared_ptr<ZXUObject> objectAtIndex(std::size_t index) const override;
  std::shared_ptr<ZXUObject> objectAtIndexedSubscript(std::size_t index) const override;
  std::shared_ptr<ZXUObject> operator[](std::size_t index) const { return objectAtIndexedSubscript(index); }
  std::shared_ptr<ZXUObject> firstObject() const override;
  std::shared_ptr<ZXUObject> lastObject() const override;
  // The object at `index` as its model class; nullptr when out of range or of another class.
  template <class T>
  std::shared_ptr<T> objectAt(std::size_t index) const {
    return std::dynamic_pointer_cast<T>(objectAtIndex(index));
  }

  std::size_t indexOfObject(const ZXUObject& object) const override;
  std::size_t indexOfObjectWhere(std::string_view format) const override;
  std::size_t indexOfObjectWithPredicate(const ZXUPredicate& predicate) const override;
  ZXUResultSet objectsWhere(std::string_view format) const override;
  ZXUResultSet objectsWithPredicate(const ZXUPredicate& predicate) const override;
  ZXUResultSet sortedResultsUsingProperty(const std::string& property, bool ascending) const override;
  ZXUResultSet sortedResultsUsingDescriptors(const std::vector<ZXUSortDescriptor>& keys) const override;

  // The object holding the smallest (largest) value; ties keep the earliest. nullptr when empty.
  std::shared_ptr<ZXUObject> minOfProperty(const std::string& property) const;
  std::shared_ptr<ZXUObject> maxOfProperty(const std::string& property) const;
  // The sum (a signed or unsigned 64-bit integer, or a double) over every object, in the kind of
  // the first object's value (a missing value counts 0); null when that is not a number.
  plat::Value sumOfProperty(const std::string& property) const;
  // The sum divided by count(): truncated for integer kinds; null when empty or not a number.
  plat::Value averageOfProperty(const std::string& property) const;
  // The numeric kind of the object's value for the property.
  static int numberKindOfObject(const ZXUObject& object, const std::string& property);

 private:
  std::vector<std::shared_ptr<ZXUObject>> dataArray_;
};
