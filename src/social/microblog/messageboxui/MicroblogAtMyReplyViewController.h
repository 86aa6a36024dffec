#pragma once
// Comments that mention the user: the interaction records of object type "COMMENT" whose
// nested comment names a post, each shown as a comment row.

#include <vector>

#include "social/interaction/CmtIrtInterActionModels.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxBaseViewController.h"

class MicroblogAtMyReplyViewController : public MicroblogMessageBoxBaseViewController {
 public:
  static constexpr const char* kObjectType = "COMMENT";

  std::string className() const override { return "MicroblogAtMyReplyViewController"; }
  void initCellHandler() override;

  // The records of the last page shown.
  const std::vector<CmtIrtInterAction>& atMyList() const { return atMyList_; }

 protected:
  std::uint64_t unreadKind() const override;
  void requestPage(std::uint64_t maxId, PageSuccess success, Failure failure) override;
  std::optional<std::uint64_t> nextMaxId() const override;
  TimeKeys timeKeys() const override;
  bool stopsOnZeroCount() const override { return true; }

 private:
  std::vector<CmtIrtInterAction> atMyList_;
};
