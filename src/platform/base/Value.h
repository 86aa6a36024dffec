#pragma once
// The one dynamic value of the platform: null, booleans, numbers, text, bytes, dates, arrays,
// dictionaries with text keys and objects. It converts the way the platform does (a number from
// numeric text, the integer part of a double, a boolean from a number) and reads and writes JSON
// and XML property lists.
//
// Arrays and dictionaries are shared between copies and copied on the first write, so passing a
// large value around is cheap. Nothing walks a value by recursion: however deep a value is built,
// it is compared, written and destroyed with a bounded stack.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class Object;
struct Error;

// Raw bytes (the platform's data objects).
using Data = std::vector<std::uint8_t>;

// A moment in time as seconds since 1970-01-01T00:00:00Z, as the platform keeps dates.
struct Date {
  double secondsSince1970 = 0;
  static Date now();  // wall time of the current platform clock
  friend auto operator<=>(const Date&, const Date&) = default;
};

class Value {
 public:
  enum class Type { Null, Bool, Int, UInt, Double, String, Data, Date, Array, Dictionary, Object };
  using Array = std::vector<Value>;
  using Dictionary = std::map<std::string, Value, std::less<>>;

  // The deepest nesting of arrays and objects that JSON reading accepts: far more than any real
  // answer holds, and little enough that code walking a parsed value by recursion stays safe.
  static constexpr std::size_t kMaxJSONNesting = 512;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : type_(Type::Bool) { num_.b = b; }
  Value(int i) : Value(static_cast<long long>(i)) {}
  Value(long i) : Value(static_cast<long long>(i)) {}
  Value(long long i) : type_(Type::Int) { num_.i = i; }
  Value(unsigned int u) : Value(static_cast<long long>(u)) {}
  // Unsigned values that fit a signed 64-bit integer are kept as signed, like the platform's numbers.
  Value(unsigned long u) : Value(static_cast<unsigned long long>(u)) {}
  Value(unsigned long long u);
  Value(double d) : type_(Type::Double) { num_.d = d; }
  Value(const char* s);
  Value(std::string s);
  Value(std::string_view s) : Value(std::string(s)) {}
  Value(Data d);
  Value(Date d) : type_(Type::Date) { num_.d = d.secondsSince1970; }
  Value(Array a);
  Value(Dictionary d);
  Value(std::shared_ptr<Object> o);
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Value(std::shared_ptr<T> o) : Value(std::static_pointer_cast<Object>(std::move(o))) {}

  static Value array(std::initializer_list<Value> items = {});
  static Value dictionary(std::initializer_list<std::pair<const std::string, Value>> items = {});

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isBool() const { return type_ == Type::Bool; }
  // Booleans count as numbers, as the platform's numbers do.
  bool isNumber() const {
    return type_ == Type::Bool || type_ == Type::Int || type_ == Type::UInt || type_ == Type::Double;
  }
  bool isInteger() const { return type_ == Type::Int || type_ == Type::UInt; }
  bool isString() const { return type_ == Type::String; }
  bool isData() const { return type_ == Type::Data; }
  bool isDate() const { return type_ == Type::Date; }
  bool isArray() const { return type_ == Type::Array; }
  bool isDictionary() const { return type_ == Type::Dictionary; }
  bool isObject() const { return type_ == Type::Object; }

  // Conversions as the platform does them. Numbers convert between each other (a double gives
  // its integer part, saturated at the type's limits); text gives the number at its start after
  // leading blanks ("12abc" is 12, "abc" is 0); a boolean is 1 or 0; anything else is 0.
  bool boolValue() const;  // numbers: non-zero; text: "Y", "y", "T", "t" or a non-zero digit first
  int intValue() const;
  std::int64_t integerValue() const;
  std::int64_t longLongValue() const { return integerValue(); }
  std::uint64_t unsignedLongLongValue() const;
  double doubleValue() const;
  // Text: itself; numbers as the platform describes them ("1", "-2", "0.5", "1" for true); a date
  // as seconds; everything else the empty text.
  std::string stringValue() const;

  // Typed access without conversion: nullptr when the value is of another kind.
  const std::string* asString() const;
  const Data* asData() const;
  const Array* asArray() const;
  const Dictionary* asDictionary() const;
  std::shared_ptr<Object> asObject() const;
  template <class T>
  std::shared_ptr<T> as() const {
    return std::dynamic_pointer_cast<T>(asObject());
  }
  Date dateValue() const;  // a date, or a number taken as seconds since 1970; else 1970

  // Collections. Reading a missing key or index, or reading a non-collection, gives null.
  std::size_t size() const;  // elements of an array, entries of a dictionary, else 0
  bool empty() const { return size() == 0; }
  const Value& operator[](std::string_view key) const;
  const Value& operator[](std::size_t index) const;
  const Value& operator[](int index) const { return (*this)[static_cast<std::size_t>(index)]; }
  const Value& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  bool contains(std::string_view key) const;
  std::vector<std::string> keys() const;  // sorted
  // Writing turns a null value into an empty dictionary or array first.
  Value& operator[](const std::string& key);
  Value& operator[](const char* key) { return (*this)[std::string(key)]; }
  void set(const std::string& key, Value value) { (*this)[key] = std::move(value); }
  bool erase(std::string_view key);
  void push_back(Value value);
  const Array& arrayItems() const;            // empty for anything but an array
  const Dictionary& dictionaryItems() const;  // empty for anything but a dictionary
  Array& mutableArray();                      // turns a non-array into an empty array
  Dictionary& mutableDictionary();            // turns a non-dictionary into an empty dictionary

  // JSON. Reading fails (null, with the error set) on malformed text and on text nesting arrays
  // and objects deeper than kMaxJSONNesting. A text whose only fault is its encoding inside
  // strings (an ill-formed UTF-8 sequence, an escaped surrogate without its partner) is read
  // with each such sequence or escape as U+FFFD in its string, the rest as it stands. Writing
  // keeps integers exact, writes dates as seconds since 1970, data as Base64 text and objects as
  // null.
  static Value fromJSON(std::string_view text, Error* error = nullptr);
  std::string toJSON(bool pretty = false) const;
  // Whether JSON text nests its arrays and objects no deeper than kMaxJSONNesting, for text that
  // another JSON reader builds into its own tree: the same limit then holds for it. It stops at
  // the first level too many, so a hostile text costs no more than that.
  static bool jsonNestsWithinLimit(std::string_view text);

  // XML property lists (the platform's plist DTD, version 1.0). Reading fails on malformed
  // lists and on lists nested deeper than the XML reader allows (about 256 elements). Null and
  // objects cannot be written and fail the whole write.
  static Value fromPropertyList(std::string_view xml, Error* error = nullptr);
  std::string toPropertyList(Error* error = nullptr) const;

  // Equality as the platform's: numbers (and booleans) compare by value across kinds, objects by
  // identity, collections element by element.
  friend bool operator==(const Value& a, const Value& b);
  friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

  // A short description for logs and test failures (JSON-like).
  std::string description() const;
  // The platform's class name of the value, as its error and log texts name it: "NSNull",
  // "NSNumber", "NSString", "NSData", "NSDate", "NSArray", "NSDictionary", or an object's class.
  std::string className() const;

 private:
  Type type_ = Type::Null;
  union {
    bool b;
    long long i;
    unsigned long long u;
    double d;
  } num_{};
  std::shared_ptr<void> box_;  // string, data, array, dictionary or object

  template <class T>
  const T& boxed() const {
    return *static_cast<const T*>(box_.get());
  }
  template <class T>
  T& mutableBoxed();
};

std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace plat
