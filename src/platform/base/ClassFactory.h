#pragma once
// Creates objects by class name, for class names read from configuration. Only classes that
// were registered explicitly can be created: a name from data never reaches anything else.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Object.h"

namespace plat {

class SelectorTable;

class ClassFactory {
 public:
  using Creator = std::function<std::shared_ptr<Object>()>;

  static ClassFactory& shared();

  template <class T>
  void registerClass(const std::string& name) {
    registerClass(
        name, [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); }, selectorsOf<T>());
  }
  void registerClass(const std::string& name, Creator creator, const SelectorTable* selectors = nullptr);
  void unregisterClass(std::string_view name);

  bool hasClass(std::string_view name) const;
  // A new instance, or nullptr for a class that was not registered.
  std::shared_ptr<Object> create(std::string_view name) const;
  // Whether instances of the class answer the selector (false for unknown classes).
  bool classRespondsToSelector(std::string_view name, std::string_view selector) const;
  std::vector<std::string> classNames() const;

 private:
  template <class T>
  static const SelectorTable* selectorsOf() {
    if constexpr (requires { T::classSelectors(); }) {
      return &T::classSelectors();
    } else {
      return nullptr;
    }
  }

  struct Entry {
    Creator creator;
    const SelectorTable* selectors = nullptr;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> classes_;
};

}  // namespace plat
