/*
 * Holds a component's id and declared properties behind a guard, and turns registered handler
 * names into selector calls. The container stores the properties and id through setJson and setId
 * before the life-cycle hooks run; the typed getters then look a value up and convert it at each
 * call. An event enters by the four-argument receiveEvent, which checks the selector and goes on
 * to the virtual three-argument one, where it is performed. Page calls do nothing until a subclass
 * overrides them.
 */
#include "container/KQPComponentBase.h"

#include "container/KQPI18n.h"
#include "container/KQPLog.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPProtocolUtils.h"
#include "container/KQPSkin.h"
#include "container/KQPWendel.h"

const plat::SelectorTable& KQPComponentBase::classSelectors() {
  static const plat::SelectorTable table;
  return table;
}

plat::Value KQPComponentBase::getProperty(const std::string& name) const {
  return getProperty(name, plat::Value());
}

plat::Value KQPComponentBase::getProperty(const std::string& name, const plat::Value& defaultValue) const {
  return fields_.with([&](const Fields& f) { return f.json.contains(name) ? f.json[name] : defaultValue; });
}

bool KQPComponentBase::getPropertyBool(const std::string& name, bool defaultValue) const {
  // The default goes in as text, "1" or "0", so it takes the same conversion as a declared value.
  // A declared null is converted too; it does not bring the default back.
  return getProperty(name, plat::Value(defaultValue ? "1" : "0")).boolValue();
}

long long KQPComponentBase::getPropertyInt(const std::string& name, long long defaultValue) const {
  return getProperty(name, plat::Value(std::to_string(defaultValue))).integerValue();
}

std::shared_ptr<KQPPageUri> KQPComponentBase::getPropertyPageUri(
    const std::string& name, std::shared_ptr<KQPPageUri> defaultValue) const {
  const plat::Value value = getProperty(name);
  // An absent name and a declared null both give the default here, unlike in the Boolean and
  // integer getters.
  if (value.isNull()) return defaultValue;
  return KQPPageUri::pageURIWithURL(value.stringValue());
}

plat::Image KQPComponentBase::getPropertyImage(const std::string& name,
                                               const plat::Image& defaultValue) const {
  const plat::Value value = getProperty(name);
  const auto* text = value.asString();
  // Only a missing, non-text or empty value gives the default; a name that finds no image does not
  // fall back to it.
  if (!text || text->empty()) return defaultValue;
  return KQPResourceValues::kqp_imageNamed(*text);
}

std::optional<plat::Color> KQPComponentBase::getPropertyColor(
    const std::string& name, const std::optional<plat::Color>& defaultValue) const {
  const plat::Value value = getProperty(name);
  if (value.isNull()) return defaultValue;
  return KQPResourceValues::kqp_colorWithHexString(value);
}

std::string KQPComponentBase::getId() const {
  return fields_.get(&Fields::componentBaseId);
}

void KQPComponentBase::setId(const std::string& componentId) {
  fields_.set(&Fields::componentBaseId, componentId);
}

plat::Value KQPComponentBase::json() const {
  return fields_.get(&Fields::json);
}

void KQPComponentBase::setJson(const plat::Value& json) {
  // getParam answers null for an id no entry declares; storing an empty dictionary instead means
  // getProperty has a dictionary to search.
  fields_.set(&Fields::json, json.isDictionary() ? json : plat::Value::dictionary());
}

void KQPComponentBase::goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>&) {}

void KQPComponentBase::goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>&, KQPGoPageResult) {}

std::shared_ptr<KQPPageWrapper> KQPComponentBase::getPage(const std::shared_ptr<KQPPageUri>&) {
  return nullptr;
}

// "foo" first becomes "foo:", then "foo:param:"; "foo:" gives the same, and "foo:param:" comes
// back unchanged, so applying the rule twice does no harm. An empty name would become ":param:",
// which is why both receiveEvent methods turn blank names away first.
std::string KQPComponentBase::responeMethodNameWithMethodName(const std::string& methodName) {
  if (methodName.find("param:") != std::string::npos) return methodName;
  std::string selector = methodName;
  if (selector.empty() || selector.back() != ':') selector += ':';
  return selector + "param:";
}

plat::Value KQPComponentBase::receiveEvent(const plat::Value& caller, const std::string& eventName,
                                           const std::string& methodName, const plat::Value& param) {
  if (kqpTrim(methodName).empty()) return {};
  const std::string selector = responeMethodNameWithMethodName(methodName);
  if (!respondsToSelector(selector)) {
    kqplog::error("【" + className() + "】接收到事件【" + eventName + "】,却无法响应方法【" + selector +
                  "】");
  }
  // Reached after the error too, since a subclass may answer the name in its override without
  // having a selector for it. The name is passed as registered, and the selector is derived again
  // there.
  return receiveEvent(caller, methodName, param);
}

plat::Value KQPComponentBase::receiveEvent(const plat::Value& caller, const std::string& methodName,
                                           const plat::Value& param) {
  if (kqpTrim(methodName).empty()) return {};
  return performSelector(responeMethodNameWithMethodName(methodName), caller, param);
}

void KQPComponentBase::triggerEventAsync(const plat::Value& caller, const std::string& eventName,
                                         const plat::Value& param) {
  KQPWendel::instance()->triggerEventAsync(caller, eventName, param);
}

plat::Value KQPComponentBase::triggerEventSync(const plat::Value& caller, const std::string& eventName,
                                               const plat::Value& param) {
  return KQPWendel::instance()->triggerEventSync(caller, eventName, param);
}

int KQPComponentBase::getEnvironmnent() {
  return KQPWendel::getEnvironmnent();
}

plat::Image KQPComponentBase::imageNamed(const std::string& key) const {
  return KQPSkin::imageNamedInComponent(key, *this);
}

std::optional<plat::Color> KQPComponentBase::colorWithKey(const std::string& key) const {
  return KQPSkin::colorWithKeyInComponent(key, *this);
}

std::optional<std::string> KQPComponentBase::localizedStringWithKey(const std::string& key) const {
  return KQPI18n::localizedStringWithKeyInComponent(key, *this);
}
