#include "container/KQPBundle.h"

#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>

#include "container/KQPProtocolUtils.h"
#include "platform/app/Device.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/ResourceMisses.h"
#include "platform/files/Bundle.h"

namespace fs = std::filesystem;

namespace {

struct Cache {
  std::mutex mutex;
  std::optional<std::string> mainDirectory;
  std::optional<std::shared_ptr<KQPResourceBundle>> defaultSkin;
  std::optional<std::shared_ptr<KQPResourceBundle>> defaultI18n;
  std::optional<std::shared_ptr<KQPResourceBundle>> mainDirectoryBundle;
  std::map<std::string, std::shared_ptr<KQPResourceBundle>> components;
  // Parsed property lists by path, each kept while its file keeps its size and time: skins are
  // read for every row a list draws.
  struct PropertyList {
    std::chrono::nanoseconds time{};
    std::uintmax_t size = 0;
    plat::Value value;
  };
  std::map<std::string, PropertyList> propertyLists;
};

Cache& cache() {
  static Cache c;
  plat::ResetRegistry::addOnce<&KQPBundle::reset>();
  return c;
}

bool isDirectory(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

// A relative name whose every component stays below its start.
bool staysInside(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  const fs::path path(name);
  if (path.has_root_path()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The pairs of an old-style strings table: "key" = "value"; with comments.
std::map<std::string, std::string> parseStrings(const std::string& text) {
  std::map<std::string, std::string> table;
  std::size_t i = 0;
  const auto skip = [&] {
    while (i < text.size()) {
      if (std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
      } else if (text.compare(i, 2, "/*") == 0) {
        const auto end = text.find("*/", i + 2);
        i = end == std::string::npos ? text.size() : end + 2;
      } else if (text.compare(i, 2, "//") == 0) {
        const auto end = text.find('\n', i);
        i = end == std::string::npos ? text.size() : end + 1;
      } else {
        break;
      }
    }
  };
  const auto quoted = [&](std::string& out) {
    if (i >= text.size() || text[i] != '"') return false;
    ++i;
    while (i < text.size() && text[i] != '"') {
      if (text[i] == '\\' && i + 1 < text.size()) {
        ++i;
        switch (text[i]) {
          case 'n':
            out += '\n';
            break;
          case 't':
            out += '\t';
            break;
          case 'r':
            out += '\r';
            break;
          default:
            out += text[i];
        }
      } else {
        out += text[i];
      }
      ++i;
    }
    if (i >= text.size()) return false;
    ++i;
    return true;
  };
  while (true) {
    skip();
    std::string key, value;
    if (!quoted(key)) break;
    skip();
    if (i >= text.size() || text[i] != '=') break;
    ++i;
    skip();
    if (!quoted(value)) break;
    skip();
    if (i < text.size() && text[i] == ';') ++i;
    table[key] = value;
  }
  return table;
}

std::string firstPreferredLanguage() {
  const auto languages = plat::Device::current(&plat::DeviceFacts::preferredLanguages);
  return languages.empty() ? std::string() : languages.front();
}

std::shared_ptr<KQPResourceBundle> componentBundle(const std::string& name) {
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  if (const auto it = c.components.find(name); it != c.components.end()) return it->second;
  auto bundle = KQPResourceBundle::bundleWithPath((fs::path(KQPBundle::kqp_bundlePath()) / name).string());
  if (bundle) c.components[name] = bundle;
  return bundle;
}

std::string joinIfFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty()) return {};
  return (fs::path(folder) / name).string();
}

}  // namespace

std::shared_ptr<KQPResourceBundle> KQPResourceBundle::bundleWithPath(const std::string& path) {
  if (!isDirectory(path)) return nullptr;
  return std::make_shared<KQPResourceBundle>(path);
}

std::string KQPResourceBundle::pathForResource(const std::string& name) const {
  if (!staysInside(name)) return {};
  const auto path = (fs::path(path_) / name).string();
  std::error_code error;
  return fs::exists(path, error) ? path : std::string();
}

plat::Value KQPResourceBundle::propertyList(const std::string& name) const {
  // A plain file name (every skin asks for "color.plist" at each colour) needs no path parsing.
  const bool plain = !name.empty() && name.find_first_of(std::string_view("/\0", 2)) == std::string::npos &&
                     name != "." && name != "..";
  if (!plain && !staysInside(name)) return {};
  const auto path = plain && !path_.empty() ? path_ + (path_.back() == '/' ? "" : "/") + name
                                            : (fs::path(path_) / name).string();
  // One look at the file tells whether it is there and whether the parsed copy still holds.
  struct stat facts {};
  if (::stat(path.c_str(), &facts) != 0) return {};
  const auto time =
      std::chrono::seconds(facts.st_mtim.tv_sec) + std::chrono::nanoseconds(facts.st_mtim.tv_nsec);
  const auto size = static_cast<std::uintmax_t>(facts.st_size);
  auto& c = cache();
  {
    std::lock_guard lock(c.mutex);
    const auto found = c.propertyLists.find(path);
    if (found != c.propertyLists.end() && found->second.time == time && found->second.size == size)
      return found->second.value;
  }
  auto value = plat::Value::fromPropertyList(readFile(path));
  std::lock_guard lock(c.mutex);
  c.propertyLists[path] = {time, size, value};
  return value;
}

std::string KQPResourceBundle::localizedString(const std::string& key) const {
  std::vector<std::string> folders;
  for (const auto& language : plat::Device::current(&plat::DeviceFacts::preferredLanguages)) {
    std::string candidate = language;
    while (!candidate.empty()) {
      folders.push_back(candidate + ".lproj");
      const auto dash = candidate.rfind('-');
      if (dash == std::string::npos) break;
      candidate.resize(dash);
    }
  }
  folders.push_back("Base.lproj");
  folders.push_back("en.lproj");
  folders.push_back("");
  for (const auto& folder : folders) {
    const auto path =
        pathForResource(folder.empty() ? "Localizable.strings" : folder + "/Localizable.strings");
    if (path.empty()) continue;
    const auto text = readFile(path);
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && text[start] == '<') {
      const auto table = plat::Value::fromPropertyList(text);
      if (const auto* value = table[key].asString()) return *value;
    } else {
      const auto table = parseStrings(text);
      if (const auto it = table.find(key); it != table.end()) return it->second;
    }
    // The first table found is the one the platform reads.
    break;
  }
  plat::ResourceMisses::record(plat::ResourceMisses::Kind::Text, key, bundlePath() + "/Localizable.strings");
  return key;
}

