#pragma once
// Per-class tables of callable selectors: selector text -> member taking the caller and a
// parameter value and answering a value. A class builds its table once:
//
//   const plat::SelectorTable& KQPFoo::classSelectors() {
//     static const auto table = plat::SelectorTable::of<KQPFoo>(&Base::classSelectors(), {
//         {"refresh:param:", &KQPFoo::refresh},
//     });
//     return table;
//   }
//   const plat::SelectorTable* KQPFoo::selectorTable() const { return &classSelectors(); }

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

namespace plat {

class SelectorTable {
 public:
  using Method = std::function<Value(Object& self, const Value& caller, const Value& param)>;

  SelectorTable() = default;
  explicit SelectorTable(const SelectorTable* parent) : parent_(parent) {}

  template <class T>
  using MemberMethod = Value (T::*)(const Value& caller, const Value& param);

  template <class T>
  static SelectorTable of(const SelectorTable* parent,
                          std::initializer_list<std::pair<const char*, MemberMethod<T>>> methods) {
    SelectorTable table(parent);
    for (const auto& [selector, method] : methods) {
      table.add(selector, [method = method](Object& self, const Value& caller, const Value& param) {
        return (static_cast<T&>(self).*method)(caller, param);
      });
    }
    return table;
  }

  void add(std::string selector, Method method) { methods_[std::move(selector)] = std::move(method); }

  // Looks in this table, then in the parent tables.
  const Method* find(std::string_view selector) const;
  bool contains(std::string_view selector) const { return find(selector) != nullptr; }
  // Every selector of this table and its parents, sorted.
  std::vector<std::string> selectors() const;

 private:
  const SelectorTable* parent_ = nullptr;
  std::map<std::string, Method, std::less<>> methods_;
};

}  // namespace plat
