/*
 * Keeps model objects as dictionaries of values, typed at run time by class descriptions that
 * chain to a base class. Incoming data meets the same declarations in two ways: conforms judges
 * its shape strictly and names the first mismatch, while fromDictionary creates an object through
 * the shared registry and fill maps its members leniently, turning what does not fit into null. On
 * the way out, toDictionary flattens nested objects, and archive tags them with class names so
 * that unarchive and copy can rebuild them. Creating by name needs the class registered first.
 */
#include "appframework/ActiveObject.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace appfw {

namespace {

constexpr const char* kArchiveClass = "$class";
constexpr const char* kArchiveProperties = "$properties";

std::shared_ptr<ActiveObject> objectOf(const plat::Value& value) {
  return value.as<ActiveObject>();
}

// The whole text has to be a number: "12" gives the integer 12, "1.5" stops the integer parse at
// the point and is read as a real, and "12abc" gives null.
plat::Value number(const plat::Value& value) {
  if (value.isNumber() || value.isBool()) return value;
  const std::string* text = value.asString();
  if (!text || text->empty()) return {};
  char* end = nullptr;
  // strtoll sets errno only when it fails, so an ERANGE left by an earlier call would send a good
  // integer down the real-number path.
  errno = 0;
  const long long whole = std::strtoll(text->c_str(), &end, 10);
  // A whole number past 64 bits is read as the real number it is, never clamped.
  if (*end == '\0' && errno != ERANGE) return plat::Value(whole);
  const double real = std::strtod(text->c_str(), &end);
  // strtod also accepts "inf" and "nan" and overflows to infinity on "1e999"; the finite check
  // turns all of these into null.
  if (*end == '\0' && std::isfinite(real)) return plat::Value(real);
  return {};
}

plat::Value text(const plat::Value& value) {
  if (value.isString()) return value;
  if (value.isNumber() || value.isBool()) return plat::Value(value.stringValue());
  return {};
}

// Numbers and numeric text count as seconds since 1970, the same unit the archive writes.
plat::Value date(const plat::Value& value) {
  if (value.isDate()) return value;
  const plat::Value n = number(value);
  if (n.isNull()) return {};
  return plat::Value(plat::Date{n.doubleValue()});
}

// An object already built passes through as the same instance if its class is the wanted one or
// derives from it. Anything else has to be a dictionary from which a new object can be made.
plat::Value instanceOf(const std::string& className, const plat::Value& value) {
  if (const auto object = objectOf(value)) {
    const ActiveClass* wanted = ActiveClassRegistry::shared().find(className);
    if (wanted && object->objectClass().isKindOf(*wanted)) return value;
    return {};
  }
  if (auto made = ActiveObject::fromDictionary(className, value)) return plat::Value(std::move(made));
  return {};
}

plat::Value dictionaryOf(const plat::Value& value);

// Whether a number lies within 64 bits (signed below zero, unsigned above).
bool within64Bits(const plat::Value& number) {
  if (number.type() != plat::Value::Type::Double) return true;
  const double d = number.doubleValue();
  // The lower bound is included and the upper one is not. The text "9223372036854775808" overflows
  // strtoll, arrives here as the real 2^63 and passes; "99999999999999999999" arrives as 1e20 and
  // is refused.
  return std::isfinite(d) && d >= -9223372036854775808.0 && d < 18446744073709551616.0;
}

bool conformsAt(const ActiveClass& cls, const plat::Value& dictionary, const std::string& path,
                std::string* where);

bool memberConforms(const PropertyDecl& decl, const plat::Value& value, const std::string& path,
                    std::string* where) {
  // Returns false so that a check can end in "|| refuse(path)"; the place is recorded only when
  // that check fails.
  const auto refuse = [&](const std::string& at) {
    if (where) *where = at;
    return false;
  };
  // An empty text is how these services say "none" for a member of any kind.
  if (value.isNull() || (value.isString() && value.asString()->empty())) return true;
  // Null both for a member without an element class and for a class nobody registered; in either
  // case only the outer shape of the value is checked.
  const ActiveClass* element =
      decl.elementClass.empty() ? nullptr : ActiveClassRegistry::shared().find(decl.elementClass);
  switch (decl.kind) {
    case PropertyKind::Number:
    case PropertyKind::NumberText:
    case PropertyKind::Date: {
      if (value.isDate()) return decl.kind == PropertyKind::Date || refuse(path);
      const plat::Value n = number(value);
      return (!n.isNull() && within64Bits(n)) || refuse(path);
    }
    case PropertyKind::Text:
      // The mapping would take a number as its text; a service that sends the member as text
      // never sends a number there, so a number is an answer of another shape.
      return value.isString() || refuse(path);
    case PropertyKind::List:
    case PropertyKind::Records:
      if (!value.isArray()) return refuse(path);
      if (!element) return true;
      // A list of records holds records: the mapping would drop every other element and leave
      // an answer of numbers an empty list.
      for (std::size_t i = 0; i < value.size(); ++i) {
        // Items are named by index from zero, so the third entry of "Data.items" is reported as
        // "Data.items.2".
        const std::string at = path + "." + std::to_string(i);
        if (!value[i].isDictionary()) return refuse(at);
        if (!conformsAt(*element, value[i], at, where)) return false;
      }
      return true;
    case PropertyKind::Record:
      if (!value.isDictionary()) return refuse(path);
      return !element || conformsAt(*element, value, path, where);
    case PropertyKind::Map:
    case PropertyKind::Object:
      // For an object already built, the mapping itself is the test: it gives null when the object
      // is not of the declared class.
      if (value.as<ActiveObject>()) return !ActiveObject::mapValue(decl, value).isNull() || refuse(path);
      if (!value.isDictionary()) return refuse(path);
      return !element || conformsAt(*element, value, path, where);
    case PropertyKind::Any:
      return true;
  }
  return refuse(path);
}

// Walks the declared members, inherited ones first, and stops at the first that fails. Keys the
// class does not declare are ignored, so a service may add members without being refused.
bool conformsAt(const ActiveClass& cls, const plat::Value& dictionary, const std::string& path,
                std::string* where) {
  if (!dictionary.isDictionary()) {
    if (where) *where = path;
    return false;
  }
  for (const auto& decl : cls.allProperties()) {
    const std::string at = path.empty() ? decl.name : path + "." + decl.name;
    const bool present = dictionary.contains(decl.name);
    // The answer's own lists are never null: a list that is not there is left out (its model
    // then holds nothing). The services do send null for a record that is not there, and deeper
    // in a record for a list that is not there.
    const bool answersOwn = path.empty() || path == "Data";
    const bool list = decl.kind == PropertyKind::List || decl.kind == PropertyKind::Records;
    // With a declared list "items", {} passes and {"items": null} is refused at "items". A null
    // list inside a "Data" record is refused too, but one in "Data.owner" passes.
    if (list && answersOwn && present && dictionary[decl.name].isNull()) {
      if (where) *where = at;
      return false;
    }
    if (!memberConforms(decl, dictionary[decl.name], at, where)) return false;
  }
  return true;
}

// Recurses through arrays and dictionaries, so an object at any depth becomes a plain dictionary.
// Other values, dates included, stay as they are.
plat::Value plain(const plat::Value& value) {
  if (const auto object = objectOf(value)) return object->toDictionary();
  if (value.isArray()) {
    plat::Value out = plat::Value::array();
    for (const auto& item : value.arrayItems())
      out.push_back(plain(item));
    return out;
  }
  if (value.isDictionary()) return dictionaryOf(value);
  return value;
}

plat::Value dictionaryOf(const plat::Value& value) {
  plat::Value out = plat::Value::dictionary();
  for (const auto& [key, item] : value.dictionaryItems())
    out.set(key, plain(item));
  return out;
}

// Writes an object as its class name plus its declared properties that hold a value. The recursion
// lets objects inside lists and dictionaries carry their own class names.
plat::Value toArchive(const plat::Value& value) {
  if (const auto object = objectOf(value)) {
    plat::Value properties = plat::Value::dictionary();
    for (const auto& decl : object->objectClass().allProperties()) {
      const plat::Value& item = object->value(decl.name);
      if (!item.isNull()) properties.set(decl.name, toArchive(item));
    }
    return plat::Value::dictionary({{kArchiveClass, object->className()}, {kArchiveProperties, properties}});
  }
  if (value.isArray()) {
    plat::Value out = plat::Value::array();
    for (const auto& item : value.arrayItems())
      out.push_back(toArchive(item));
    return out;
  }
  if (value.isDictionary()) {
    plat::Value out = plat::Value::dictionary();
    for (const auto& [key, item] : value.dictionaryItems())
      out.set(key, toArchive(item));
    return out;
  }
  // JSON has no date type, so a date becomes a dictionary with one marker key that fromArchive
  // recognises.
  if (value.isDate()) return plat::Value::dictionary({{"$date", value.dateValue().secondsSince1970}});
  return value;
}

plat::Value fromArchive(const plat::Value& value) {
  if (value.isArray()) {
    plat::Value out = plat::Value::array();
    for (const auto& item : value.arrayItems())
      out.push_back(fromArchive(item));
    return out;
  }
  if (!value.isDictionary()) return value;
  // The size check leaves a dictionary that has "$date" beside other keys as an ordinary
  // dictionary.
  if (value.contains("$date") && value.size() == 1)
    return plat::Value(plat::Date{value["$date"].doubleValue()});
  if (value.contains(kArchiveClass)) {
    auto object = ActiveClassRegistry::shared().create(value[kArchiveClass].stringValue());
    // An unregistered class gives null here; when the value belonged to a property of an outer
    // object, setValue then leaves that property unset.
    if (!object) return {};
    // Values go in through setValue without the mapping of fill, because the archive already holds
    // them in their mapped form.
    for (const auto& [key, item] : value[kArchiveProperties].dictionaryItems())
      object->setValue(key, fromArchive(item));
    return plat::Value(std::move(object));
  }
  plat::Value out = plat::Value::dictionary();
  for (const auto& [key, item] : value.dictionaryItems())
    out.set(key, fromArchive(item));
  return out;
}

// Objects are compared by content, not by identity, and arrays item by item so that this also
// holds for the objects inside them. An object never equals a value that is not one.
bool sameValue(const plat::Value& a, const plat::Value& b) {
  const auto oa = objectOf(a);
  const auto ob = objectOf(b);
  if (oa || ob) return oa && ob && oa->equals(*ob);
  if (a.isArray() && b.isArray()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!sameValue(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

}  // namespace

// The base is kept as a bare pointer, so it has to outlive this class.
ActiveClass::ActiveClass(std::string name, const ActiveClass* base, std::vector<PropertyDecl> properties,
                         Factory factory)
    : name_(std::move(name)), base_(base), properties_(std::move(properties)), factory_(std::move(factory)) {}

// Base properties come first. A name declared again in a derived class appears twice, and since
// fill works in this order, the derived mapping is the one that stays.
std::vector<PropertyDecl> ActiveClass::allProperties() const {
  std::vector<PropertyDecl> all = base_ ? base_->allProperties() : std::vector<PropertyDecl>{};
  all.insert(all.end(), properties_.begin(), properties_.end());
  return all;
}

// Looks in the class itself before its base, so a redeclared property hides the inherited one.
const PropertyDecl* ActiveClass::property(std::string_view name) const {
  for (const auto& decl : properties_)
    if (decl.name == name) return &decl;
  return base_ ? base_->property(name) : nullptr;
}

// A class counts as a kind of itself. Equal names are enough, so two descriptions of one class at
// different addresses still match.
bool ActiveClass::isKindOf(const ActiveClass& other) const {
  for (const ActiveClass* cls = this; cls; cls = cls->base_)
    if (cls == &other || cls->name_ == other.name_) return true;
  return false;
}

// The empty path marks the top of the answer, where conformsAt applies its stricter rule for null
// lists.
bool ActiveClass::conforms(const plat::Value& dictionary, std::string* where) const {
  return conformsAt(*this, dictionary, "", where);
}

ActiveClassRegistry& ActiveClassRegistry::shared() {
  // Class declarations, like the classes themselves, live for the whole process.
  static ActiveClassRegistry registry;
  return registry;
}

// Registers the bases along with the class, so they can be found by name too. A name already
// present keeps its first class, and only pointers are stored, so descriptions must stay alive.
void ActiveClassRegistry::add(const ActiveClass& cls) {
  for (const ActiveClass* c = &cls; c; c = c->base())
    classes_.emplace(c->name(), c);
}

const ActiveClass* ActiveClassRegistry::find(std::string_view name) const {
  const auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

ActiveObjectPtr ActiveClassRegistry::create(std::string_view name) const {
  const ActiveClass* cls = find(name);
  return cls ? cls->create() : nullptr;
}

const ActiveClass& ActiveObject::activeClass() {
  static const ActiveClass cls = ActiveClass::of<ActiveObject>("ActiveObject", nullptr, {});
  return cls;
}

const plat::Value& ActiveObject::value(std::string_view property) const {
  return properties_[property];
}

// Null is never stored: setting it removes the property. Unset and null are therefore the same to
// equals, which compares the key lists.
void ActiveObject::setValue(const std::string& property, plat::Value value) {
  if (value.isNull())
    properties_.erase(property);
  else
    properties_.set(property, std::move(value));
}

// A value that cannot be converted gives null rather than an error. Callers that must tell a bad
// answer from a missing member use conforms on the raw dictionary.
plat::Value ActiveObject::mapValue(const PropertyDecl& decl, const plat::Value& value) {
  switch (decl.kind) {
    case PropertyKind::Number:
      return number(value);
    case PropertyKind::Text:
    case PropertyKind::NumberText:
      return text(value);
    case PropertyKind::Date:
      return date(value);
    case PropertyKind::List: {
      if (!value.isArray()) return {};
      if (decl.elementClass.empty()) return value;
      plat::Value out = plat::Value::array();
      // Items that are not dictionaries are dropped, so [{...}, 5] becomes a list of one object;
      // the result can be shorter than the input.
      for (const auto& item : value.arrayItems())
        if (item.isDictionary())
          if (auto made = fromDictionary(decl.elementClass, item))
            out.push_back(plat::Value(std::move(made)));
      return out;
    }
    case PropertyKind::Map:
      if (!value.isDictionary()) return {};
      if (decl.elementClass.empty()) return value;
      return instanceOf(decl.elementClass, value);
    case PropertyKind::Object:
      return instanceOf(decl.elementClass, value);
    // Record and Records keep the raw dictionaries and build no objects, even if an element class
    // is declared; that class serves only the check in memberConforms.
    case PropertyKind::Record:
      return value.isDictionary() ? value : plat::Value();
    case PropertyKind::Records:
      return value.isArray() ? value : plat::Value();
    case PropertyKind::Any:
      return value;
  }
  return {};
}

// Changes only members whose key is present, so a partial dictionary updates an object in place. A
// key that is present with null or an unusable value clears its member.
void ActiveObject::fill(const plat::Value& dictionary) {
  if (!dictionary.isDictionary()) return;
  for (const auto& decl : objectClass().allProperties())
    if (dictionary.contains(decl.name)) setValue(decl.name, mapValue(decl, dictionary[decl.name]));
}

// Null means the input was no dictionary or the class is not registered; members that do not fit
// never make it fail.
ActiveObjectPtr ActiveObject::fromDictionary(std::string_view className, const plat::Value& dictionary) {
  if (!dictionary.isDictionary()) return nullptr;
  auto object = ActiveClassRegistry::shared().create(className);
  if (object) object->fill(dictionary);
  return object;
}

plat::Value ActiveObject::toDictionary() const {
  return dictionaryOf(properties_);
}

std::string ActiveObject::toJSON() const {
  return toDictionary().toJSON();
}

// Goes through the archive form in memory, so nested objects are rebuilt instead of shared. The
// object has to be owned by a shared_ptr, or shared_from_this throws.
ActiveObjectPtr ActiveObject::copy() const {
  auto made = fromArchive(toArchive(plat::Value(std::const_pointer_cast<ActiveObject>(
      std::static_pointer_cast<const ActiveObject>(shared_from_this())))));
  if (auto object = objectOf(made)) return object;
  // A class that was never registered still copies, one level deep.
  auto object = objectClass().create();
  object->properties_ = properties_;
  return object;
}

// The class names must be identical, so a derived object never equals a base one even with the
// same values.
bool ActiveObject::equals(const ActiveObject& other) const {
  if (className() != other.className()) return false;
  const auto mine = properties_.keys();
  if (mine != other.properties_.keys()) return false;
  for (const auto& key : mine)
    if (!sameValue(properties_[key], other.properties_[key])) return false;
  return true;
}

// The top level takes every stored value, declared or not, while objects nested in it go through
// toArchive, which writes declared properties only.
plat::Data ActiveObject::archive() const {
  plat::Value properties = plat::Value::dictionary();
  for (const auto& [key, item] : properties_.dictionaryItems())
    properties.set(key, toArchive(item));
  const std::string json =
      plat::Value::dictionary({{kArchiveClass, className()}, {kArchiveProperties, properties}}).toJSON();
  return plat::Data(json.begin(), json.end());
}

// Bad JSON, a root without a class name and an unregistered class all end in the same error and
// null. On success the caller's error is left untouched, and it may be null.
ActiveObjectPtr ActiveObject::unarchive(const plat::Data& data, plat::Error* error) {
  plat::Error parseError;
  const plat::Value root = plat::Value::fromJSON(
      std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), &parseError);
  if (root.isDictionary() && root.contains(kArchiveClass))
    if (auto object = objectOf(fromArchive(root))) return object;
  if (error)
    *error = plat::Error("appfw.ActiveObject", 1,
                         plat::Value::dictionary({{"reason", "not an archive of a known class"}}));
  return nullptr;
}

}  // namespace appfw
