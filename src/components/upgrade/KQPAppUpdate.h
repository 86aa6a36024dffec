#pragma once
// The one update flow of the process: a check on request (silent or showing its progress and
// outcome, automatic or asked for by the user) and at every return to the foreground, the
// report that a newer build exists, the update alert and the hand-over to the installer.
//
// A check runs on the low-priority background queue; requests that arrive while one runs are
// dropped. An optional update found by automatic checks is shown once per launch, and not at
// all within "dont_remind_update_interval" days after the user postponed it; a check the user
// asked for shows it every time. A forced update ends the process whichever button is tapped.
// The install address must be https; it is handed to the installer encoded.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "components/upgrade/KQPCheckUpdate.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/CustomAlertView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"

class KQPComponentBase;

class KQPAppUpdate : public std::enable_shared_from_this<KQPAppUpdate> {
 public:
  static constexpr const char* kSuiteName = "KQPAppUpdate";
  static constexpr const char* kDontRemindKey = "DontRemindInteral";
  static constexpr const char* kInstallAddressPrefix = "itms-services://?action=download-manifest&url=";
  static constexpr double kTextWidth = 230;
  static constexpr double kMaxTextHeight = 170;

  // Made on first use; it then observes the returns to the foreground for the life of the
  // process.
  static std::shared_ptr<KQPAppUpdate> instance();
  // Whether the flow has been made (a component that allows no check never makes it).
  static bool exists();
  // Drops the flow, as the end of the process does (tests: the next launch).
  static void resetInstance();

  KQPAppUpdate();
  ~KQPAppUpdate();
  KQPAppUpdate(const KQPAppUpdate&) = delete;
  KQPAppUpdate& operator=(const KQPAppUpdate&) = delete;

  void detectNewVersion(bool show, bool manual);
  void detectNewVersion(bool show) { detectNewVersion(show, false); }
  // Opens the install address; with `exit`, ends the process afterwards. Answers false, with
  // nothing opened, when the last answer had no https install address.
  bool downloadInstallPacket(bool exit);
  std::shared_ptr<plat::ProgressHUD> hud();
  // Runs on the background queue: the check and its outcome.
  void detectNewVersionForUpdateWithManual(bool manual);
  // The synchronous check on the caller's thread: whether any newer build exists.
  bool isNeedUpdate();
  std::shared_ptr<KQPComponentBase> mainComponent();
  static std::shared_ptr<plat::View> createUpdateDetaileViewWithMessage(
      const std::optional<std::string>& message, const std::string& title);
  void appEnterForeground() { detectNewVersion(false); }

  bool bDetecting() const { return bDetecting_; }
  bool bShowStatus() const { return bShowStatus_; }
  bool isHaveAlertView() const { return isHaveAlertView_; }
  bool isHaveShowUpdateView() const { return isHaveShowUpdateView_; }
  const std::shared_ptr<KQPCheckUpdate>& checker() const { return checker_; }

 private:
  void finish(bool failed, int type, bool manual);
  bool postponed() const;
  void showUpdateAlert(bool forced);
  void showBriefMessage(const std::string& text);

  // Set on the requesting thread, cleared on the main queue.
  std::atomic<bool> bDetecting_{false};
  std::atomic<bool> bShowStatus_{false};
  std::atomic<bool> isHaveAlertView_{false};
  std::atomic<bool> isHaveShowUpdateView_{false};
  std::shared_ptr<plat::ProgressHUD> hud_;
  std::weak_ptr<KQPComponentBase> mainComponent_;
  std::shared_ptr<KQPCheckUpdate> checker_;
  plat::NotificationCenter::Token foreground_;
  // The centre observed; the shared flow may outlive it when the process ends.
  std::weak_ptr<plat::NotificationCenter> centre_;
};
