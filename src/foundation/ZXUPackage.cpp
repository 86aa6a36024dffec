/*
 * Lists the remembered service objects and turns compiler type names into the readable names used
 * as dictionary keys.
 */
#include "foundation/ZXUPackage.h"

#include <cxxabi.h>

#include <cstdlib>

std::vector<std::shared_ptr<void>> ZXUPackage::loadedPackages() const {
  std::vector<std::shared_ptr<void>> packages;
  packages.reserve(loadedPackageDictionary_.size());
  for (const auto& [name, entry] : loadedPackageDictionary_)
    packages.push_back(entry.object);
  return packages;
}

std::string ZXUPackage::demangledName(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence the free deleter. If demangling fails,
  // the mangled name serves as the key.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
