#pragma once
// The microblog timelines (square, followed users, one user, circles, topics, same city, hand-picked, hot
// posts) service (no state of its own).

#include "social/microblog/service/MicroblogBaseService.h"
#include "social/microblog/service/MicroblogTimeLineProtocol.h"

class MicroblogTimeLineService : public MicroblogBaseService, public MicroblogTimeLineProtocol {};
