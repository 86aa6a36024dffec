#pragma once
// The microblog follow relations and the following and fans lists service (no state of its own).

#include "social/microblog/service/MicroblogBaseService.h"
#include "social/microblog/service/MicroblogFriendshipProtocol.h"

class MicroblogFriendshipService : public MicroblogBaseService, public MicroblogFriendshipProtocol {};
