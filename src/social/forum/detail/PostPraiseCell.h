#pragma once
// The praise strip of the post detail page: who praised the post (up to three names, then the
// count) and the praise button, highlighted while the reader praises the post. The names are
// looked up on a background queue; the text is set on the main queue, and an answer for an
// earlier draw is dropped. While the praisers of a post known to have praises have not loaded,
// the strip never says that nobody praised: it says they could not be loaded (not asked without
// a network, or the answer failed), or nothing while they are on their way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/detail/PostPraiseListData.h"

class PostPraiseCell;

class PostPraiseCellDelegate {
 public:
  virtual ~PostPraiseCellDelegate() = default;
  virtual void postPraise(PostPraiseCell& cell) = 0;
};

class PostPraiseCell : public plat::TableViewCell {
 public:
  static constexpr double kHeight = 35;
  static constexpr const char* kSeparator = "、";
  static constexpr const char* kNoPraiseKey = "PostPraiseCell.NOPraiseTip";
  static constexpr const char* kPraisedKey = "PostPraiseCell.Praised";
  static constexpr const char* kSomePraisedKey = "PostPraiseCell.SomePraised";
  static constexpr const char* kNotLoadedKey = "PostPraiseCell.GetListFailure";
  static constexpr const char* kPraiseImage = "microblog_praise.png";
  static constexpr const char* kPraiseSelectedImage = "microblog_praise_select.png";
  static constexpr std::size_t kCutWidth = 6;

  PostPraiseCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "PostPraiseCell"; }

  // The display names of the praisers the strip names (at most three), looked up by user id,
  // the id in decimal for one not found or without a name. Blocks: not on the main thread.
  static std::vector<std::string> praiserNames(const CmtIrtInterActionList& list);
  // The strip's text of the list with those names (main thread).
  static std::string praiseText(const CmtIrtInterActionList& list, const std::vector<std::string>& names,
                                double labelWidth);
  // Whether the strip cannot name the praisers of `post` with `list`: the list has not loaded and
  // the post is known to have praises.
  static bool praisersUnknown(const std::shared_ptr<PostPraiseListData>& list,
                              const std::shared_ptr<UIForumPostInfo>& post);
  // The strip's text while the praisers are unknown: that they could not be loaded, or nothing
  // while their answer is on its way.
  static std::string unknownPraisersText(const std::shared_ptr<PostPraiseListData>& list);
  // A praiser's name as the strip shows it: cut to a width of 6 and "..." when it takes more
  // than a third of the label.
  static std::string shownName(const std::string& name, double labelWidth);

  void drawCellWithData(const std::shared_ptr<PostPraiseListData>& list);
  void setPraiseImageView(bool highlighted);

  std::shared_ptr<PostPraiseCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PostPraiseCellDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<UIForumPostInfo>& postInfo() const { return postInfo_; }
  void setPostInfo(std::shared_ptr<UIForumPostInfo> post) { postInfo_ = std::move(post); }
  const std::shared_ptr<plat::Label>& praiseNameLabel() const { return praiseNameLabel_; }
  const std::shared_ptr<plat::ImageView>& praiseTap() const { return praiseTap_; }
  const std::shared_ptr<plat::View>& lineView() const { return lineView_; }
  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }

 private:
  void build();

  std::weak_ptr<PostPraiseCellDelegate> delegate_;
  std::shared_ptr<UIForumPostInfo> postInfo_;
  std::shared_ptr<plat::Label> praiseNameLabel_;
  std::shared_ptr<plat::ImageView> praiseTap_;
  std::shared_ptr<plat::View> lineView_;
  std::shared_ptr<plat::ImageView> bgImageView_;
  std::uint64_t generation_ = 0;
  bool built_ = false;
};
