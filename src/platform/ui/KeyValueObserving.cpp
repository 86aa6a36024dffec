/*
 * Looks up declared keys through chained tables and tells observers about changes to them. A
 * change is bracketed by a will and a did call: the first saves the old value on a pending stack,
 * the second takes it off, reads the new value and calls the blocks. Blocks may add or remove
 * observers while they run, so each round of calls walks a copy of the observer list and checks a
 * shared removed flag.
 */
#include "platform/ui/KeyValueObserving.h"

#include <algorithm>

namespace plat {

// Held by shared_ptr, so a copied list and the live one share the same record and its removed
// flag.
struct KeyValueObject::Observation {
  std::weak_ptr<const void> owner;
  // The observer's address, compared on removal; it is not dereferenced.
  const void* id;
  std::string key;
  unsigned options;
  ObserverBlock block;
  bool removed = false;
};

// The old value of a change that has begun but not finished.
struct KeyValueObject::Pending {
  std::string key;
  Value oldValue;
};

KeyTable& KeyTable::add(std::string key, Getter get, Setter set) {
  // A key added twice to one table is not replaced: find returns the first entry.
  entries_.emplace_back(std::move(key), Entry{std::move(get), std::move(set)});
  return *this;
}

// Own entries come before the parent's, so a derived class can redeclare a key. The pointer leads
// into the table's vector, and a later add may invalidate it.
const KeyTable::Entry* KeyTable::find(std::string_view key) const {
  for (const auto& [k, e] : entries_) {
    if (k == key) return &e;
  }
  return parent_ ? parent_->find(key) : nullptr;
}

std::vector<std::string> KeyTable::keys() const {
  std::vector<std::string> out = parent_ ? parent_->keys() : std::vector<std::string>{};
  for (const auto& [k, e] : entries_)
    out.push_back(k);
  std::sort(out.begin(), out.end());
  // A key redeclared by a derived class would otherwise be listed twice; unique needs the sort
  // before it.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Defined here because the members need Observation and Pending as complete types.
KeyValueObject::KeyValueObject() = default;
KeyValueObject::~KeyValueObject() = default;

const KeyTable& KeyValueObject::classKeys() {
  static const KeyTable table;
  return table;
}

Value KeyValueObject::valueForKey(std::string_view key) const {
  const KeyTable* table = keyTable();
  const auto* entry = table ? table->find(key) : nullptr;
  return entry ? entry->get(*this) : Value();
}

bool KeyValueObject::setValueForKey(const Value& value, std::string_view key, Error* error) {
  const KeyTable* table = keyTable();
  const auto* entry = table ? table->find(key) : nullptr;
  if (!entry || !entry->set) {
    setError(error,
             Error::withDescription(kErrorDomain, 1,
                                    "the key \"" + std::string(key) + "\" cannot be set on " + className()));
    return false;
  }
  // Observers hear of this only if the setter itself announces the change.
  entry->set(*this, value);
  return true;
}

namespace {
Value stepInto(const Value& v, std::string_view key) {
  if (auto obj = v.as<KeyValueObject>()) return obj->valueForKey(key);
  return v[key];
}
}  // namespace

Value KeyValueObject::valueForKeyPath(std::string_view path) const {
  auto dot = path.find('.');
  Value v = valueForKey(path.substr(0, dot));
  // For "a.b.c" this reads "a", then steps into "b" and "c". A null on the way ends the walk and
  // is the result.
  while (dot != std::string_view::npos && !v.isNull()) {
    path = path.substr(dot + 1);
    dot = path.find('.');
    v = stepInto(v, path.substr(0, dot));
  }
  return v;
}

bool KeyValueObject::setValueForKeyPath(const Value& value, std::string_view path, Error* error) {
  const auto last = path.rfind('.');
  if (last == std::string_view::npos) return setValueForKey(value, path, error);
  // For "a.b.c" the holder is the value at "a.b", and "c" is set on it. The holder must be a
  // KeyValueObject, although reading can also step through other values.
  const Value holder = valueForKeyPath(path.substr(0, last));
  auto obj = holder.as<KeyValueObject>();
  if (!obj) {
    setError(error,
             Error::withDescription(kErrorDomain, 2,
                                    "the key path \"" + std::string(path) + "\" does not lead to an object"));
    return false;
  }
  return obj->setValueForKey(value, path.substr(last + 1), error);
}

void KeyValueObject::addObserverImpl(std::weak_ptr<const void> owner, const void* id, std::string key,
                                     unsigned options, ObserverBlock block) {
  // Created on first use; until then changeValueForKey runs the change with no bookkeeping.
  if (!observations_) observations_ = std::make_unique<std::vector<std::shared_ptr<Observation>>>();
  auto obs = std::make_shared<Observation>(
      Observation{std::move(owner), id, std::move(key), options, std::move(block)});
  // Duplicates are not merged: an observer added twice for a key is called twice. The record is
  // listed before the initial call, so the block can already remove it.
  observations_->push_back(obs);
  if (options & kObserveInitial) {
    KeyValueChange change;
    change.key = obs->key;
    change.isInitial = true;
    if (options & kObserveNew) change.newValue = valueForKey(obs->key);
    if (auto alive = obs->owner.lock()) obs->block(change);
  }
}

void KeyValueObject::removeObserverImpl(const void* id, std::string_view key) {
  if (!observations_) return;
  auto& list = *observations_;
  for (auto& o : list) {
    // Flagging comes before erasing so that a notification loop walking its own copy of the list
    // skips the observation as well.
    if (o->id == id && (key.empty() || o->key == key)) o->removed = true;
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& o) { return o->removed; }), list.end());
}

