#pragma once
// The base of the user centre's REST access objects: the address is the current API address of
// the user-centre environment, read anew at every call, followed by the member's path (with
// ${name} placeholders its callers bind). Nothing when the environment has no API address, so
// the call fails without sending.

#include <string>

#include "rest/VXRRestDao.h"
#include "usercenter/sdk/UCEnvironment.h"

class UCServiceDao : public VXRRestDao {
 public:
  explicit UCServiceDao(std::string path) : path_(std::move(path)) {}
  std::string className() const override { return "UCServiceDao"; }
  std::string resourceURI() const override {
    const auto api = UCEnvironment::currentAPIURL();
    return api ? *api + path_ : std::string();
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
