#pragma once
// The data-analytics component: the container's four analytics events become calls of the
// usage-statistics package (an operation event, page views, a timed event, and the install of a
// mapper that rewrites every later operation's parameters). The package is started only with
// the declared app key; events reach it either way.

#include <memory>
#include <optional>
#include <string>

#include "components/analytics/DACBaseAnalyticsDataHandler.h"
#include "container/KQPComponentBase.h"

inline constexpr const char* DACPropertyStatsAppkeyKey = "stats_app_key_ios";
inline constexpr const char* DACPropertyStatsChannelKey = "stats_channel_id_ios";
inline constexpr const char* DACEventWriteAnalyticsDataKey = "wendel_data_analytics_event";
inline constexpr const char* DACEventPageLogAnalyticsDataKey = "wendel_data_analytics_page_log";
inline constexpr const char* DACEventTimeLogAnalyticsDataKey = "wendel_data_analytics_time_log";
inline constexpr const char* DACEventRegisterHandlerKey = "wendel_data_analytics_register_handler";
inline constexpr const char* DACEventHandlerAnalyticsDataOperationNameParamKey = "operate_name";
inline constexpr const char* DACEventHandlerAnalyticsDataOperationParamParamKey = "operate_param";
inline constexpr const char* DACEventRegisterHandlerHandlerParamKey = "handler";

class DAComponent : public KQPComponentBase {
 public:
  static constexpr int kReportPolicy = 1;

  std::string className() const override { return "DAComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void afterInit() override;
  // The declared values; nothing when absent or blank.
  std::optional<std::string> statsAppkey() const;
  std::optional<std::string> statsChannelID() const;

  plat::Value receive_event_handler_write_analytics_data(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_handler_pagelog_analytics_data(const plat::Value& caller,
                                                           const plat::Value& param);
  plat::Value receive_event_handler_time_analytics_data(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_wendel_data_analytics_register_handler(const plat::Value& caller,
                                                             const plat::Value& param);

  const std::shared_ptr<DACBaseAnalyticsDataHandler>& handler() const { return handler_; }

 private:
  std::optional<std::string> textProperty(const char* key) const;

  std::shared_ptr<DACBaseAnalyticsDataHandler> handler_;
};
