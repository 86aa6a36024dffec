/*
 * Answers lookups, filters, sorts and aggregates over a list of model objects held in memory.
 * Filtering and sorting build a new list that shares the same objects and leave the receiver's
 * list as it was. Text formats are turned into a predicate first, and both format lookups then go
 * through the predicate methods. Aggregates read one property by name from the objects; sum and
 * average share one accumulation, whose number type is settled by the first object.
 */
#include "foundation/orm/ZXUResultSet.h"

#include <algorithm>
#include <cstdint>

#include "foundation/orm/ZXUClass.h"
#include "foundation/orm/ZXUObject.h"
#include "foundation/orm/ZXUPredicate.h"

std::optional<std::string> ZXUResultSet::objectClassName() const {
  // The name is taken from the first object alone, so an empty result has none to give.
  if (dataArray_.empty()) return std::nullopt;
  return dataArray_.front()->className();
}

std::shared_ptr<ZXUObject> ZXUResultSet::objectAtIndex(std::size_t index) const {
  // An index past the end gives nullptr instead of an exception, and the subscript form inherits
  // this.
  return index < dataArray_.size() ? dataArray_[index] : nullptr;
}

std::shared_ptr<ZXUObject> ZXUResultSet::objectAtIndexedSubscript(std::size_t index) const {
  return objectAtIndex(index);
}

std::shared_ptr<ZXUObject> ZXUResultSet::firstObject() const {
  return dataArray_.empty() ? nullptr : dataArray_.front();
}

std::shared_ptr<ZXUObject> ZXUResultSet::lastObject() const {
  return dataArray_.empty() ? nullptr : dataArray_.back();
}

std::size_t ZXUResultSet::indexOfObject(const ZXUObject& object) const {
  for (std::size_t i = 0; i < dataArray_.size(); ++i) {
    // Equality is the object's own isEqual, not its address, so a separate instance that counts as
    // equal is found too.
    if (dataArray_[i]->isEqual(object)) return i;
  }
  return ZXUNotFound;
}

std::size_t ZXUResultSet::indexOfObjectWhere(std::string_view format) const {
  const auto predicate = ZXUPredicate::predicateWithFormat(format);
  // A format that yields no predicate gives the same answer as a search without a match.
  return predicate ? indexOfObjectWithPredicate(*predicate) : ZXUNotFound;
}

std::size_t ZXUResultSet::indexOfObjectWithPredicate(const ZXUPredicate& predicate) const {
  // Every object is tested before the first match is taken, and that match is then located again
  // through isEqual.
  const ZXUResultSet matching = objectsWithPredicate(predicate);
  return matching.empty() ? ZXUNotFound : indexOfObject(*matching.firstObject());
}

ZXUResultSet ZXUResultSet::objectsWhere(std::string_view format) const {
  const auto predicate = ZXUPredicate::predicateWithFormat(format);
  // Callers cannot tell a format that yields no predicate from one that matched nothing: both give
  // an empty set.
  return predicate ? objectsWithPredicate(*predicate) : ZXUResultSet();
}

ZXUResultSet ZXUResultSet::objectsWithPredicate(const ZXUPredicate& predicate) const {
  std::vector<std::shared_ptr<ZXUObject>> matching;
  for (const auto& object : dataArray_) {
    // Only the pointer is copied, so a change made to an object through the new set shows in this
    // one as well.
    if (predicate.evaluateWithObject(plat::Value(object))) matching.push_back(object);
  }
  return ZXUResultSet(std::move(matching));
}

ZXUResultSet ZXUResultSet::sortedResultsUsingProperty(const std::string& property, bool ascending) const {
  return sortedResultsUsingDescriptors({ZXUSortDescriptor{property, ascending}});
}

namespace {

// Orders any two values: missing values first, then values that compare, then by kind.
int sortOrder(const plat::Value& a, const plat::Value& b) {
  if (const auto order = ZXUCompareValues(a, b)) return *order;
  if (a.isNull() != b.isNull()) return a.isNull() ? -1 : 1;
  // Kinds rank by their position in the Value::Type enumeration, so reordering it would change how
  // a column of mixed kinds sorts.
  const auto ka = static_cast<int>(a.type()), kb = static_cast<int>(b.type());
  return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

}  // namespace

ZXUResultSet ZXUResultSet::sortedResultsUsingDescriptors(const std::vector<ZXUSortDescriptor>& keys) const {
  std::vector<std::shared_ptr<ZXUObject>> sorted = dataArray_;
  // Keys are tried in turn and a later one counts only when all earlier ones tie. With a ascending
  // and b descending, the pairs (1,2), (1,5), (0,9) come out as (0,9), (1,5), (1,2). Objects equal
  // on every key keep their present order.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
    for (const auto& key : keys) {
      const int order = sortOrder(a->valueForKeyPath(key.key), b->valueForKeyPath(key.key));
      // Descending flips the test instead of reversing the result, so ties keep their order in
      // both directions.
      if (order != 0) return key.ascending ? order < 0 : order > 0;
    }
    return false;
  });
  return ZXUResultSet(std::move(sorted));
}

