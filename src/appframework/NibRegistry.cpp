/*
 * Maps a bundle and name to a builder function and runs that builder each time the nib is loaded;
 * nothing built is kept here.
 */
#include "appframework/NibRegistry.h"

#include "platform/base/ResetRegistry.h"

namespace appfw {

namespace {
// Bundle "Main" and name "Cell" give "Main/Cell", so the same name can stand in several bundles.
std::string keyOf(std::string_view bundle, std::string_view name) {
  return std::string(bundle) + "/" + std::string(name);
}
}  // namespace

NibRegistry& NibRegistry::shared() {
  static NibRegistry registry;
  plat::ResetRegistry::addOnce<&NibRegistry::reset>();
  return registry;
}

void NibRegistry::reset() {
  // Empties the map but keeps the registry object, so references from shared() stay valid.
  shared().builders_.clear();
}

void NibRegistry::registerNib(std::string name, Builder builder, std::string bundle) {
  // A second registration under the same key replaces the first builder.
  builders_[keyOf(bundle, name)] = std::move(builder);
}

bool NibRegistry::hasNib(std::string_view name, std::string_view bundle) const {
  return builders_.count(keyOf(bundle, name)) != 0;
}

NibRegistry::Objects NibRegistry::loadNibNamed(std::string_view name,
                                               const std::shared_ptr<plat::Object>& owner,
                                               std::string_view bundle) const {
  const auto it = builders_.find(keyOf(bundle, name));
  // Calling an empty std::function throws, so an empty builder answers like an unknown name.
  if (it == builders_.end() || !it->second) return {};
  return it->second(owner);
}

NibRegistry::Objects NibRegistry::loadNibNamedOr(std::string_view name,
                                                 const std::shared_ptr<plat::Object>& owner,
                                                 const Builder& fallback, std::string_view bundle) const {
  // Registration alone decides: a registered nib that yields no objects does not bring in the
  // fallback.
  if (hasNib(name, bundle)) return loadNibNamed(name, owner, bundle);
  return fallback ? fallback(owner) : Objects{};
}

}  // namespace appfw
