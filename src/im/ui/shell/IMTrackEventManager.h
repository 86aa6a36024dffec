#pragma once
// Analytics events of the IM UI, handed to the container's analytics component.

#include <string>

class IMTrackEventManager {
 public:
  static constexpr const char* kEventName = "wendel_data_analytics_event";
  static constexpr const char* kPageLogEventName = "wendel_data_analytics_page_log";
  static void trackingEventName(const std::string& name, const std::string& param);
  static void beginLogPageView(const std::string& pageName);
  static void endLogPageView(const std::string& pageName);
};
