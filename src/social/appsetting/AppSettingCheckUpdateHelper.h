#pragma once
// Whether a newer app version exists, as the upgrade component answers
// "handler_app_check_update_event" (synchronously, from the global queue: it asks the update
// service). A positive answer is kept for the process and answers every later query at once; a
// negative one lets the next query ask again. Queries made while one is under way join it. Each
// result sets or clears the new-version member of the settings tab badge; the upgrade
// component's own report ("handler_have_upgrade_app_event") also tells an open settings page.
// The cache and the pending list live on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct UpdateCheckBlock {
  std::function<void(bool)> block;
};

class AppSettingCheckUpdateHelper {
 public:
  // Whether the settings may offer the update check: the shell allows it and a running
  // component answers the check (the upgrade component registers only where an update service
  // is configured).
  static bool canCheckUpdate();
  static std::optional<bool> resultOfNewVersionCheck();
  static void asyncQueryExitNewVersion(std::function<void(bool)> callback);
  static void saveCheckUpdate(bool found, bool notifyQueryResult);
  static void saveCheckUpdateAndNotifyQueryResult(bool found) { saveCheckUpdate(found, true); }
  static bool isQueryPending();

  static void reset();
};
