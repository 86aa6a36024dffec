/*
 * Keeps a process-wide registry of model classes by name and derives from each description the
 * property map that saving, reading and table creation rely on. mapRelation walks a class and its
 * bases, mapProperty adds each entry to a fresh copy of the map, and the finished map is published
 * through an atomic pointer that mappedProperties reads without a lock. Replaced maps stay alive
 * in maps_, so pointers already handed out remain valid. Configuration lookups walk the same chain
 * of bases and stop at the first class that gives an answer.
 */
#include "foundation/orm/ZXUClass.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "foundation/orm/ZXUObject.h"
#include "foundation/orm/ZXUPorperty.h"
#include "foundation/orm/ZXUSQLIdentifier.h"

namespace {

// Holds plain pointers and owns nothing: a class adds itself in its constructor and removes itself
// in its destructor.
struct ClassRegistry {
  std::mutex mutex;
  std::map<std::string, const ZXUClass*, std::less<>> classes;
};

ClassRegistry& classRegistry() {
  // Created on first use, so a class built during static initialization of another source file
  // finds the registry ready.
  static ClassRegistry r;
  return r;
}

}  // namespace

std::string ZXUDeclaredProperty::attributeText() const {
  // The referenced class is asked for its name when the text is needed, not when the property is
  // declared, so two classes can refer to each other. A class named Owner gives T@"Owner".
  if (declaredClass) return "T@\"" + declaredClass().name() + "\"";
  return attributes;
}

const ZXUPropertyEntry* ZXUPropertyMap::find(std::string_view name) const {
  for (const auto& entry : entries_) {
    if (entry.propertyName == name) return &entry;
  }
  return nullptr;
}

// The statement caches and the last-found pointers are left out on purpose. The copy is about to
// gain a column, which would make the old texts wrong, and the pointers lead into the other map's
// nodes.
ZXUPropertyMap::ZXUPropertyMap(const ZXUPropertyMap& other)
    : entries_(other.entries_),
      insertColumns_(other.insertColumns_),
      refersToObjects_(other.refersToObjects_),
      makesCells_(other.makesCells_),
      insertPlaceholders_(other.insertPlaceholders_) {}

// Looks first at the last statement used, then at the per-table cache under the lock, and builds
// the text only when both miss. The cache is keyed by table alone, so conflictKeys has to be the
// same for a given table throughout the life of the map; later lists are not compared.
const std::string& ZXUPropertyMap::insertStatement(const std::string& table,
                                                   const std::vector<std::string>* conflictKeys) const {
  auto& last = conflictKeys ? lastSkippingStatement_ : lastStatement_;
  // The acquire load pairs with the release stores below, so a thread that sees the pointer also
  // sees the finished text behind it.
  if (const Statement* found = last.load(std::memory_order_acquire); found && found->first == table)
    return found->second;
  auto& statements = conflictKeys ? skippingStatements_ : statements_;
  std::lock_guard lock(statementsMutex_);
  if (const auto it = statements.find(table); it != statements.end()) {
    last.store(&*it, std::memory_order_release);
    return it->second;
  }
  std::string sql;
  // A refused table or key name leaves the text empty, and that empty result is cached like any
  // other.
  const auto name = ZXUSQLIdentifier::quoted(table);
  if (name) sql = "INSERT INTO " + *name + " (" + insertColumns_ + ") VALUES (" + insertPlaceholders_ + ")";
  if (name && conflictKeys) {
    sql += " ON CONFLICT (";
    for (std::size_t i = 0; i < conflictKeys->size(); ++i) {
      const auto column = ZXUSQLIdentifier::quoted((*conflictKeys)[i]);
      if (!column) {
        sql.clear();
        break;
      }
      if (i) sql += ", ";
      sql += *column;
    }
    if (!sql.empty()) sql += ") DO NOTHING";
  }
  // Entries of a std::map stay where they are: the text can be handed out.
  const Statement& made = *statements.emplace(table, std::move(sql)).first;
  last.store(&made, std::memory_order_release);
  return made.second;
}

ZXUClass::ZXUClass(ZXUClassDescription description, const ZXUClass* superclass, Creator creator)
    : description_(std::move(description)), superclass_(superclass), creator_(std::move(creator)) {
  // The base is complete by now, so the inherited table name is known.
  const auto table = tableName();
  // An empty table name, given here or inherited, falls back to the class's own name.
  defaultTableName_ = table && !table->empty() ? *table : description_.name;
  auto& registry = classRegistry();
  std::lock_guard lock(registry.mutex);
  registry.classes.emplace(description_.name, this);  // the first class of a name keeps it
}

ZXUClass::~ZXUClass() {
  auto& registry = classRegistry();
  std::lock_guard lock(registry.mutex);
  const auto it = registry.classes.find(description_.name);
  // A second class of the same name was never entered, so its destructor must not remove the entry
  // of the first.
  if (it != registry.classes.end() && it->second == this) registry.classes.erase(it);
}

