/*
 * Answers where shipped resources lie, what the app's identity is and which localised text belongs
 * to a key, from one set of fields held in a guarded store. The fields start from the environment
 * or built-in defaults, the setters change them, and each path question goes to the file system
 * using the folder set at that moment. Sub-bundle folders of the main bundle are the exception: a
 * second, separately locked map remembers them by name. Resetting the fields does not empty that
 * map, which has its own reset function.
 */
#include "platform/files/Bundle.h"
#include "platform/base/ResetRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#ifndef CAMPUS_RESOURCES_DIR
// A relative fallback, so it resolves against the process's working directory.
#define CAMPUS_RESOURCES_DIR "resources"
#endif

namespace plat {

namespace {

// A relative path whose every component stays below its start.
bool staysInside(std::string_view part) {
  // The system's file calls stop at a NUL, so a name holding one would be checked as one path and
  // opened as another.
  if (part.find('\0') != std::string_view::npos) return false;
  const std::filesystem::path path(part);
  if (path.has_root_path()) return false;
  // Compared by whole component: "a..b" passes, while "a/../b" is refused although it would end up
  // inside. An empty part has no components and passes.
  for (const auto& component : path) {
    if (component == "..") return false;
  }
  return true;
}

struct FoundSubBundles {
  std::mutex mutex;
  // The transparent comparison lets a string_view be looked up without building a string first.
  std::map<std::string, std::string, std::less<>> paths;
};

FoundSubBundles& foundSubBundles() {
  static FoundSubBundles found;
  return found;
}

}  // namespace

Bundle::Bundle() : fields_(defaults()) {}

std::string Bundle::mainSubBundlePathOnce(std::string_view name) {
  auto& found = foundSubBundles();
  {
    const std::lock_guard lock(found.mutex);
    if (const auto it = found.paths.find(name); it != found.paths.end()) return it->second;
  }
  // Looked up outside the lock: the main bundle takes locks of its own.
  std::string path = main().subBundlePath(name);
  const std::lock_guard lock(found.mutex);
  ResetRegistry::addOnce<&Bundle::forgetSubBundlePaths>();
  // Two threads may both miss and look up the same name; emplace keeps the first entry, and both
  // return that one.
  return found.paths.emplace(std::string(name), std::move(path)).first->second;
}

void Bundle::forgetSubBundlePaths() {
  auto& found = foundSubBundles();
  const std::lock_guard lock(found.mutex);
  found.paths.clear();
}

Bundle& Bundle::main() {
  static Bundle bundle;
  plat::ResetRegistry::addOnce<&plat::Bundle::resetMain>();
  return bundle;
}

void Bundle::resetMain() {
  // Replaces the whole set, so added information keys and localised tables go too.
  main().fields_.set(defaults());
}

Bundle::Fields Bundle::defaults() {
  const char* resources = std::getenv("CAMPUS_RESOURCES");
  Fields f;
  // A variable that is set but empty counts as unset.
  f.resourcePath = resources && *resources ? resources : CAMPUS_RESOURCES_DIR;
  f.identifier = kDefaultIdentifier;
  f.shortVersion = kDefaultShortVersion;
  f.build = kDefaultBuild;
  return f;
}

std::string Bundle::resourcePath() const {
  return fields_.get(&Fields::resourcePath);
}

void Bundle::setResourcePath(std::string path) {
  fields_.set(&Fields::resourcePath, std::move(path));
}

std::string Bundle::subBundlePath(std::string_view name) const {
  const std::string resources = resourcePath();
  const auto nested = std::filesystem::path(resources) / (std::string(name) + ".bundle");
  std::error_code ignored;
  // A failed check (no such folder, no permission) counts as no folder, so the caller gets the
  // resources folder instead of an exception.
  return std::filesystem::is_directory(nested, ignored) ? nested.string() : resources;
}

std::string Bundle::pathForResource(std::string_view name, std::string_view extension,
                                    std::string_view subdirectory) const {
  if (name.empty() || !staysInside(name) || !staysInside(extension) || !staysInside(subdirectory)) return {};
  // An extension may only end the file name, whereas `name` may hold folders: "img/icon" with
  // "png" gives <resources>/img/icon.png.
  if (extension.find('/') != std::string_view::npos) return {};
  std::string file(name);
  if (!extension.empty()) {
    file += '.';
    file += extension;
  }
  auto path = std::filesystem::path(resourcePath());
  if (!subdirectory.empty()) path /= subdirectory;
  path /= file;
  std::error_code error;
  // A resource bundle is a folder, and the platform finds it like a file; any other folder is no
  // resource.
  const bool bundle = path.extension() == ".bundle" && std::filesystem::is_directory(path, error);
  if (!bundle && !std::filesystem::is_regular_file(path, error)) return {};
  return path.string();
}

std::string Bundle::bundleIdentifier() const {
  return fields_.get(&Fields::identifier);
}

void Bundle::setBundleIdentifier(std::string identifier) {
  fields_.set(&Fields::identifier, std::move(identifier));
}

std::string Bundle::shortVersion() const {
  return fields_.get(&Fields::shortVersion);
}

void Bundle::setShortVersion(std::string version) {
  fields_.set(&Fields::shortVersion, std::move(version));
}

std::string Bundle::build() const {
  return fields_.get(&Fields::build);
}

void Bundle::setBuild(std::string build) {
  fields_.set(&Fields::build, std::move(build));
}

std::string Bundle::executableName() const {
  return kDefaultExecutable;
}

Value Bundle::infoDictionary() const {
  return fields_.with([](const Fields& f) {
    auto info = Value::dictionary({
        {kIdentifierKey, f.identifier},
        {kShortVersionKey, f.shortVersion},
        {kVersionKey, f.build},
        {kExecutableKey, kDefaultExecutable},
        {kNameKey, kDefaultExecutable},
    });
    // Laid over the built-in entries last, so an extra value wins under the same key. Getters such
    // as bundleIdentifier() read their own fields and don't see it.
    for (const auto& [key, value] : f.extraInfo.dictionaryItems())
      info.set(key, value);
    return info;
  });
}

void Bundle::setInfoDictionaryValue(const std::string& key, Value value) {
  fields_.with([&](Fields& f) {
    if (value.isNull()) {
      f.extraInfo.erase(key);
    } else {
      f.extraInfo.set(key, std::move(value));
    }
  });
}

std::string Bundle::localizedString(std::string_view key, std::string_view value,
                                    std::string_view table) const {
  const auto found = fields_.with([&](const Fields& f) -> std::optional<std::string> {
    // Copied out as a string because `text` refers into the guarded tables. An entry that is
    // present but empty is returned as it is; only a missing or non-text one leads to the
    // fallback.
    const Value& text = f.localizedTables[table.empty() ? std::string_view("Localizable") : table][key];
    if (const auto* found = text.asString()) return *found;
    return std::nullopt;
  });
  return found ? *found : std::string(value.empty() ? key : value);
}

void Bundle::setLocalizedStrings(const std::string& table, Value strings) {
  fields_.with([&](Fields& f) {
    f.localizedTables.set(table.empty() ? std::string("Localizable") : table, std::move(strings));
  });
}

Value Bundle::objectForInfoDictionaryKey(std::string_view key) const {
  return infoDictionary()[key];
}

}  // namespace plat
