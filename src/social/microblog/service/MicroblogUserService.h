#pragma once
// The microblog user counters, upload sessions and circles service (no state of its own).

#include "social/microblog/service/MicroblogBaseService.h"
#include "social/microblog/service/MicroblogUserProtocol.h"

class MicroblogUserService : public MicroblogBaseService, public MicroblogUserProtocol {};
