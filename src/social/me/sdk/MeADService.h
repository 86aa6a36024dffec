#pragma once
// The advertisement service: the slot of a name, GET "<me_api_host>ads/<name>".

#include "social/me/sdk/MeProtocols.h"

class MeADService : public MeADProtocol {
 public:
  // An answer that does not map gives success with nothing; a failed request is logged
  // ("get ad list error") and handed to failure.
  void getADListWithName(const std::string& name, Success success, MeFailure failure) override;
};
