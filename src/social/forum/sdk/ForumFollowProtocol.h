#pragma once
// What the forum client offers on following sections and their members. Its operations arrive with the
// service that implements them; until then the service answers none.

class ForumFollowProtocol {
 public:
  virtual ~ForumFollowProtocol() = default;
};
