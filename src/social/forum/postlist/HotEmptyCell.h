#pragma once
// The empty row of the hot post list (clear background); its button asks the delegate (not
// owned) to go on to creating or finding something.

#include <memory>
#include <string>

#include "social/forum/postlist/ForumEmptyCell.h"

class HotEmptyCellDelegate {
 public:
  virtual ~HotEmptyCellDelegate() = default;
  virtual void createButtonClick() = 0;
};

class HotEmptyCell : public ForumEmptyCell {
 public:
  // initWithStyle:reuseIdentifier: with the full layout.
  static std::shared_ptr<HotEmptyCell> create(Style style = Style::Default, std::string reuseIdentifier = "");
  HotEmptyCell(Style style, std::string reuseIdentifier)
      : ForumEmptyCell(style, std::move(reuseIdentifier)) {}
  std::string className() const override { return "HotEmptyCell"; }

  void initSubViews() override;
  void onClickCreateButton() override;

  std::shared_ptr<HotEmptyCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<HotEmptyCellDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::weak_ptr<HotEmptyCellDelegate> delegate_;
};
