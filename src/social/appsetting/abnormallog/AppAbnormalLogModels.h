#pragma once
// The records of the abnormal-log upload: one queued archive (AppAbnormalLog), the device
// environment recorded when it was queued, the queue entry that joins them with the count of
// failed attempts, where the archive lies at run time, what the services said during one attempt,
// and the two answers of the log-collection service. Records that travel as JSON ("logContexts.json",
// the service's answers) declare their members once in a field table; keys equal the names.

#include <cstdint>
#include <string>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Value.h"

struct AppAbnormalLog {
  std::string logId;        // a UUID made when the archive was queued; compared as exact text
  std::string str_msgId;    // the service's message id; "" until the first voucher answer
  std::string logFileName;  // the archive's file name inside the data folder

  static const ZXUFieldTable<AppAbnormalLog>& fields();
  friend bool operator==(const AppAbnormalLog&, const AppAbnormalLog&) = default;
};

struct AppAbnormalLogLocalEnv {
  std::string os_ver;        // "<system name> <system version>"
  std::string network_type;  // "WIFI", else "WWAN" (also when nothing is reachable)
  std::string model;         // the hardware model identifier
  std::string time;          // "yyyy-MM-dd HH:mm:ss" in the device's time zone

  static const ZXUFieldTable<AppAbnormalLogLocalEnv>& fields();
  friend bool operator==(const AppAbnormalLogLocalEnv&, const AppAbnormalLogLocalEnv&) = default;

  // The environment of this moment.
  static AppAbnormalLogLocalEnv appAbnormalLogLocalEnvForNow();
  static std::string getMachineType();
  static std::string commonFormatDate(plat::Date date);
};

struct AppAbnormalLogContext {
  AppAbnormalLog log;
  AppAbnormalLogLocalEnv localEnv;
  std::uint64_t uploadFailCount = 0;

  static const ZXUFieldTable<AppAbnormalLogContext>& fields();
  friend bool operator==(const AppAbnormalLogContext&, const AppAbnormalLogContext&) = default;
};

// Never stored: the manager derives it from the data folder and the log's file name.
struct AppAbnormalLogRTEnv {
  std::string logFilePath;
};

// Kept only for one attempt. The session is a credential of the content service: it is never
// written to a log.
struct AppAbnormalLogRemoteEnv {
  std::string contentService_session;
  std::string contentService_path;
  std::string contentService_name;
  std::string msg_id;
};

// The answer of "cssession".
struct AppAbnormalLogUploadVoucher {
  std::string session;
  std::string msg_id;
  std::string path;
  std::string file_name;

  static const ZXUFieldTable<AppAbnormalLogUploadVoucher>& fields();
};

// The answer of "feedback".
struct AppAbnormalLogUploadFeedbackResult {
  std::string msg;

  static const ZXUFieldTable<AppAbnormalLogUploadFeedbackResult>& fields();
};

// One upload request of the settings page.
struct AppAbnormalLogSendRequest {
  bool abandonOldLog = false;  // the archives still queued are discarded for the new one
};