bool KeyValueObject::hasObservers(std::string_view key) const {
  if (!observations_) return false;
  return std::any_of(observations_->begin(), observations_->end(),
                     [&](const auto& o) { return !o->removed && o->key == key && !o->owner.expired(); });
}

void KeyValueObject::willChangeValueForKey(std::string_view key) {
  if (!hasObservers(key)) {
    // Most changes have no observer and nest in no other: the matching did-change then finds no
    // entry and reports a null old value, as this entry would have, so none is kept. Inside
    // another change the entry still marks which did-change it belongs to.
    if (!pending_.empty()) pending_.push_back({std::string(key), Value()});
    return;
  }
  // Read now, while the property still holds its old value.
  Pending p{std::string(key), valueForKey(key)};
  const auto snapshot = *observations_;
  for (const auto& o : snapshot) {
    if (o->removed || o->key != key || !(o->options & kObservePrior)) continue;
    auto alive = o->owner.lock();
    if (!alive) continue;
    KeyValueChange change;
    change.key = p.key;
    change.isPrior = true;
    // A prior notice carries the old value only if kObserveOld was asked for too.
    if (o->options & kObserveOld) change.oldValue = p.oldValue;
    o->block(change);
  }
  pending_.push_back(std::move(p));
}

void KeyValueObject::didChangeValueForKey(std::string_view key) {
  Value oldValue;
  // Searched from the newest entry, so nested changes of the same key each get their own old
  // value: the inner did call takes the inner entry.
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
    if (it->key == key) {
      oldValue = std::move(it->oldValue);
      // next(it).base() is the forward iterator to the element that the reverse iterator points
      // at.
      pending_.erase(std::next(it).base());
      break;
    }
  }
  // Checked after the entry is taken off, so no stale entry remains if the observers went away
  // during the change.
  if (!hasObservers(key)) return;
  const Value newValue = valueForKey(key);
  const auto snapshot = *observations_;
  for (const auto& o : snapshot) {
    if (o->removed || o->key != key) continue;
    auto alive = o->owner.lock();
    if (!alive) continue;
    KeyValueChange change;
    change.key = std::string(key);
    if (o->options & kObserveOld) change.oldValue = oldValue;
    if (o->options & kObserveNew) change.newValue = newValue;
    o->block(change);
  }
  // Expired observers are dropped here, once the blocks have run.
  auto& list = *observations_;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const auto& o) { return o->removed || o->owner.expired(); }),
             list.end());
}

}  // namespace plat
