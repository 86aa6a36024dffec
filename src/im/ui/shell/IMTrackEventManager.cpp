/*
 * Packs an operation name and its parameter into one dictionary and hands it to the shared
 * KQPWendel instance, along with an empty first dictionary.
 */
#include "im/ui/shell/IMTrackEventManager.h"

#include "container/KQPWendel.h"

void IMTrackEventManager::trackingEventName(const std::string& name, const std::string& param) {
  KQPWendel::instance()->triggerEvent(
      plat::Value::dictionary(), kEventName,
      plat::Value::dictionary({{"operate_name", name}, {"operate_param", param}}));
}

namespace {
// The page name sits one level deeper than a plain event's parameter: "chat" gives operate_param =
// {page_name: "chat"}.
void logPage(const char* operation, const std::string& pageName) {
  KQPWendel::instance()->triggerEvent(
      plat::Value::dictionary(), IMTrackEventManager::kPageLogEventName,
      plat::Value::dictionary({{"operate_name", operation},
                               {"operate_param", plat::Value::dictionary({{"page_name", pageName}})}}));
}
}  // namespace

void IMTrackEventManager::beginLogPageView(const std::string& pageName) {
  logPage("begin_log_page_view", pageName);
}
void IMTrackEventManager::endLogPageView(const std::string& pageName) {
  logPage("end_log_page_view", pageName);
}
