#pragma once
// The root of every object with identity. Objects are held by std::shared_ptr; an object can
// answer calls by selector text (see SelectorTable) so that configuration, events and page
// scripts can reach it by name.

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace plat {

class SelectorTable;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // The class name used by the class factory and in descriptions.
  virtual std::string className() const;
  virtual std::string description() const;

  // The selectors this object's class answers; classes that expose selectors override this
  // to return their static table (which chains to the base class's table).
  virtual const SelectorTable* selectorTable() const { return nullptr; }

  // Whether the selector is in this object's table (or a base class's).
  bool respondsToSelector(std::string_view selector) const;
  // Calls the member registered for the selector with the caller and the parameter; a selector
  // that is not answered gives null and `*answered` false.
  Value performSelector(std::string_view selector, const Value& caller, const Value& param,
                        bool* answered = nullptr);
};

}  // namespace plat
