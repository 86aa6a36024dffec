#pragma once
// The operations of the microblog follow relations and the following and fans lists; the operations join as
// they are built.

class MicroblogFriendshipProtocol {
 public:
  virtual ~MicroblogFriendshipProtocol() = default;
};
