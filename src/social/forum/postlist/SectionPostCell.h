#pragma once
// The post row of a section's list: the post row with two small tags at the right end of the
// header's name line, "top" and "fine", chosen from the post's flag (bit 0 top, bit 1 fine;
// the flag is read modulo 4 and a negative flag leaves the tags as they were). With both, the
// top tag stands 5 points left of the fine tag. A drawn post's name is narrowed to leave the
// tags room. Hosts set the flag before every draw; a local post being sent gets 0.

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "social/forum/postlist/PostListBaseCell.h"

class SectionPostCell : public PostListBaseCell {
 public:
  static constexpr const char* kTopTagKey = "ForumCommon.TopPostTag";
  static constexpr const char* kFineTagKey = "ForumCommon.FinePostTag";
  static constexpr const char* kTagColorKey = "forum_postbasecell_textcolor";
  static constexpr const char* kTagPatternImage = "tag_erciyuan";
  static constexpr double kTagFontSize = 12;
  static constexpr double kTagY = 10;
  static constexpr double kTagHeight = 15;

  using PostListBaseCell::PostListBaseCell;
  std::string className() const override { return "SectionPostCell"; }

  void initSubViews() override;
  void changeStatusByFlag(long flag);
  void drawCellWithPostInfo(const std::shared_ptr<UIForumPostInfo>& post, const Comments& comments,
                            bool isHotPost) override;
  void drawCellWithSendingPostInfo(const std::shared_ptr<UIForumSendingPostInfo>& post,
                                   const Comments& comments, bool isHotPost) override;

  const std::shared_ptr<plat::Label>& popLabel() const { return popLabel_; }
  const std::shared_ptr<plat::Label>& fineLabel() const { return fineLabel_; }

 private:
  std::shared_ptr<plat::Label> makeTag(const char* key) const;
  // The tag's text width in its font.
  static double textWidth(const plat::Label& tag);
  // Right edge 10 points inside the header.
  void placeInCorner(plat::Label& tag) const;

  std::shared_ptr<plat::Label> popLabel_;
  std::shared_ptr<plat::Label> fineLabel_;
};
