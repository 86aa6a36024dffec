#pragma once
// What the forum client offers on the signed-in user's unread counter. Its operations arrive with the service
// that implements them; until then the service answers none.

class ForumCounterProtocol {
 public:
  virtual ~ForumCounterProtocol() = default;
};
