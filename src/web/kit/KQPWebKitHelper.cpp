/*
 * Answers look-ups for the web kit and keeps two results for the whole process: the resource
 * folder and the favicon script. Both sit behind one mutex, and the script paths are built on
 * webkitBundle(), which takes that mutex itself. The remaining functions hold no state and work
 * only on the values passed in.
 */
#include "web/kit/KQPWebKitHelper.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/base/ResetRegistry.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"

namespace {

// An unset optional means "not looked up yet", which differs from a kept text that happens to be
// empty.
struct Kept {
  std::mutex mutex;
  std::optional<std::string> bundle;
  std::optional<std::string> favicons;
};

// Each cache user comes through here, so the reset hook is registered before anything can be kept.
Kept& kept() {
  static Kept k;
  plat::ResetRegistry::addOnce<&KQPWebKitHelper::resetCaches>();
  return k;
}

// True for an array or dictionary whose nested values, at any depth, hold no object, data or date.
// A bare text or number is false at the top but fine inside: [1, {"a": "x"}] passes, while [1,
// {"a": <data>}] fails in the inner call.
bool isJSONContainer(const plat::Value& v) {
  if (v.isArray()) {
    for (const auto& item : v.arrayItems())
      if (item.isObject() || item.isData() || item.isDate() ||
          ((item.isArray() || item.isDictionary()) && !isJSONContainer(item)))
        return false;
    return true;
  }
  if (v.isDictionary()) {
    for (const auto& [key, item] : v.dictionaryItems())
      if (item.isObject() || item.isData() || item.isDate() ||
          ((item.isArray() || item.isDictionary()) && !isJSONContainer(item)))
        return false;
    return true;
  }
  return false;
}

}  // namespace

std::vector<const KQPJSProtocol*> KQPWebKitHelper::kqpw_protocols(const plat::Object& object) {
  const auto* module = dynamic_cast<const KQPJSExport*>(&object);
  // A subclass reports its own class name but inherits the adopting name, so the two differ and it
  // gets no protocols.
  if (!module || module->adoptingClassName() != module->className()) return {};
  return module->adoptedProtocols();
}

std::vector<std::string> KQPWebKitHelper::methodsList(const KQPJSProtocol& protocol, bool required,
                                                      bool instance) {
  if (!instance) return {};
  return required ? protocol.requiredInstanceMethods : protocol.optionalInstanceMethods;
}

std::string KQPWebKitHelper::webkitBundle() {
  auto& k = kept();
  std::lock_guard lock(k.mutex);
  if (!k.bundle) {
    const std::string resources = plat::Bundle::main().resourcePath();
    const auto inner = std::filesystem::path(resources) / (std::string(kInnerBundleName) + ".bundle");
    std::error_code ec;
    // With the error code, a folder that cannot be examined counts as absent instead of throwing.
    k.bundle = std::filesystem::is_directory(inner, ec) ? inner.string() : resources;
  }
  return *k.bundle;
}

std::string KQPWebKitHelper::injectNativeInterfacePath() {
  const auto path = std::filesystem::path(webkitBundle()) / kNativeInterfaceFile;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path.string() : std::string();
}

std::optional<std::string> KQPWebKitHelper::injectFaviconString() {
  {
    // The lock ends with this block because webkitBundle() below locks the same non-recursive
    // mutex; holding it across that call would deadlock.
    auto& k = kept();
    std::lock_guard lock(k.mutex);
    if (k.favicons) return k.favicons;
  }
  auto text = plat::AtomicFile::read((std::filesystem::path(webkitBundle()) / kFaviconsFile).string());
  if (!text) return std::nullopt;
  auto& k = kept();
  std::lock_guard lock(k.mutex);
  // Two threads may both have read the file by now; the later one simply stores its text over the
  // first.
  k.favicons = std::move(*text);
  return k.favicons;
}

void KQPWebKitHelper::resetCaches() {
  auto& k = kept();
  std::lock_guard lock(k.mutex);
  k.bundle.reset();
  k.favicons.reset();
}

std::optional<std::string> KQPWebKitHelper::jsonRepresentationWithObjec(const plat::Value& object,
                                                                        int options, plat::Error* error) {
  // Checked before writing, so toJSON is reached only with a container.
  if (!isJSONContainer(object)) {
    if (error)
      *error =
          plat::Error::withDescription("NSCocoaErrorDomain", 3851, "Invalid top-level type in JSON write");
    return std::nullopt;
  }
  return object.toJSON(options != 0);
}

std::optional<std::string> KQPWebKitHelper::nonEmptyText(const plat::Value& param, const std::string& key) {
  const plat::Value& value = param[key];
  std::string text;
  if (value.isString()) {
    text = *value.asString();
  } else if (value.isNumber() && !value.isBool()) {
    // Booleans were excluded above, so true is not turned into text; the number 12 becomes "12".
    text = value.stringValue();
  } else {
    return std::nullopt;
  }
  if (text.find_first_not_of(" \t\r\n\v\f") == std::string::npos) return std::nullopt;
  // The text goes back untrimmed: " a " keeps its spaces, and only an entirely blank text is
  // refused.
  return text;
}
