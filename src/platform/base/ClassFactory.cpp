/*
 * Keeps a map from class name to creator and optional selector table, with one mutex around each
 * access to it. Creation and selector queries both start from the name, and an unknown one gives
 * nullptr or false.
 */
#include "platform/base/ClassFactory.h"

#include "platform/base/SelectorTable.h"

namespace plat {

ClassFactory& ClassFactory::shared() {
  static ClassFactory factory;
  return factory;
}

void ClassFactory::registerClass(const std::string& name, Creator creator, const SelectorTable* selectors) {
  std::lock_guard lock(mutex_);
  // Registering a name again replaces its creator and selectors together. The table is held as a
  // bare pointer, so it must outlive the entry.
  classes_[name] = Entry{std::move(creator), selectors};
}

void ClassFactory::unregisterClass(std::string_view name) {
  std::lock_guard lock(mutex_);
  const auto it = classes_.find(name);
  if (it != classes_.end()) classes_.erase(it);
}

bool ClassFactory::hasClass(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return classes_.find(name) != classes_.end();
}

std::shared_ptr<Object> ClassFactory::create(std::string_view name) const {
  // The creator is copied out and runs after the lock is released: the mutex is not recursive, so
  // a constructor that uses the factory would otherwise deadlock.
  Creator creator;
  {
    std::lock_guard lock(mutex_);
    const auto it = classes_.find(name);
    if (it == classes_.end()) return nullptr;
    creator = it->second.creator;
  }
  return creator();
}

bool ClassFactory::classRespondsToSelector(std::string_view name, std::string_view selector) const {
  std::lock_guard lock(mutex_);
  const auto it = classes_.find(name);
  return it != classes_.end() && it->second.selectors && it->second.selectors->contains(selector);
}

std::vector<std::string> ClassFactory::classNames() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [name, entry] : classes_)
    out.push_back(name);
  return out;
}

}  // namespace plat
