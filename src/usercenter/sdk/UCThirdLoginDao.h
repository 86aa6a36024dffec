#pragma once
// Sign-in with an outside platform's token.

#include "usercenter/sdk/UCServiceDao.h"

class UCThirdLoginDao : public UCServiceDao {
 public:
  static constexpr const char* kPath = "/third_tokens";
  UCThirdLoginDao() : UCServiceDao(kPath) {}
  std::string className() const override { return "UCThirdLoginDao"; }
};
