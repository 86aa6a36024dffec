#pragma once
// What the forum client offers on the signed-in user's upload session. Its operations arrive with the service
// that implements them; until then the service answers none.

class ForumUserProtocol {
 public:
  virtual ~ForumUserProtocol() = default;
};
