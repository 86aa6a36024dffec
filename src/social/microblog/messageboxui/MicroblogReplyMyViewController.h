#pragma once
// Comments on the user's posts and replies to the user's comments, each shown as a comment row;
// the next page starts after the comment of the last row.

#include "social/microblog/messageboxui/MicroblogMessageBoxBaseViewController.h"

class MicroblogReplyMyViewController : public MicroblogMessageBoxBaseViewController {
 public:
  std::string className() const override { return "MicroblogReplyMyViewController"; }
  void initCellHandler() override;

 protected:
  std::uint64_t unreadKind() const override;
  void requestPage(std::uint64_t maxId, PageSuccess success, Failure failure) override;
  std::optional<std::uint64_t> nextMaxId() const override;
};
