#pragma once
// Interface resources ("nibs") built in code: one builder per resource name and bundle. Loading
// a nib runs its builder with the owner (which connects the outlets the screen names) and
// answers the top-level objects in order; a cell class takes the last one. An unknown name
// answers nothing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Object.h"

namespace appfw {

class NibRegistry {
 public:
  using Objects = std::vector<std::shared_ptr<plat::Object>>;
  using Builder = std::function<Objects(const std::shared_ptr<plat::Object>& owner)>;
  static constexpr const char* kDefaultBundle = "elearning2Bundle";

  static NibRegistry& shared();

  void registerNib(std::string name, Builder builder, std::string bundle = kDefaultBundle);
  bool hasNib(std::string_view name, std::string_view bundle = kDefaultBundle) const;
  Objects loadNibNamed(std::string_view name, const std::shared_ptr<plat::Object>& owner = nullptr,
                       std::string_view bundle = kDefaultBundle) const;
  // A layout that a resource may replace: the registered nib of that name, else `fallback`
  // (the layout built in code), both with the owner.
  Objects loadNibNamedOr(std::string_view name, const std::shared_ptr<plat::Object>& owner,
                         const Builder& fallback, std::string_view bundle = kDefaultBundle) const;
  // The last top-level object of the nib, as T; nullptr when there is none of that type.
  template <class T>
  std::shared_ptr<T> lastObject(std::string_view name, const std::shared_ptr<plat::Object>& owner = nullptr,
                                std::string_view bundle = kDefaultBundle) const {
    const auto objects = loadNibNamed(name, owner, bundle);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.back());
  }

 private:
  static void reset();
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace appfw
