/*
 * Puts a persistent key/value store and a host lookup behind one script-callable object. A page's
 * call arrives through the selector table at a script method, which checks the arguments, adds the
 * page's scope to a key and hands over to the methods native code calls. The store and the
 * built-in resolver address are shared by all instances under one mutex, while each instance has a
 * resolver address of its own that goes first.
 */
#include "rest/OQXJSInterfaceIMP.h"

#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/ScriptCaller.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/Text.h"
#include "platform/files/Sandbox.h"
#include "platform/files/UserDefaults.h"
#include "rest/VXRResolveUtil.h"

namespace {

struct Settings {
  std::mutex mutex;
  std::string builtInServer = OQXJSInterfaceIMP::kDefaultDNSServerAddress;
  std::shared_ptr<plat::UserDefaults> store;
};

Settings& settings() {
  static Settings s;
  return s;
}

std::string suitePath() {
  return plat::Sandbox::library() + "/Preferences/" + OQXJSInterfaceIMP::kSuiteName + ".plist";
}

// Lets a lone value stand for a one-element array: "k" and ["k"] both give "k" at index 0. The
// reference may point into `arguments` and must not outlive it.
const plat::Value& argument(const plat::Value& arguments, std::size_t index) {
  return arguments.isArray() ? arguments[index] : (index == 0 ? arguments : arguments[index]);
}

}  // namespace

std::shared_ptr<plat::UserDefaults> OQXJSInterfaceIMP::store() {
  auto& s = settings();
  std::lock_guard lock(s.mutex);
  // The store follows the sandbox: a new root (a test's) reads its own file.
  const std::string path = suitePath();
  // A changed path swaps in another store object, and callers that hold the old pointer keep the
  // old one alive. The lock covers this choice only; reads and writes run after it is released.
  if (!s.store || s.store->path() != path) s.store = std::make_shared<plat::UserDefaults>(path);
  return s.store;
}

void OQXJSInterfaceIMP::setValue(const plat::Value& value, const std::string& key) {
  if (key.empty()) return;
  // Null goes to removal, since a property list has no null.
  if (value.isNull()) {
    ZXU_LOG_IF_UNWRITTEN(store()->removeObject(key));
    return;
  }
  ZXU_LOG_IF_UNWRITTEN(store()->setObject(value, key));
}

plat::Value OQXJSInterfaceIMP::valueForKey(const std::string& key) {
  if (key.empty()) return {};
  return store()->objectForKey(key);
}

std::optional<std::string> OQXJSInterfaceIMP::getIPWithHost(const std::string& host) const {
  std::string server = dnsServerAddress();
  if (plat::text::isBlank(server)) server = builtInDNSServerAddress();
  const auto entity = VXRResolveUtil::resolveHost(host, server);
  if (!entity) return std::nullopt;
  return entity->betterIP();
}

std::string OQXJSInterfaceIMP::dnsServerAddress() const {
  return dnsServerAddress_.get();
}

void OQXJSInterfaceIMP::setDnsServerAddress(std::string address) {
  dnsServerAddress_.set(std::move(address));
}

std::string OQXJSInterfaceIMP::builtInDNSServerAddress() {
  auto& s = settings();
  std::lock_guard lock(s.mutex);
  return s.builtInServer;
}

void OQXJSInterfaceIMP::setBuiltInDNSServerAddress(std::string address) {
  auto& s = settings();
  std::lock_guard lock(s.mutex);
  // An empty address restores the default, so getIPWithHost keeps a resolver to fall back on.
  s.builtInServer = address.empty() ? std::string(kDefaultDNSServerAddress) : std::move(address);
}

const plat::SelectorTable& OQXJSInterfaceIMP::classSelectors() {
  // Static, so the table is built once and the pointer selectorTable hands out stays valid.
  static const auto table = plat::SelectorTable::of<OQXJSInterfaceIMP>(
      nullptr, {
                   {"setValueWithKey", &OQXJSInterfaceIMP::scriptSetValueWithKey},
                   {"valueForKey", &OQXJSInterfaceIMP::scriptValueForKey},
                   {"getIPWithHost", &OQXJSInterfaceIMP::scriptGetIPWithHost},
               });
  return table;
}

const plat::SelectorTable* OQXJSInterfaceIMP::selectorTable() const {
  return &classSelectors();
}

std::optional<std::string> OQXJSInterfaceIMP::scriptKey(const plat::Value& caller, const plat::Value& key) {
  const auto page = plat::ScriptCaller::from(caller);
  if (!page || !key.isString() || key.asString()->empty()) return std::nullopt;
  // A page with scope "news" that stores "k" uses "news/k"; native callers reach that value only
  // by the full key.
  return page->scope() + "/" + *key.asString();
}

plat::Value OQXJSInterfaceIMP::scriptSetValueWithKey(const plat::Value& caller,
                                                     const plat::Value& arguments) {
  // The value comes first and the key second; a null value is passed on and removes the page's
  // key.
  if (const auto key = scriptKey(caller, arguments[std::size_t{1}]))
    setValue(arguments[std::size_t{0}], *key);
  return {};
}

plat::Value OQXJSInterfaceIMP::scriptValueForKey(const plat::Value& caller, const plat::Value& arguments) {
  const auto key = scriptKey(caller, argument(arguments, 0));
  return key ? valueForKey(*key) : plat::Value();
}

plat::Value OQXJSInterfaceIMP::scriptGetIPWithHost(const plat::Value&, const plat::Value& arguments) {
  const plat::Value& host = argument(arguments, 0);
  // Other types answer null before a blocking query starts.
  if (!host.isString()) return {};
  const auto address = getIPWithHost(*host.asString());
  return address ? plat::Value(*address) : plat::Value();
}
