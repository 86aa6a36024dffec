/*
 * Holds a tagged value whose small kinds sit in a union and whose other kinds sit in a shared box,
 * which is read by an unchecked cast that relies on the tag. Constructors set tag and box
 * together, and const readers test the tag first and answer a mismatch with a default or a shared
 * empty object. Writes go through mutableArray or mutableDictionary, which settle the kind and
 * then copy a shared box before handing out a reference. Destroying and comparing nested
 * containers both work through a list of pending values instead of the call stack.
 */
#include "platform/base/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <type_traits>

#include "platform/base/Object.h"
#include "platform/dispatch/Clock.h"

namespace plat {

namespace {

// The const readers return references, so a miss needs an object that outlives the call; these
// three serve every such miss and are never written.
const Value kNull;
const Value::Array kEmptyArray;
const Value::Dictionary kEmptyDictionary;

// The values a releasing thread still has to free, while it frees them; null otherwise.
thread_local std::vector<Value>* pendingRelease = nullptr;

// Moves the nested containers out and leaves their slots without a box, so destroying the slots
// afterwards frees nothing more. It may only run on a container that is itself about to be
// destroyed.
template <class Container>
void takeNestedContainers(Container& items, std::vector<Value>& into) {
  const auto take = [&into](Value& item) {
    if (item.isArray() || item.isDictionary()) into.push_back(std::move(item));
  };
  for (auto& item : items) {
    if constexpr (std::is_same_v<Container, Value::Array>)
      take(item);
    else
      take(item.second);
  }
}

// Frees an array or a dictionary whose last holder let go of it. Freeing its elements in place
// would free a deep tree by one nested call per level; instead the nested containers are moved to
// a list that the outermost release on this thread works through, so the stack stays flat.
template <class Container>
void releaseContainer(Container& items) {
  if (pendingRelease) {
    takeNestedContainers(items, *pendingRelease);
    return;
  }
  // For [[[]]], the outer array puts the middle one in this list; dropping the middle one
  // re-enters this function, which adds the inner one to the same list and returns. The depth of
  // calls is therefore the same for three levels as for a million.
  std::vector<Value> pending;
  takeNestedContainers(items, pending);
  if (pending.empty()) return;
  pendingRelease = &pending;
  while (!pending.empty()) {
    // Dropped here, the last one's container comes back through the branch above.
    const Value released = std::move(pending.back());
    // The value is moved out before this pop and dies only at the end of the turn, after it. Its
    // release may push to the list and reallocate it, so nothing may still refer to an element by
    // then.
    pending.pop_back();
  }
  // The pointer refers to a local of this call, so it must be null again before the call returns.
  pendingRelease = nullptr;
}

// Allocates arrays and dictionaries like std::allocator and releases their nested containers
// without recursion when the shared box is destroyed.
template <class T>
struct ContainerAllocator {
  using value_type = T;
  ContainerAllocator() = default;
  // allocate_shared rebinds the allocator to its own control block type, which needs this
  // conversion. There is no state to carry over, which is also why any two of them compare equal.
  template <class U>
  ContainerAllocator(const ContainerAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>{}.deallocate(p, n); }
  // The shared box calls this when its last holder goes. The nested containers have to be taken
  // out before destroy_at, which would otherwise free them by recursion.
  template <class U>
  void destroy(U* p) {
    if constexpr (std::is_same_v<U, Value::Array> || std::is_same_v<U, Value::Dictionary>)
      releaseContainer(*p);
    std::destroy_at(p);
  }
  template <class U>
  friend bool operator==(const ContainerAllocator&, const ContainerAllocator<U>&) noexcept {
    return true;
  }
};

// The pointer loses its type but keeps the right way to destroy T. The caller must set the type_
// that matches T, since nothing checks the cast back. Text and bytes hold no nested values, so
// they need no special release.
template <class T>
std::shared_ptr<void> box(T value) {
  if constexpr (std::is_same_v<T, Value::Array> || std::is_same_v<T, Value::Dictionary>)
    return std::allocate_shared<T>(ContainerAllocator<T>{}, std::move(value));
  else
    return std::make_shared<T>(std::move(value));
}

// The number at the start of the text after leading blanks, as the platform reads it.
double leadingDouble(const std::string& s) {
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
    ++p;
  char* end = nullptr;
  const double d = std::strtod(p, &end);
  // When strtod finds no number it leaves end at p, which tells "abc" from a text that really
  // starts with 0.
  return end == p ? 0.0 : d;
}

long long leadingInteger(const std::string& s) {
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
    ++p;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(p, &end, 10);
  if (end == p) return 0;
  return v;  // strtoll saturates at the limits, as the platform does
}

// A cast from a double outside the target's range is undefined, so NaN and both limits are handled
// first. The bound is 2^63: the largest long long, 2^63 - 1, has no exact double, and the first
// double too big is 2^63 itself.
long long saturate(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
  if (d <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
  return static_cast<long long>(d);
}

std::string describeDouble(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  // Below 1e15 a whole double is exact and fits a long long, so 3.0 becomes "3" and not an
  // exponent form; 1e20 goes on to the search below and becomes "1e+20".
  if (d == std::trunc(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", d);
  // Prefer the shortest text that reads back to the same double.
  for (int precision = 1; precision <= 17; ++precision) {
    char candidate[32];
    std::snprintf(candidate, sizeof candidate, "%.*g", precision, d);
    // For 0.1 the first try, "0.1", already reads back equal, while 1.0 / 3 fails until sixteen
    // digits are written.
    if (std::strtod(candidate, nullptr) == d) return candidate;
  }
  return buf;
}

}  // namespace

Date Date::now() {
  return Date{Clock::current().secondsSince1970()};
}

// UInt is used only above the signed maximum: 5 becomes Int and 9223372036854775808 becomes UInt.
// Equality relies on this when it treats an Int and a UInt as different without comparing them.
Value::Value(unsigned long long u) {
  if (u <= static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
    type_ = Type::Int;
    num_.i = static_cast<long long>(u);
  } else {
    type_ = Type::UInt;
    num_.u = u;
  }
}
// A null pointer gives the empty text, not a null value, because a std::string must not be built
// from null.
Value::Value(const char* s) : type_(Type::String), box_(box(std::string(s ? s : ""))) {}
Value::Value(std::string s) : type_(Type::String), box_(box(std::move(s))) {}
Value::Value(Data d) : type_(Type::Data), box_(box(std::move(d))) {}
Value::Value(Array a) : type_(Type::Array), box_(box(std::move(a))) {}
Value::Value(Dictionary d) : type_(Type::Dictionary), box_(box(std::move(d))) {}
// A null pointer leaves the value Null, so the Object kind always has an object behind it;
// className() and description() dereference it without a check.
Value::Value(std::shared_ptr<Object> o) {
  if (o) {
    type_ = Type::Object;
    box_ = std::move(o);
  }
}

Value Value::array(std::initializer_list<Value> items) {
  return Value(Array(items));
}
Value Value::dictionary(std::initializer_list<std::pair<const std::string, Value>> items) {
  // When a key is listed twice, the map keeps the first entry.
  if (items.size() != 0) return Value(Dictionary(items));
  // Empty dictionaries are made everywhere (a default, a fallback) and most stay empty: they
  // share one box, which the first write to any of them copies, as every shared box is.
  static const std::shared_ptr<void> empty = box(Dictionary{});
  Value value;
  value.type_ = Type::Dictionary;
  // The static holds one reference and this value another, so mutableBoxed() sees a count of at
  // least two and copies before any write; the common box stays empty.
  value.box_ = empty;
  return value;
}

bool Value::boolValue() const {
  switch (type_) {
    case Type::Bool:
      return num_.b;
    case Type::Int:
      return num_.i != 0;
    case Type::UInt:
      return num_.u != 0;
    case Type::Double:
      return num_.d != 0;
    case Type::String: {
      const auto& s = boxed<std::string>();
      std::size_t i = 0;
      while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
        ++i;
      // After one sign and any zeros, the next character decides: " +007" stops at '7' and is
      // true, while "-0" runs out and "0.5" stops at '.', so both are false.
      if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
      while (i < s.size() && s[i] == '0')
        ++i;
      if (i >= s.size()) return false;
      const char c = s[i];
      return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    default:
      return false;
  }
}

std::int64_t Value::integerValue() const {
  switch (type_) {
    case Type::Bool:
      return num_.b ? 1 : 0;
    case Type::Int:
      return num_.i;
    case Type::UInt:
      return static_cast<std::int64_t>(num_.u);  // wraps like the platform's
    case Type::Double:
      return saturate(num_.d);
    case Type::String:
      return leadingInteger(boxed<std::string>());
    case Type::Date:
      return saturate(num_.d);
    default:
      return 0;
  }
}

// Only doubles are saturated to int here. Other kinds go through integerValue() and keep the low
// 32 bits, so the integer 4294967297 gives 1.
int Value::intValue() const {
  if (type_ == Type::Double) {
    const double d = num_.d;
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<int>::max();
    if (d <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
  }
  return static_cast<int>(integerValue());
}

std::uint64_t Value::unsignedLongLongValue() const {
  switch (type_) {
    case Type::UInt:
      return num_.u;
    case Type::Double:
      return num_.d <= 0 ? 0 : num_.d >= 1.8446744073709552e19 ? ~0ULL : static_cast<std::uint64_t>(num_.d);
    case Type::String: {
      const auto& s = boxed<std::string>();
      const char* p = s.c_str();
      while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
      // Negative text is read as signed and then wraps, so "-1" gives 18446744073709551615, just
      // as the integer -1 does. Other text needs strtoull, since leadingInteger() would stop at
      // the signed maximum.
      if (*p == '-') return static_cast<std::uint64_t>(leadingInteger(s));
      char* end = nullptr;
      const unsigned long long v = std::strtoull(p, &end, 10);
      return end == p ? 0 : v;
    }
    default:
      return static_cast<std::uint64_t>(integerValue());
  }
}

double Value::doubleValue() const {
  switch (type_) {
    case Type::Bool:
      return num_.b ? 1 : 0;
    case Type::Int:
      return static_cast<double>(num_.i);
    case Type::UInt:
      return static_cast<double>(num_.u);
    case Type::Double:
    case Type::Date:
      return num_.d;
    case Type::String:
      return leadingDouble(boxed<std::string>());
    default:
      return 0;
  }
}

std::string Value::stringValue() const {
  switch (type_) {
    case Type::String:
      return boxed<std::string>();
    case Type::Bool:
      return num_.b ? "1" : "0";
    case Type::Int:
      return std::to_string(num_.i);
    case Type::UInt:
      return std::to_string(num_.u);
    case Type::Double:
    case Type::Date:
      return describeDouble(num_.d);
    default:
      return {};
  }
}

// The pointer leads into the box, not to a copy, so it is valid only while some value still holds
// that box. The same goes for the next three accessors.
const std::string* Value::asString() const {
  return type_ == Type::String ? &boxed<std::string>() : nullptr;
}
const Data* Value::asData() const {
  return type_ == Type::Data ? &boxed<Data>() : nullptr;
}
const Value::Array* Value::asArray() const {
  return type_ == Type::Array ? &boxed<Array>() : nullptr;
}
const Value::Dictionary* Value::asDictionary() const {
  return type_ == Type::Dictionary ? &boxed<Dictionary>() : nullptr;
}
// The static cast is valid because the constructor stored the pointer as an Object, after any
// conversion from a derived class.
std::shared_ptr<Object> Value::asObject() const {
  return type_ == Type::Object ? std::static_pointer_cast<Object>(box_) : nullptr;
}
// Booleans count as numbers here, but text is not parsed: "5" gives 1970.
Date Value::dateValue() const {
  if (type_ == Type::Date || isNumber()) return Date{doubleValue()};
  return Date{};
}

std::size_t Value::size() const {
  if (type_ == Type::Array) return boxed<Array>().size();
  if (type_ == Type::Dictionary) return boxed<Dictionary>().size();
  return 0;
}

const Value& Value::operator[](std::string_view key) const {
  if (type_ != Type::Dictionary) return kNull;
  const auto& d = boxed<Dictionary>();
  const auto it = d.find(key);
  return it == d.end() ? kNull : it->second;
}

const Value& Value::operator[](std::size_t index) const {
  if (type_ != Type::Array) return kNull;
  const auto& a = boxed<Array>();
  // The int overload casts its index, so -1 arrives as a huge number and gives null like any index
  // past the end.
  return index < a.size() ? a[index] : kNull;
}

bool Value::contains(std::string_view key) const {
  return type_ == Type::Dictionary && boxed<Dictionary>().find(key) != boxed<Dictionary>().end();
}

std::vector<std::string> Value::keys() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : dictionaryItems())
    out.push_back(k);
  return out;
}

// The copy is one level deep: nested containers still share their boxes and are copied when they
// are written in turn. The type must already match T. A reference from here must not be kept
// across a copy of the value, as a write through it would then show in both.
template <class T>
T& Value::mutableBoxed() {
  if (box_.use_count() > 1) box_ = box(boxed<T>());
  return *static_cast<T*>(box_.get());
}

// A missing key is added as null, so chains build their own levels: on a null v, v["a"]["b"] = 1
// makes v a dictionary, then its new entry "a".
Value& Value::operator[](const std::string& key) {
  return mutableDictionary()[key];
}

bool Value::erase(std::string_view key) {
  // Tested first because mutableDictionary() would replace a value of another kind with an empty
  // dictionary.
  if (type_ != Type::Dictionary) return false;
  auto& d = mutableDictionary();
  // The search comes after mutableDictionary(), which may swap in a copied map; an iterator found
  // earlier would belong to the old one.
  const auto it = d.find(key);
  if (it == d.end()) return false;
  d.erase(it);
  return true;
}

// Taking the argument by value lets an array be added to itself: with v = [1], the argument shares
// v's box, so v is copied before the write and ends as [1, [1]], not as a cycle.
void Value::push_back(Value value) {
  mutableArray().push_back(std::move(value));
}

const Value::Array& Value::arrayItems() const {
  return type_ == Type::Array ? boxed<Array>() : kEmptyArray;
}
const Value::Dictionary& Value::dictionaryItems() const {
  return type_ == Type::Dictionary ? boxed<Dictionary>() : kEmptyDictionary;
}

Value::Array& Value::mutableArray() {
  if (type_ != Type::Array) *this = Value(Array{});
  return mutableBoxed<Array>();
}

Value::Dictionary& Value::mutableDictionary() {
  if (type_ != Type::Dictionary) *this = Value(Dictionary{});
  return mutableBoxed<Dictionary>();
}

namespace {

using PendingPairs = std::vector<std::pair<const Value*, const Value*>>;

bool isContainer(const Value& v) {
  return v.isArray() || v.isDictionary();
}

// Compares two values without looking into their elements: the pairs of elements that still need
// comparing are left in `pending`, so a deep tree is compared without recursion.
bool equalAtTop(const Value& a, const Value& b, PendingPairs& pending) {
  using T = Value::Type;
  // Numbers are compared before the kinds are, so true, 1 and 1.0 are all equal. Two integers
  // compare exactly; once a double is involved, both sides are compared as doubles.
  if (a.isNumber() && b.isNumber()) {
    const bool aInt = a.type() != T::Double, bInt = b.type() != T::Double;
    if (aInt && bInt) {
      if (a.type() == T::UInt || b.type() == T::UInt) {
        // A UInt never fits Int's range.
        return a.type() == b.type() && a.unsignedLongLongValue() == b.unsignedLongLongValue();
      }
      return a.integerValue() == b.integerValue();
    }
    return a.doubleValue() == b.doubleValue();
  }
  if (a.type() != b.type()) return false;
  const auto compareLater = [&pending](const Value& x, const Value& y) {
    // Plain elements are compared at once, so a difference ends the work early and this call goes
    // no deeper than one level. A container against a plain value is put off too and then fails on
    // its kind.
    if (!isContainer(x) && !isContainer(y)) return equalAtTop(x, y, pending);
    pending.emplace_back(&x, &y);
    return true;
  };
  switch (a.type()) {
    case T::Null:
      return true;
    case T::Date:
      return a.doubleValue() == b.doubleValue();
    case T::String:
      return *a.asString() == *b.asString();
    case T::Data:
      return *a.asData() == *b.asData();
    case T::Array: {
      const Value::Array& x = *a.asArray();
      const Value::Array& y = *b.asArray();
      // Copies that were never written still share one box, so they are equal without a walk.
      if (&x == &y) return true;
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i) {
        if (!compareLater(x[i], y[i])) return false;
      }
      return true;
    }
    case T::Dictionary: {
      const Value::Dictionary& x = *a.asDictionary();
      const Value::Dictionary& y = *b.asDictionary();
      if (&x == &y) return true;
      if (x.size() != y.size()) return false;
      // Both maps are sorted by key and equal in size, so they can be walked in step and j needs
      // no end test of its own.
      for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
        if (i->first != j->first || !compareLater(i->second, j->second)) return false;
      }
      return true;
    }
    case T::Object:
      return a.asObject() == b.asObject();
    default:
      return false;
  }
}

}  // namespace

bool operator==(const Value& a, const Value& b) {
  PendingPairs pending;
  if (!equalAtTop(a, b, pending)) return false;
  while (!pending.empty()) {
    // This copies the pair out, because the pop and later pushes would invalidate a reference into
    // the list. The pointers themselves lead into a and b, which are not changed meanwhile.
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (!equalAtTop(*x, *y, pending)) return false;
  }
  return true;
}

std::string Value::description() const {
  switch (type_) {
    case Type::Data:
      // Only data at the top is shortened to its size; data inside an array or a dictionary is
      // written by toJSON() as Base64 text.
      return "<" + std::to_string(boxed<Data>().size()) + " bytes>";
    case Type::Date:
      return "<date " + describeDouble(num_.d) + ">";
    case Type::Object:
      return "<" + asObject()->description() + ">";
    default:
      return toJSON();
  }
}

std::string Value::className() const {
  switch (type_) {
    case Type::Null:
      return "NSNull";
    case Type::Bool:
    case Type::Int:
    case Type::UInt:
    case Type::Double:
      return "NSNumber";
    case Type::String:
      return "NSString";
    case Type::Data:
      return "NSData";
    case Type::Date:
      return "NSDate";
    case Type::Array:
      return "NSArray";
    case Type::Dictionary:
      return "NSDictionary";
    case Type::Object:
      return asObject()->className();
  }
  return "NSObject";
}

std::ostream& operator<<(std::ostream& os, const Value& v) {
  return os << v.description();
}

}  // namespace plat
