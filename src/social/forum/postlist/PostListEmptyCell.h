#pragma once
// The empty row of a section's post list (background "forum_emptycell_background"); its button
// asks the delegate (not owned) to create a post.

#include <memory>
#include <string>

#include "social/forum/postlist/ForumEmptyCell.h"

class PostListEmptyCellDelegate {
 public:
  virtual ~PostListEmptyCellDelegate() = default;
  virtual void createButtonClick() = 0;
};

class PostListEmptyCell : public ForumEmptyCell {
 public:
  static constexpr const char* kBackgroundColorKey = "forum_emptycell_background";

  // initWithStyle:reuseIdentifier: with the full layout.
  static std::shared_ptr<PostListEmptyCell> create(Style style = Style::Default,
                                                   std::string reuseIdentifier = "");
  PostListEmptyCell(Style style, std::string reuseIdentifier)
      : ForumEmptyCell(style, std::move(reuseIdentifier)) {}
  std::string className() const override { return "PostListEmptyCell"; }

  void initSubViews() override;
  void onClickCreateButton() override;

  std::shared_ptr<PostListEmptyCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PostListEmptyCellDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::weak_ptr<PostListEmptyCellDelegate> delegate_;
};