namespace {

// One pass that replaces the held object when a later value compares to it exactly as `wanted`: -1
// for smaller, 1 for larger. Equal values, and pairs that have no order, leave the held object in
// place.
std::shared_ptr<ZXUObject> extreme(const std::vector<std::shared_ptr<ZXUObject>>& objects,
                                   const std::string& property, int wanted) {
  if (objects.empty()) return nullptr;
  std::shared_ptr<ZXUObject> held = objects.front();
  plat::Value heldValue = held->valueForKey(property);
  for (std::size_t i = 1; i < objects.size(); ++i) {
    plat::Value value = objects[i]->valueForKey(property);
    const auto order = ZXUCompareValues(value, heldValue);
    if (order && *order == wanted) {
      held = objects[i];
      heldValue = std::move(value);
    }
  }
  return held;
}

// Integer widths collapse into two 64-bit accumulators, while float and double stay apart so that
// each is added in its own precision.
enum class SumType { None, Signed, Unsigned, Float, Double };

SumType sumTypeOf(int kind) {
  switch (kind) {
    case ZXUResultSet::Int32:
    case ZXUResultSet::Int16:
    case ZXUResultSet::Int64:
      return SumType::Signed;
    case ZXUResultSet::UInt32:
    case ZXUResultSet::UInt16:
    case ZXUResultSet::UInt64:
      return SumType::Unsigned;
    case ZXUResultSet::Float:
      return SumType::Float;
    case ZXUResultSet::Double:
      return SumType::Double;
    default:
      return SumType::None;
  }
}

// Only the accumulator named by `type` is filled; the others stay zero and must not be read.
struct Sum {
  SumType type = SumType::None;
  std::int64_t s = 0;
  std::uint64_t u = 0;
  float f = 0;
  double d = 0;
};

Sum sumOf(const std::vector<std::shared_ptr<ZXUObject>>& objects, const std::string& property) {
  Sum sum;
  if (objects.empty()) return sum;
  // The first object fixes the kind for the whole run, and later values are converted to it. An
  // empty list returns earlier with SumType::None, which callers turn into a null value.
  sum.type = sumTypeOf(ZXUResultSet::numberKindOfObject(*objects.front(), property));
  for (const auto& object : objects) {
    const plat::Value value = object->valueForKey(property);  // a missing value reads as 0
    switch (sum.type) {
      case SumType::Signed:
        sum.s += value.integerValue();
        break;
      case SumType::Unsigned:
        sum.u += value.unsignedLongLongValue();
        break;
      case SumType::Float:
        // Each step is rounded to float, so a long sum carries float precision even though it is
        // handed out as a double.
        sum.f += static_cast<float>(value.doubleValue());
        break;
      case SumType::Double:
        sum.d += value.doubleValue();
        break;
      case SumType::None:
        break;
    }
  }
  return sum;
}

}  // namespace

std::shared_ptr<ZXUObject> ZXUResultSet::minOfProperty(const std::string& property) const {
  return extreme(dataArray_, property, -1);
}

std::shared_ptr<ZXUObject> ZXUResultSet::maxOfProperty(const std::string& property) const {
  return extreme(dataArray_, property, 1);
}

plat::Value ZXUResultSet::sumOfProperty(const std::string& property) const {
  const Sum sum = sumOf(dataArray_, property);
  switch (sum.type) {
    case SumType::Signed:
      return plat::Value(static_cast<long long>(sum.s));
    case SumType::Unsigned:
      return plat::Value(static_cast<unsigned long long>(sum.u));
    case SumType::Float:
      return plat::Value(static_cast<double>(sum.f));
    case SumType::Double:
      return plat::Value(sum.d);
    case SumType::None:
      break;
  }
  return {};
}

plat::Value ZXUResultSet::averageOfProperty(const std::string& property) const {
  const Sum sum = sumOf(dataArray_, property);
  const auto n = dataArray_.size();
  switch (sum.type) {
    case SumType::Signed:
      // The count is made signed first; dividing by the unsigned size would turn a negative sum
      // into a huge positive number. A sum of -7 over 2 objects gives -3. An empty list never gets
      // here, since its type is None, so the divisor is at least 1.
      return plat::Value(static_cast<long long>(sum.s / static_cast<std::int64_t>(n)));
    case SumType::Unsigned:
      return plat::Value(static_cast<unsigned long long>(sum.u / n));
    case SumType::Float:
      return plat::Value(static_cast<double>(sum.f / static_cast<float>(n)));
    case SumType::Double:
      return plat::Value(sum.d / static_cast<double>(n));
    case SumType::None:
      break;
  }
  return {};
}

int ZXUResultSet::numberKindOfObject(const ZXUObject& object, const std::string& property) {
  const ZXUDeclaredProperty* declared = object.objectClass().findDeclaredProperty(property);
  if (!declared) return NotANumber;
  // The second character of the text is the type code: "Tq" gives Int64 at once, whereas an '@'
  // there marks an object type and leads on to the value itself.
  const std::string attributes = declared->attributeText();
  // A scalar property answers with its declared width; an object property with its value's.
  if (attributes.size() >= 2 && attributes[1] != '@') {
    switch (attributes[1]) {
      case 'i':
        return Int32;
      case 'I':
        return UInt32;
      case 's':
        return Int16;
      case 'S':
        return UInt16;
      case 'Q':
      case 'L':
        return UInt64;
      case 'q':
      case 'l':
        return Int64;
      case 'f':
        return Float;
      case 'd':
        return Double;
      default:
        return NotANumber;
    }
  }
  // For an object property the answer can differ from one object to the next, because it depends
  // on the value held now; a missing value is NotANumber.
  const plat::Value value = declared->get(object);
  switch (value.type()) {
    case plat::Value::Type::Int:
      return Int64;
    case plat::Value::Type::UInt:
      return UInt64;
    case plat::Value::Type::Double:
      return Double;
    default:
      return NotANumber;
  }
}