const ZXUClass* ZXUClass::named(std::string_view name) {
  auto& registry = classRegistry();
  std::lock_guard lock(registry.mutex);
  const auto it = registry.classes.find(name);
  return it == registry.classes.end() ? nullptr : it->second;
}

bool ZXUClass::isSubclassOf(const ZXUClass& other) const {
  // Starts with the class itself, so a class counts as a subclass of itself.
  for (const ZXUClass* c = this; c; c = c->superclass_) {
    if (c == &other) return true;
  }
  return false;
}

const ZXUDeclaredProperty* ZXUClass::findDeclaredProperty(std::string_view name) const {
  for (const ZXUClass* c = this; c; c = c->superclass_) {
    for (const auto& property : c->description_.properties) {
      if (property.name == name) return &property;
    }
  }
  return nullptr;
}

std::shared_ptr<ZXUObject> ZXUClass::create() const {
  auto object = creator_();
  object->initialize();
  return object;
}

// --- Configuration: what a class does not say, its base says ---

std::optional<std::string> ZXUClass::tableName() const {
  // An empty string counts as given and ends the walk, so a class can use it to drop the table
  // name of its base.
  for (const ZXUClass* c = this; c; c = c->superclass_) {
    if (c->description_.tableName) return c->description_.tableName;
  }
  return std::nullopt;
}

namespace {
// Returned by reference where no class gives a list, so it has to outlive the call; a local vector
// would leave callers with a dangling reference.
const std::vector<std::string> kNoNames;
}

const std::vector<std::string>& ZXUClass::primaryKeys() const {
  // An empty list counts as an answer too: a class that gives one has no primary key even if its
  // base has.
  for (const ZXUClass* c = this; c; c = c->superclass_) {
    if (c->description_.primaryKeys) return *c->description_.primaryKeys;
  }
  return kNoNames;
}

bool ZXUClass::autoIncrement() const {
  for (const ZXUClass* c = this; c; c = c->superclass_) {
    if (c->description_.autoIncrement) return *c->description_.autoIncrement;
  }
  return false;
}

const std::vector<std::string>& ZXUClass::ignoredProperties() const {
  for (const ZXUClass* c = this; c; c = c->superclass_) {
    if (c->description_.ignoredProperties) return *c->description_.ignoredProperties;
  }
  return kNoNames;
}

std::optional<std::vector<std::string>> ZXUClass::indices() const {
  for (const ZXUClass* c = this; c; c = c->superclass_) {
    if (c->description_.indices) return c->description_.indices;
  }
  return std::nullopt;
}

// --- Property mapping ---

void ZXUClass::mapProperty(const std::string& name, int type, const std::optional<std::string>& className,
                           const plat::Value& defaultValue) const {
  std::lock_guard lock(ZXUObject::progressLock());
  // The first entry of a name wins. mapRelation goes from the class up to its bases, so a
  // redeclared property keeps the derived version, and an entry mapped by hand beforehand is not
  // replaced.
  if (map_ && map_->contains(name)) return;
  // The current map may be in use by readers without a lock, so the new entry goes into a copy and
  // the old map is left untouched.
  auto next = map_ ? std::make_shared<ZXUPropertyMap>(*map_) : std::make_shared<ZXUPropertyMap>();
  ZXUPropertyEntry entry;
  entry.propertyName = name;
  entry.propertyClassName = className.value_or("");
  entry.propertyDefaultvalue = defaultValue;
  entry.propertyType = type;
  entry.accessor = findDeclaredProperty(name);
  // Direct text binding is preferred, then direct integer binding. Anything else goes through a
  // cell, and a single such column sets makesCells_ for the whole map.
  if (entry.accessor && entry.accessor->text) {
    entry.binding = ZXUPropertyEntry::Binding::Text;
  } else if (entry.accessor && entry.accessor->integer) {
    entry.binding = ZXUPropertyEntry::Binding::Integer;
  } else {
    next->makesCells_ = true;
  }
  next->entries_.push_back(std::move(entry));
  // The insert statement's texts, as assembleInsertSql writes them.
  const auto column = ZXUSQLIdentifier::quoted(name).value_or("\"\"");
  // The entry has already been added, so size 1 means the first column and no comma. Both lists
  // grow together, which keeps columns and placeholders equal in number: after two entries the
  // placeholders read "\n?, \n?".
  if (next->entries_.size() > 1) {
    next->insertColumns_ += ", ";
    next->insertPlaceholders_ += ", ";
  }
  next->insertColumns_ += "\n" + column;
  next->insertPlaceholders_ += "\n?";
  if (type == ZXUPropertyKindObject || type == ZXUPropertyKindArray) next->refersToObjects_ = true;
  maps_.push_back(next);
  // Before the class is mapped nothing is published, so lock-free readers never see a map with
  // only some of the columns. Afterwards an added property becomes visible at once.
  if (mapped_) published_.store(next.get(), std::memory_order_release);
  map_ = std::move(next);
}

