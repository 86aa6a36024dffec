#pragma once
// Praises of the user's posts: every interaction record of object type "OBJECT", each shown as
// a praise row with the praise notice.

#include <vector>

#include "social/interaction/CmtIrtInterActionModels.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxBaseViewController.h"

class MicroblogPraiseMyViewController : public MicroblogMessageBoxBaseViewController {
 public:
  static constexpr const char* kObjectType = "OBJECT";
  static constexpr const char* kNoticeKey = "MessageBoxCommonTableViewCell.DrawText";

  std::string className() const override { return "MicroblogPraiseMyViewController"; }
  void initCellHandler() override;

  const std::vector<CmtIrtInterAction>& praiseMyList() const { return praiseMyList_; }

 protected:
  std::uint64_t unreadKind() const override;
  void requestPage(std::uint64_t maxId, PageSuccess success, Failure failure) override;
  std::optional<std::uint64_t> nextMaxId() const override;
  TimeKeys timeKeys() const override;

 private:
  std::vector<CmtIrtInterAction> praiseMyList_;
};
