#pragma once
// What the forum client offers on sections, their lists, tags and categories. Its operations arrive with the
// service that implements them; until then the service answers none.

class ForumSectionProtocol {
 public:
  virtual ~ForumSectionProtocol() = default;
};