std::string KQPKitHelper::getLocalConfig() {
  const auto language = firstPreferredLanguage();
  if (language.rfind("zh", 0) == 0) return "zh-CN";
  if (language.rfind("id", 0) == 0) return "id";
  if (language.rfind("th", 0) == 0) return "th";
  return "en";
}

std::string KQPBundle::kqp_bundlePath() {
  return plat::Bundle::main().resourcePath();
}

std::string KQPBundle::kqp_mainDirectory() {
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  if (!c.mainDirectory) {
    c.mainDirectory = std::string();
    const fs::path wendel = fs::path(kqp_bundlePath()) / "wendel";
    for (const auto& language : {KQPKitHelper::getLocalConfig(), std::string("en"), std::string("zh-CN")}) {
      const auto folder = (wendel / language).string();
      if (isDirectory(folder)) {
        c.mainDirectory = folder;
        break;
      }
    }
  }
  return *c.mainDirectory;
}

std::string KQPBundle::kqp_appDirectory() {
  return joinIfFolder(kqp_mainDirectory(), "app");
}
std::string KQPBundle::kqp_componentsDirectory() {
  return joinIfFolder(kqp_mainDirectory(), "components");
}
std::string KQPBundle::kqp_imagesDirectory() {
  return joinIfFolder(kqp_mainDirectory(), "images");
}
std::string KQPBundle::kqp_pagesDirectory() {
  return joinIfFolder(kqp_mainDirectory(), "pages");
}
std::string KQPBundle::kqp_pathForResource(const std::string& name) {
  return joinIfFolder(kqp_mainDirectory(), name);
}
std::string KQPBundle::kqp_appPathForResource(const std::string& name) {
  return joinIfFolder(kqp_appDirectory(), name);
}
std::string KQPBundle::kqp_componentsPathForResource(const std::string& name) {
  return joinIfFolder(kqp_componentsDirectory(), name);
}
std::string KQPBundle::kqp_imagesPathForResource(const std::string& name) {
  return joinIfFolder(kqp_imagesDirectory(), name);
}
std::string KQPBundle::kqp_pagesPathForResource(const std::string& name) {
  return joinIfFolder(kqp_pagesDirectory(), name);
}

std::shared_ptr<KQPResourceBundle> KQPBundle::kqp_defaultSkinBundle() {
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  if (!c.defaultSkin)
    c.defaultSkin =
        KQPResourceBundle::bundleWithPath((fs::path(kqp_bundlePath()) / "default_skin.bundle").string());
  return *c.defaultSkin;
}

std::shared_ptr<KQPResourceBundle> KQPBundle::kqp_defaultI18nBundle() {
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  if (!c.defaultI18n)
    c.defaultI18n =
        KQPResourceBundle::bundleWithPath((fs::path(kqp_bundlePath()) / "default_i18n.bundle").string());
  return *c.defaultI18n;
}

std::shared_ptr<KQPResourceBundle> KQPBundle::kqp_skinBundleWithComponentId(const std::string& componentId) {
  if (kqpTrim(componentId).empty() || !staysInside(componentId + "_skin.bundle")) return nullptr;
  return componentBundle(componentId + "_skin.bundle");
}

std::shared_ptr<KQPResourceBundle> KQPBundle::kqp_i18nBundleWithComponentId(const std::string& componentId) {
  if (kqpTrim(componentId).empty() || !staysInside(componentId + "_i18n.bundle")) return nullptr;
  return componentBundle(componentId + "_i18n.bundle");
}

std::shared_ptr<KQPResourceBundle> KQPBundle::kqp_localizationBundleWithBundleName(
    const std::string& bundleName) {
  if (!staysInside(bundleName)) return nullptr;
  const auto named = fs::path(kqp_bundlePath()) / bundleName;
  if (!isDirectory(named.string())) return nullptr;
  return std::make_shared<KQPResourceBundle>((named / (firstPreferredLanguage() + ".lproj")).string());
}

std::shared_ptr<KQPResourceBundle> KQPBundle::kqp_mainDirectoryBundle() {
  const auto folder = kqp_mainDirectory();
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  if (!c.mainDirectoryBundle) c.mainDirectoryBundle = KQPResourceBundle::bundleWithPath(folder);
  return *c.mainDirectoryBundle;
}

void KQPBundle::reset() {
  auto& c = cache();
  std::lock_guard lock(c.mutex);
  c.mainDirectory.reset();
  c.defaultSkin.reset();
  c.defaultI18n.reset();
  c.mainDirectoryBundle.reset();
  c.components.clear();
  c.propertyLists.clear();
}
