#include "container/KQPJSONComponentParserImp.h"

#include <fstream>
#include <sstream>

#include "container/KQPBundle.h"
#include "container/KQPLog.h"
#include "container/KQPProtocolUtils.h"
#include "platform/base/Error.h"

namespace {

std::optional<std::string> componentId(const plat::Value& component) {
  return KQPProtocolUtils::getComId(component["namespace"], component["name"]);
}

}  // namespace

plat::Value KQPJSONComponentParserImp::readDeclarationArray(const std::string& fileName) const {
  const auto path = KQPBundle::kqp_componentsPathForResource(fileName);
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) {
    kqplog::error("组件声明文件【" + fileName + "】不存在，请检查wendel/components目录");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  plat::Error error;
  plat::Value value = plat::Value::fromJSON(text.str(), &error);
  if (error || !value.isArray()) {
    kqplog::error("组件声明文件【" + fileName + "】不是JSON数组，请检查wendel/components/" + fileName);
    return {};
  }
  return value;
}

void KQPJSONComponentParserImp::parse() {
  parseJson(parseAnnounceJson());
}

std::map<std::string, std::string> KQPJSONComponentParserImp::parseAnnounceJson() {
  std::map<std::string, std::string> classes;
  const plat::Value announce = readDeclarationArray(announceName);
  for (const auto& element : announce.arrayItems()) {
    const auto id = componentId(element["component"]);
    if (!id) {
      kqplog::error("组件声明【" + element.description() + "】缺少namespace或name，已忽略");
      continue;
    }
    // A later element replaces the class; one without "ios" removes it.
    if (const auto* entryClass = element["ios"].asString()) {
      classes[*id] = *entryClass;
    } else {
      classes.erase(*id);
    }
  }
  return classes;
}

void KQPJSONComponentParserImp::parseJson(const std::map<std::string, std::string>& announce) {
  const plat::Value build = readDeclarationArray(buildName);
  for (const auto& element : build.arrayItems()) {
    const plat::Value& component = element["component"];
    const auto id = componentId(component);
    if (!id) {
      kqplog::error("组件声明【" + element.description() + "】缺少namespace或name，已忽略");
      continue;
    }
    KQPComponentEntry entry;
    entry.nameSpace = component["namespace"].stringValue();
    entry.name = component["name"].stringValue();
    if (const auto it = announce.find(*id); it != announce.end()) entry.entryClass = it->second;
    if (auto properties = parseProperty(element["properties"]); properties.isDictionary())
      entry.properti = std::move(properties);
    entry.handlerEventInfos = parseEventHandler(element["event"]);
    componentEntries_.push_back(std::move(entry));
  }
}

plat::Value KQPJSONComponentParserImp::parseProperty(const plat::Value& properties) {
  if (!properties.isArray() || properties.empty()) return {};
  plat::Value result = plat::Value::dictionary();
  for (const auto& item : properties.arrayItems()) {
    const auto* name = item["name"].asString();
    if (!name) continue;  // a property needs a name
    // A missing value is the empty text; a JSON null stays null; the last of a name wins.
    result.set(*name, item.contains("value") ? item["value"] : plat::Value(""));
  }
  return result;
}

std::vector<KQPHandlerEventInfo> KQPJSONComponentParserImp::parseEventHandler(const plat::Value& events) {
  std::vector<KQPHandlerEventInfo> handlers;
  for (const auto& event : events.arrayItems()) {
    for (const auto& handler : event["handlers"].arrayItems()) {
      KQPHandlerEventInfo info;
      info.wantReristerEventName = event["name"].stringValue();
      if (handler.contains("sync")) info.isSyncRegister = handler["sync"].integerValue() == 1;
      info.handlerEventDealWithMethod = handler["handler"].stringValue();
      info.wantReristerId = componentId(handler["component"]).value_or("");
      handlers.push_back(std::move(info));
    }
  }
  return handlers;
}
