/*
 * Shapes an operation's parameters into a dictionary, lets the installed mapper rewrite it, then
 * logs it and records it as a usage-statistics event.
 */
#include "components/analytics/DACBaseAnalyticsDataHandler.h"

#include "foundation/ZXULog.h"
#include "platform/app/UsageStatistics.h"

std::shared_ptr<DACBaseAnalyticsDataHandler> DACBaseAnalyticsDataHandler::handler() {
  return std::make_shared<DACBaseAnalyticsDataHandler>();
}

plat::Value DACBaseAnalyticsDataHandler::mapped(const std::string& name, const plat::Value& param) const {
  return mapper_ ? mapper_(name, param) : param;
}

void DACBaseAnalyticsDataHandler::handleWithOpeationName(const std::optional<std::string>& name,
                                                         const plat::Value& param) {
  if (!name || param.isNull()) return;
  event(*name, param);
}

void DACBaseAnalyticsDataHandler::event(const std::string& name, const plat::Value& param) {
  plat::Value attributes;
  if (param.isDictionary()) {
    attributes = param;
  } else if (param.isString()) {
    attributes = plat::Value::dictionary({{"param", param}});
  } else {
    attributes = plat::Value::dictionary({{"param", param.description()}});
  }
  // Mapping follows the shaping, so a mapper gets a dictionary even for plain text: "tap" reaches
  // it as {"param": "tap"}. What the mapper returns is recorded without a further check of its
  // type.
  attributes = mapped(name, attributes);
  ZXU_LOG_DEBUG("用户行为统计：名称 {}, 参数：{}", name, attributes.description());
  plat::UsageStatistics::event(name, attributes);
}
