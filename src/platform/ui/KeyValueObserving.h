#pragma once
// Key-value coding and observation for objects that declare their keys.
//
// A class declares its keys once, in a static table that chains to its base class's table:
//
//   const plat::KeyTable& Person::classKeys() {
//     static const plat::KeyTable table = plat::KeyTable(&plat::KeyValueObject::classKeys())
//         .add<Person>("name", [](const Person& p) { return plat::Value(p.name()); },
//                      [](Person& p, const plat::Value& v) { p.setName(v.stringValue()); });
//     return table;
//   }
//   const plat::KeyTable* Person::keyTable() const { return &classKeys(); }
//
// An observable property's setter wraps its change in willChangeValueForKey/didChangeValueForKey
// (or changeValueForKey); observers of that key then hear the old and new values. Observers are
// held weakly: an observer that went away is never called and is dropped. Nothing is computed
// for a key nobody observes. Observation is of one declared key; key paths serve reading and
// writing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

namespace plat {

enum KeyValueObservingOptions : unsigned {
  kObserveNew = 1,
  kObserveOld = 2,
  kObserveInitial = 4,  // the observer hears the current value when it starts observing
  kObservePrior = 8,    // the observer also hears before each change (isPrior, old value only)
};

struct KeyValueChange {
  std::string key;
  Value oldValue;  // with kObserveOld (and in prior notices)
  Value newValue;  // with kObserveNew
  bool isPrior = false;
  bool isInitial = false;
};

class KeyValueObject;

class KeyTable {
 public:
  using Getter = std::function<Value(const KeyValueObject&)>;
  using Setter = std::function<void(KeyValueObject&, const Value&)>;
  struct Entry {
    Getter get;
    Setter set;  // empty: read-only
  };

  explicit KeyTable(const KeyTable* parent = nullptr) : parent_(parent) {}

  KeyTable& add(std::string key, Getter get, Setter set = nullptr);
  template <class T>
  KeyTable& add(std::string key, std::function<Value(const T&)> get,
                std::function<void(T&, const Value&)> set = nullptr) {
    Setter s;
    if (set) s = [set](KeyValueObject& o, const Value& v) { set(static_cast<T&>(o), v); };
    return add(
        std::move(key), [get](const KeyValueObject& o) { return get(static_cast<const T&>(o)); },
        std::move(s));
  }

  const Entry* find(std::string_view key) const;
  std::vector<std::string> keys() const;

 private:
  const KeyTable* parent_;
  std::vector<std::pair<std::string, Entry>> entries_;
};

class KeyValueObject : public Object {
 public:
  using ObserverBlock = std::function<void(const KeyValueChange&)>;

  KeyValueObject();
  ~KeyValueObject() override;

  static const KeyTable& classKeys();
  virtual const KeyTable* keyTable() const { return &classKeys(); }

  // Null for a key the class does not declare.
  Value valueForKey(std::string_view key) const;
  // False (with an error) for an undeclared or read-only key.
  bool setValueForKey(const Value& value, std::string_view key, Error* error = nullptr);
  // "a.b.c": each step is a declared key of an object that codes keys, or a dictionary key.
  Value valueForKeyPath(std::string_view path) const;
  bool setValueForKeyPath(const Value& value, std::string_view path, Error* error = nullptr);

  template <class T>
  void addObserver(const std::shared_ptr<T>& observer, std::string key, unsigned options,
                   ObserverBlock block) {
    addObserverImpl(std::weak_ptr<const void>(observer), identity(observer.get()), std::move(key), options,
                    std::move(block));
  }
  // Every observation of the observer, or those of one key.
  template <class T>
  void removeObserver(const T* observer, std::string_view key = {}) {
    removeObserverImpl(identity(observer), key);
  }
  template <class T>
  void removeObserver(const std::shared_ptr<T>& observer, std::string_view key = {}) {
    removeObserver(observer.get(), key);
  }
  bool hasObservers(std::string_view key) const;

  static constexpr const char* kErrorDomain = "KeyValueCodingErrorDomain";

 protected:
  void willChangeValueForKey(std::string_view key);
  void didChangeValueForKey(std::string_view key);
  template <class F>
  void changeValueForKey(std::string_view key, F&& change) {
    if (!observations_) {
      change();
      return;
    }
    willChangeValueForKey(key);
    change();
    didChangeValueForKey(key);
  }

 private:
  struct Observation;
  struct Pending;
  template <class T>
  static const void* identity(const T* p) {
    if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<const void*>(p);
    } else {
      return static_cast<const void*>(p);
    }
  }
  void addObserverImpl(std::weak_ptr<const void> owner, const void* id, std::string key, unsigned options,
                       ObserverBlock block);
  void removeObserverImpl(const void* id, std::string_view key);

  std::unique_ptr<std::vector<std::shared_ptr<Observation>>> observations_;
  std::vector<Pending> pending_;
};

}  // namespace plat