void ZXUClass::mapProperty(const std::string& name, int type, const plat::Value& defaultValue) const {
  mapProperty(name, type, std::nullopt, defaultValue);
}

void ZXUClass::mapProperty(const std::string& name, const std::string& className,
                           const plat::Value& defaultValue) const {
  mapProperty(name, ZXUPropertyKindObject, className, defaultValue);
}

bool ZXUClass::isRelationMapped() const {
  std::lock_guard lock(ZXUObject::progressLock());
  return mapped_;
}

std::shared_ptr<const ZXUPropertyMap> ZXUClass::properties() const {
  std::lock_guard lock(ZXUObject::progressLock());
  // Entries added by hand do not count as a mapping yet, so the answer is nullptr until
  // mapRelation has finished.
  if (!mapped_) return nullptr;
  return map_;
}

const ZXUPropertyMap* ZXUClass::mappedProperties() const {
  if (const ZXUPropertyMap* map = published_.load(std::memory_order_acquire)) return map;
  mapRelation();
  return published_.load(std::memory_order_acquire);
}

// The lock is not held during the walk, so two threads may map the same class together. That does
// no harm: mapProperty skips names already present, and both threads see the same declarations.
void ZXUClass::mapRelation() const {
  if (isRelationMapped()) return;
  // The list comes from the nearest class that gives one and applies to the properties of all
  // bases as well.
  const auto ignored = ignoredProperties();
  // ZXUObject's own fields are never stored: the walk ends at its direct child.
  for (const ZXUClass* c = this; c; c = c->superclass_) {
    for (const auto& property : c->description_.properties) {
      const std::string& name = property.name;
      // A trailing underscore keeps a property out of the table, as if it were listed as ignored.
      if (name.empty() || name.back() == '_') continue;
      if (std::find(ignored.begin(), ignored.end(), name) != ignored.end()) continue;
      const std::string attributes = property.attributeText();
      // Declared kinds are folded into fewer column kinds: the integer widths become Integer,
      // float and double become Real, strings become Text. The default passed along ends up in the
      // DEFAULT clause of the column.
      switch (ZXUPorperty::typeOfProperty(attributes)) {
        case ZXUPropertyKindInt32:
        case ZXUPropertyKindInt16:
        case ZXUPropertyKindInt64:
          mapProperty(name, ZXUPropertyKindInteger, plat::Value(0));
          break;
        case ZXUPropertyKindFloat:
        case ZXUPropertyKindDouble:
          mapProperty(name, ZXUPropertyKindReal, plat::Value(0));
          break;
        case ZXUPropertyKindString:
          mapProperty(name, ZXUPropertyKindText, plat::Value(""));
          break;
        case ZXUPropertyKindDate:
          mapProperty(name, ZXUPropertyKindDate, plat::Value(plat::Date{0}));
          break;
        case ZXUPropertyKindNumber:
          mapProperty(name, ZXUPropertyKindNumber, plat::Value(0));
          break;
        case ZXUPropertyKindArray:
          mapProperty(name, ZXUPropertyKindArray, plat::Value(plat::Value::Array{}));
          break;
        case ZXUPropertyKindDictionary:
          mapProperty(name, ZXUPropertyKindDictionary, plat::Value(plat::Value::Dictionary{}));
          break;
        case ZXUPropertyKindObject: {
          // Only a reference to a model class that exists gets a column.
          const auto className = ZXUPorperty::classNameOfProperty(attributes);
          // The registry is asked at this moment and the mapping is not repeated, so a class
          // unknown now gets no column later either. The default is null, as a reference has no
          // other neutral value.
          if (className && ZXUClass::named(*className)) mapProperty(name, *className, plat::Value());
          break;
        }
        default:
          break;  // not storable
      }
    }
  }
  std::lock_guard lock(ZXUObject::progressLock());
  mapped_ = true;
  // A class with nothing to store still gets an empty map, so mappedProperties has something to
  // return and its callers can use the pointer unchecked.
  if (!map_) {
    map_ = std::make_shared<const ZXUPropertyMap>();
    maps_.push_back(map_);
  }
  published_.store(map_.get(), std::memory_order_release);
}

void ZXUClass::resetForTesting() {
  // The classes are copied out first so that the registry lock is released before the progress
  // lock is taken; the two are never held together here.
  std::vector<const ZXUClass*> classes;
  {
    auto& registry = classRegistry();
    std::lock_guard lock(registry.mutex);
    for (const auto& [name, cls] : registry.classes)
      classes.push_back(cls);
  }
  std::lock_guard lock(ZXUObject::progressLock());
  for (const ZXUClass* cls : classes) {
    cls->published_.store(nullptr);
    cls->map_.reset();
    // This frees the maps that mappedProperties has handed out, so no other thread may be saving
    // or reading objects during the call.
    cls->maps_.clear();
    cls->mapped_ = false;
  }
  tablesBuilt().clear();
}
