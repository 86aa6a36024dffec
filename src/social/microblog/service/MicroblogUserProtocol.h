#pragma once
// The operations of the microblog user counters, upload sessions and circles; the operations join as they are
// built.

class MicroblogUserProtocol {
 public:
  virtual ~MicroblogUserProtocol() = default;
};
