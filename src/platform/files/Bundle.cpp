#include "platform/files/Bundle.h"
#include "platform/base/ResetRegistry.h"

#include <cstdlib>
#include <filesystem>

#ifndef CAMPUS_RESOURCES_DIR
#define CAMPUS_RESOURCES_DIR "resources"
#endif

namespace plat {

namespace {

// A relative path whose every component stays below its start.
bool staysInside(std::string_view part) {
  if (part.find('\0') != std::string_view::npos) return false;
  const std::filesystem::path path(part);
  if (path.has_root_path()) return false;
  for (const auto& component : path) {
    if (component == "..") return false;
  }
  return true;
}

}  // namespace

Bundle::Bundle() {
  loadDefaults();
}

Bundle& Bundle::main() {
  static Bundle bundle;
  plat::ResetRegistry::addOnce<&plat::Bundle::resetMain>();
  return bundle;
}

void Bundle::resetMain() {
  auto& bundle = main();
  std::lock_guard lock(bundle.mutex_);
  bundle.loadDefaults();
}

void Bundle::loadDefaults() {
  const char* resources = std::getenv("CAMPUS_RESOURCES");
  resourcePath_ = resources && *resources ? resources : CAMPUS_RESOURCES_DIR;
  identifier_ = kDefaultIdentifier;
  shortVersion_ = kDefaultShortVersion;
  build_ = kDefaultBuild;
  extraInfo_ = Value();
  localizedTables_ = Value();
}

std::string Bundle::resourcePath() const {
  std::lock_guard lock(mutex_);
  return resourcePath_;
}

void Bundle::setResourcePath(std::string path) {
  std::lock_guard lock(mutex_);
  resourcePath_ = std::move(path);
}

std::string Bundle::pathForResource(std::string_view name, std::string_view extension,
                                    std::string_view subdirectory) const {
  if (name.empty() || !staysInside(name) || !staysInside(extension) || !staysInside(subdirectory)) return {};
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
  if (!std::filesystem::is_regular_file(path, error)) return {};
  return path.string();
}

std::string Bundle::bundleIdentifier() const {
  std::lock_guard lock(mutex_);
  return identifier_;
}

void Bundle::setBundleIdentifier(std::string identifier) {
  std::lock_guard lock(mutex_);
  identifier_ = std::move(identifier);
}

std::string Bundle::shortVersion() const {
  std::lock_guard lock(mutex_);
  return shortVersion_;
}

void Bundle::setShortVersion(std::string version) {
  std::lock_guard lock(mutex_);
  shortVersion_ = std::move(version);
}

std::string Bundle::build() const {
  std::lock_guard lock(mutex_);
  return build_;
}

void Bundle::setBuild(std::string build) {
  std::lock_guard lock(mutex_);
  build_ = std::move(build);
}

std::string Bundle::executableName() const {
  return kDefaultExecutable;
}

Value Bundle::infoDictionary() const {
  std::lock_guard lock(mutex_);
  auto info = Value::dictionary({
      {kIdentifierKey, identifier_},
      {kShortVersionKey, shortVersion_},
      {kVersionKey, build_},
      {kExecutableKey, kDefaultExecutable},
      {kNameKey, kDefaultExecutable},
  });
  for (const auto& [key, value] : extraInfo_.dictionaryItems())
    info.set(key, value);
  return info;
}

void Bundle::setInfoDictionaryValue(const std::string& key, Value value) {
  std::lock_guard lock(mutex_);
  if (value.isNull()) {
    extraInfo_.erase(key);
  } else {
    extraInfo_.set(key, std::move(value));
  }
}

std::string Bundle::localizedString(std::string_view key, std::string_view value,
                                    std::string_view table) const {
  {
    std::lock_guard lock(mutex_);
    const Value& text = localizedTables_[table.empty() ? std::string_view("Localizable") : table][key];
    if (const auto* found = text.asString()) return *found;
  }
  return std::string(value.empty() ? key : value);
}

void Bundle::setLocalizedStrings(const std::string& table, Value strings) {
  std::lock_guard lock(mutex_);
  localizedTables_.set(table.empty() ? std::string("Localizable") : table, std::move(strings));
}

Value Bundle::objectForInfoDictionaryKey(std::string_view key) const {
  return infoDictionary()[key];
}

}  // namespace plat
