/*
 * Builds the addresses of two REST resources from one shared base class. Each subclass fixes its
 * path, and the caller fills in baseURL before a request asks for the URI.
 */
#pragma once
// The two resources of the log-collection service. The base address is set before each call.

#include <string>

#include "rest/VXRRestDao.h"

class AppAbnormalLogServiceDao : public VXRRestDao {
 public:
  explicit AppAbnormalLogServiceDao(const char* path) : path_(path) {}
  std::string className() const override { return "AppAbnormalLogServiceDao"; }
  // Joined anew on each call without adding a separator: a base ending in "/v0.1" and the path
  // "/oqxlog/feedback" give "/v0.1/oqxlog/feedback".
  std::string resourceURI() const override { return baseURL + path_; }

  std::string baseURL;

 private:
  // Not owned; the text must outlive the object, as the subclasses' string literals do.
  const char* path_;
};

class AppAbnormalLogUploadVoucherDao : public AppAbnormalLogServiceDao {
 public:
  AppAbnormalLogUploadVoucherDao() : AppAbnormalLogServiceDao("/oqxlog/cssession") {}
  std::string className() const override { return "AppAbnormalLogUploadVoucherDao"; }
};

class AppAbnormalLogUploadFeedbackDao : public AppAbnormalLogServiceDao {
 public:
  AppAbnormalLogUploadFeedbackDao() : AppAbnormalLogServiceDao("/oqxlog/feedback") {}
  std::string className() const override { return "AppAbnormalLogUploadFeedbackDao"; }
};
