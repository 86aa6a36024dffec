/*
 * Names an object by its runtime type and dispatches calls by selector text through the table its
 * class returns. A class without a table answers no selector.
 */
#include "platform/base/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/base/SelectorTable.h"

namespace plat {

std::string Object::className() const {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter; if it fails, the
  // raw type name is used.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? name.get() : typeid(*this).name();
}

std::string Object::description() const {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
  return className() + ": " + address;
}

bool Object::respondsToSelector(std::string_view selector) const {
  const SelectorTable* table = selectorTable();
  return table && table->contains(selector);
}

Value Object::performSelector(std::string_view selector, const Value& caller, const Value& param,
                              bool* answered) {
  const SelectorTable* table = selectorTable();
  const SelectorTable::Method* method = table ? table->find(selector) : nullptr;
  // Set before the call, so a caller can tell a method that returned null from a selector nobody
  // answers.
  if (answered) *answered = method != nullptr;
  if (!method) return {};
  return (*method)(*this, caller, param);
}

}  // namespace plat
