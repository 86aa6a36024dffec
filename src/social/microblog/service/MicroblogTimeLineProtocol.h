#pragma once
// The operations of the microblog timelines (square, followed users, one user, circles, topics, same city,
// hand-picked, hot posts); the operations join as they are built.

class MicroblogTimeLineProtocol {
 public:
  virtual ~MicroblogTimeLineProtocol() = default;
};
