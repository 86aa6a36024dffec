/*
 * Builds the field tables that map JSON keys to record members, and takes the snapshot of the
 * device that is queued with a log. Each fields() call returns the same function-local static
 * table, made on the first call. The context table refers to the log and environment records as
 * nested models, so the three describe one stored tree.
 */
#include "social/appsetting/abnormallog/AppAbnormalLogModels.h"

#include "platform/app/Device.h"
#include "platform/base/DateFormatter.h"
#include "platform/notify/Reachability.h"

using zxu_field::Model;
using zxu_field::Number;

const ZXUFieldTable<AppAbnormalLog>& AppAbnormalLog::fields() {
  using L = AppAbnormalLog;
  static const auto table = ZXUFieldTable<L>("AppAbnormalLog")
                                .field("logId", &L::logId)
                                .field("str_msgId", &L::str_msgId)
                                .field("logFileName", &L::logFileName);
  return table;
}

const ZXUFieldTable<AppAbnormalLogLocalEnv>& AppAbnormalLogLocalEnv::fields() {
  using E = AppAbnormalLogLocalEnv;
  static const auto table = ZXUFieldTable<E>("AppAbnormalLogLocalEnv")
                                .field("os_ver", &E::os_ver)
                                .field("network_type", &E::network_type)
                                .field("model", &E::model)
                                .field("time", &E::time);
  return table;
}

const ZXUFieldTable<AppAbnormalLogContext>& AppAbnormalLogContext::fields() {
  using C = AppAbnormalLogContext;
  // The nested records pass a Model descriptor naming their type, and the counter passes Number;
  // the plain string members need no descriptor.
  static const auto table = ZXUFieldTable<C>("AppAbnormalLogContext")
                                .field("log", &C::log, Model<AppAbnormalLog>{})
                                .field("localEnv", &C::localEnv, Model<AppAbnormalLogLocalEnv>{})
                                .field("uploadFailCount", &C::uploadFailCount, Number{});
  return table;
}

const ZXUFieldTable<AppAbnormalLogUploadVoucher>& AppAbnormalLogUploadVoucher::fields() {
  using V = AppAbnormalLogUploadVoucher;
  static const auto table = ZXUFieldTable<V>("AppAbnormalLogUploadVoucher")
                                .field("session", &V::session)
                                .field("msg_id", &V::msg_id)
                                .field("path", &V::path)
                                .field("file_name", &V::file_name);
  return table;
}

const ZXUFieldTable<AppAbnormalLogUploadFeedbackResult>& AppAbnormalLogUploadFeedbackResult::fields() {
  using R = AppAbnormalLogUploadFeedbackResult;
  static const auto table = ZXUFieldTable<R>("AppAbnormalLogUploadFeedbackResult").field("msg", &R::msg);
  return table;
}

// Takes the device facts once, so system name and version come from the same reading: "iOS" and
// "16.1" give "iOS 16.1". The time is the moment of this call, not of a later upload.
AppAbnormalLogLocalEnv AppAbnormalLogLocalEnv::appAbnormalLogLocalEnvForNow() {
  const auto facts = plat::Device::current();
  AppAbnormalLogLocalEnv env;
  env.os_ver = facts.systemName + " " + facts.systemVersion;
  env.network_type = plat::Reachability::shared()->isReachableViaWiFi() ? "WIFI" : "WWAN";
  env.model = getMachineType();
  env.time = commonFormatDate(plat::Date::now());
  return env;
}

std::string AppAbnormalLogLocalEnv::getMachineType() {
  return plat::Device::current(&plat::DeviceFacts::machine);
}

std::string AppAbnormalLogLocalEnv::commonFormatDate(plat::Date date) {
  plat::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
  // The fixed locale keeps the pattern literal: without it the user's region or 12-hour setting
  // could change the digits or the hour. Five past two in the afternoon stays "14:05:00".
  formatter.setLocaleIdentifier("en_US_POSIX");
  return formatter.stringFromDate(date);
}
