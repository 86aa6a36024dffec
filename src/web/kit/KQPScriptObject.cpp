/*
 * Lets page script call a native object's selectors. Names are derived one way only, from selector
 * to script name, so a call recomputes the names over the target's table to find its selector,
 * then reads the calling page, applies the KQPWebTrust test and performs the selector. Objects
 * handed on through exportForObject share the same page source and so the same test.
 */
#include "web/kit/KQPScriptObject.h"

#include <cctype>

#include "foundation/ZXULog.h"
#include "platform/base/SelectorTable.h"
#include "web/kit/KQPWebTrust.h"

KQPScriptObject::KQPScriptObject(std::shared_ptr<plat::Object> target, PageSource page)
    : target_(std::move(target)), page_(std::move(page)) {}

std::string KQPScriptObject::scriptNameOfSelector(const std::string& selector) {
  std::string name;
  bool upper = false;
  // "setValue:forKey:" gives "setValueForKey": a colon only raises this flag, so the last one
  // leaves no trace.
  for (const char c : selector) {
    if (c == ':') {
      upper = true;
      continue;
    }
    name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
    upper = false;
  }
  return name;
}

std::vector<std::string> KQPScriptObject::scriptMethodNames() const {
  std::vector<std::string> names;
  if (const auto* table = target_ ? target_->selectorTable() : nullptr)
    for (const auto& selector : table->selectors())
      names.push_back(scriptNameOfSelector(selector));
  return names;
}

plat::Value KQPScriptObject::callScriptMethod(plat::ScriptContext&, const std::string& method,
                                              const std::vector<plat::Value>& arguments) {
  const auto* table = target_ ? target_->selectorTable() : nullptr;
  if (!table) return {};
  std::string selector;
  // The loop has no early exit: if two selectors share a script name, such as "a:b" and "aB", the
  // later one in the table is called.
  for (const auto& s : table->selectors())
    if (scriptNameOfSelector(s) == method) selector = s;
  if (selector.empty()) return {};
  // Read once per call, so the address tested and the caller identity built below come from the
  // same reading.
  const Page page = page_ ? page_() : Page{};
  if (!KQPWebTrust::isTrustedURL(page.url)) {
    ZXU_LOG_ERROR("page call refused: {} {} from an untrusted page", target_->className(), selector);
    return {};
  }
  const plat::ScriptCaller caller = KQPWebTrust::callerForURL(page.url, page.pluginId);
  return target_->performSelector(selector, caller.toValue(), plat::Value(plat::Value::Array(arguments)));
}

std::shared_ptr<plat::ScriptExport> KQPScriptObject::exportForObject(
    const std::shared_ptr<plat::Object>& object) {
  if (!object || !object->selectorTable()) return nullptr;
  return std::make_shared<KQPScriptObject>(object, page_);
}
