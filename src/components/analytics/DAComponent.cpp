/*
 * Routes analytics events from the container to the usage-statistics package. afterInit()
 * configures the package, registers the four receivers by selector text and creates the handler
 * they share. Write events are passed to that handler whole, while page and timed events borrow
 * just its mapper and then call the package themselves. A mapper installed through the register
 * event therefore affects the later operations of all three kinds. Until the handler exists, the
 * receivers record nothing.
 */
#include "components/analytics/DAComponent.h"

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "foundation/device/ZXUBundleProduct.h"
#include "platform/app/UsageStatistics.h"

using plat::Value;

namespace {

// The operation's name and parameters; nothing unless both are there.
std::optional<std::pair<std::string, Value>> operationOf(const Value& param) {
  const Value name = param[DACEventHandlerAnalyticsDataOperationNameParamKey];
  const Value operation = param[DACEventHandlerAnalyticsDataOperationParamParamKey];
  // Only the type of the name is tested, so an empty string still counts as a name. The parameters
  // may have any type but null here; callers that need a dictionary check for it themselves.
  if (!name.isString() || operation.isNull()) return std::nullopt;
  return std::pair{name.stringValue(), operation};
}

void logReceived(const std::string& event, const Value& param) {
  ZXU_LOG_DEBUG("用户行为统计，收到事件：{}, 参数： {}", event, param.description());
}

}  // namespace

// afterInit() refers to these entries by their text. A selector renamed here has to be renamed in
// the matching registerEvent() call too, or the event no longer finds its method.
const plat::SelectorTable& DAComponent::classSelectors() {
  static const auto table = plat::SelectorTable::of<DAComponent>(
      &KQPComponentBase::classSelectors(), {
                                               {"receive_event_handler_write_analytics_data:param:",
                                                &DAComponent::receive_event_handler_write_analytics_data},
                                               {"receive_event_handler_pagelog_analytics_data:param:",
                                                &DAComponent::receive_event_handler_pagelog_analytics_data},
                                               {"receive_event_handler_time_analytics_data:param:",
                                                &DAComponent::receive_event_handler_time_analytics_data},
                                               {"receive_wendel_data_analytics_register_handler:param:",
                                                &DAComponent::receive_wendel_data_analytics_register_handler},
                                           });
  return table;
}

std::optional<std::string> DAComponent::textProperty(const char* key) const {
  const Value value = getProperty(key);
  // Missing, non-text and empty values all end as nullopt, so afterInit() has a single condition
  // to test before it starts the package.
  if (!value.isString() || zxu_isEmpty(value.stringValue())) return std::nullopt;
  return value.stringValue();
}

std::optional<std::string> DAComponent::statsAppkey() const {
  return textProperty(DACPropertyStatsAppkeyKey);
}

std::optional<std::string> DAComponent::statsChannelID() const {
  return textProperty(DACPropertyStatsChannelKey);
}

void DAComponent::afterInit() {
  if (const auto key = statsAppkey()) {
    const auto channel = statsChannelID();
    // The channel is optional: without one a null Value is passed and the package still starts.
    // Without an app key the start is skipped, but the settings and registrations below are still
    // made.
    plat::UsageStatistics::startWithAppkey(*key, kReportPolicy, channel ? Value(*channel) : Value());
  }
  plat::UsageStatistics::setAppVersion(zxu_shortVersionString());
  plat::UsageStatistics::setEncryptEnabled(true);
  plat::UsageStatistics::setLogEnabled(true);
  auto wendel = KQPWendel::instance();
  const std::string id = getId();
  wendel->registerEvent(DACEventWriteAnalyticsDataKey, id,
                        "receive_event_handler_write_analytics_data:param:", true);
  wendel->registerEvent(DACEventPageLogAnalyticsDataKey, id,
                        "receive_event_handler_pagelog_analytics_data:param:", true);
  wendel->registerEvent(DACEventTimeLogAnalyticsDataKey, id,
                        "receive_event_handler_time_analytics_data:param:", true);
  wendel->registerEvent(DACEventRegisterHandlerKey, id,
                        "receive_wendel_data_analytics_register_handler:param:", true);
  handler_ = std::make_shared<DACEventAnalyticsHandler>();
}

Value DAComponent::receive_event_handler_write_analytics_data(const Value&, const Value& param) {
  logReceived(DACEventWriteAnalyticsDataKey, param);
  // The handler wraps parameters that are not a dictionary, so this receiver passes on text or
  // numbers where the two below refuse them.
  if (const auto operation = operationOf(param); operation && handler_)
    handler_->handleWithOpeationName(operation->first, operation->second);
  return {};
}

Value DAComponent::receive_event_handler_pagelog_analytics_data(const Value&, const Value& param) {
  logReceived(DACEventPageLogAnalyticsDataKey, param);
  const auto operation = operationOf(param);
  if (!operation || !handler_) return {};
  const auto& [name, raw] = *operation;
  // The fields are read by key further down, so a bare text cannot be used here and the event is
  // dropped after a log line.
  if (!raw.isDictionary()) {
    ZXU_LOG_DEBUG("参数（operate_param）类型必须为NSDictionary");
    return {};
  }
  // The mapper runs before any field is read, so it can change the page name and the seconds. The
  // operation name stays as received and selects the call below; a name that matches none of the
  // three is logged but not recorded.
  const Value mapped = handler_->mapped(name, raw);
  ZXU_LOG_DEBUG("用户行为统计：名称 {}, 参数：{}", name, mapped.description());
  const std::string page = mapped["page_name"].stringValue();
  if (name == "begin_log_page_view") {
    plat::UsageStatistics::beginLogPageView(page);
  } else if (name == "end_log_page_view") {
    plat::UsageStatistics::endLogPageView(page);
  } else if (name == "log_page_view") {
    plat::UsageStatistics::logPageView(page, mapped["seconds"].integerValue());
  }
  return {};
}

Value DAComponent::receive_event_handler_time_analytics_data(const Value&, const Value& param) {
  logReceived(DACEventTimeLogAnalyticsDataKey, param);
  const auto operation = operationOf(param);
  if (!operation || !handler_) return {};
  const auto& [name, raw] = *operation;
  if (!raw.isDictionary()) {
    ZXU_LOG_DEBUG("参数（operate_param）类型必须为NSDictionary");
    return {};
  }
  const Value mapped = handler_->mapped(name, raw);
  // Attributes of another type are replaced by null instead of rejecting the event. For example,
  // {"durations": 1500, "attributes": "x"} is still recorded with 1500, just without attributes.
  const Value attributes = mapped["attributes"].isDictionary() ? mapped["attributes"] : Value();
  ZXU_LOG_DEBUG("用户行为统计：名称 {}, 参数：{}", name, mapped.description());
  plat::UsageStatistics::event(name, attributes, mapped["durations"].integerValue());
  return {};
}

Value DAComponent::receive_wendel_data_analytics_register_handler(const Value&, const Value& param) {
  if (!handler_) return {};
  const Value value = param[DACEventRegisterHandlerHandlerParamKey];
  // A null value removes the mapper, and mapped() then returns parameters unchanged. A value that
  // is neither null nor a DACAnalyticsMapperBlock leaves the current mapper in place.
  if (value.isNull()) {
    handler_->setMapper(nullptr);
  } else if (const auto block = value.as<DACAnalyticsMapperBlock>()) {
    handler_->setMapper(block->function);
  }
  ZXU_LOG_ERROR("事件统计组件： 更新加工机制处理 {}", handler_->mapper() ? "mapper" : "(null)");
  return {};
}
