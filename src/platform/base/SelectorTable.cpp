#include "platform/base/SelectorTable.h"

#include <algorithm>

namespace plat {

const SelectorTable::Method* SelectorTable::find(std::string_view selector) const {
  for (const SelectorTable* t = this; t; t = t->parent_) {
    const auto it = t->methods_.find(selector);
    if (it != t->methods_.end()) return &it->second;
  }
  return nullptr;
}

std::vector<std::string> SelectorTable::selectors() const {
  std::vector<std::string> out;
  for (const SelectorTable* t = this; t; t = t->parent_) {
    for (const auto& [name, method] : t->methods_)
      out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace plat
