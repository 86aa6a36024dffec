#pragma once
// Validation of an access token; callers bind "access_token".
//
// The address starts from the current API address itself: callers may still bind "BaseUrl",
// which then binds nothing (a bound value would be escaped as one path segment).

#include "usercenter/sdk/UCServiceDao.h"

class UCValidateTokenDao : public UCServiceDao {
 public:
  static constexpr const char* kPath = "/tokens/${access_token}/actions/valid";
  UCValidateTokenDao() : UCServiceDao(kPath) {}
  std::string className() const override { return "UCValidateTokenDao"; }
};
