#pragma once
// The table cell of one post in every microblog timeline and in the post header of the detail
// page (page type 3, without the action bar). On a stretchable card it stacks the author row,
// the post body, the forwarded root post's body, the location button beside the view count and
// the action bar; a post's praise count gives it the normal, copper, silver or gold card and a
// medal (the component's three hot levels), a failed post the "wrong" card and no medal. The row
// height comes from the same measures as the drawing, without laying out a view:
//
//   (author + 16) + (body + 15) + [root body + 15 + 15] + (count font + 2 + 15) + (8 or 36) + 10
//
// A cell is reused for many posts: every draw replaces every frame, text and image. Taps go to
// the action delegate (the cell handler); the action bar reacts only for posts the server has.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/microblog/common/MicroBlogBaseTableViewCell.h"
#include "social/microblog/common/MicroblogPostCellParts.h"

class MicroblogBaseWeiboCellDelegate;
class UIMicroblogInfo;

class MicroblogBaseWeiboCell : public MicroBlogBaseTableViewCell {
 public:
  static constexpr const char* kNormalCard = "social_weibo_bg_picture_normal";
  static constexpr const char* kWrongCard = "social_weibo_bg_picture_wrong";
  static constexpr const char* kCopperCard = "social_weibo_bg_picture_copper";
  static constexpr const char* kSilverCard = "social_weibo_bg_picture_silver";
  static constexpr const char* kGoldCard = "social_weibo_bg_picture_gold";
  static constexpr const char* kCopperMedal = "social_weibo_bg_medals_copper";
  static constexpr const char* kSilverMedal = "social_weibo_bg_medals_silver";
  static constexpr const char* kGoldMedal = "social_weibo_icon_medals_gold";
  static constexpr const char* kLocationImage = "social_publish_icon_position_small";
  // The component whose page shows a post's place on a map; without it the place is plain text.
  static constexpr const char* kLocationComponent = "rar.od.irodov.lbs";
  static constexpr const char* kGlanceFormatKey = "MessageBoxViewController.drawGlanceNumTitle";
  static constexpr const char* kForwardAlertButtonKey = "MicroBlogEditDecorator.chatInputViewTakePic4";
  static constexpr std::uint64_t kDetailPageType = 3;

  MicroblogBaseWeiboCell(Style style, std::string reuseIdentifier, std::uint64_t pageType,
                         std::weak_ptr<MicroblogBaseWeiboCellDelegate> delegate);
  std::string className() const override { return "MicroblogBaseWeiboCell"; }

  void initSubView() override;
  // The row height of the post at this cell's page type, without drawing.
  virtual double calculateCellHeightWithUIMicroblog(const UIMicroblogInfo& post);
  // Lays out and fills every part; the cell keeps the post.
  virtual void drawCellWithUIMicroblog(const std::shared_ptr<UIMicroblogInfo>& post);

  // Layout steps: each takes the y its part starts at and answers the height it used.
  double drawPersonInfoWithHeight(double y, const UIMicroblogInfo& post);
  double drawContentViewWithHeight(double y, const UIMicroblogInfo& post);
  double drawOriginalContentViewWithHeight(double y, const UIMicroblogInfo& post);
  double drawGeo(double y, const std::string& address);
  double drawGlanceNum(double y, std::uint32_t glanceNum);
  double drawActionButton(double y);

  void changeFont();
  // The action bar's praise look; at a level boundary the hot look too.
  void changePraiseImage(bool praised);
  void refreshMicroBlogBgViewWithUIMciroblogInfo(const UIMicroblogInfo& post, long hotRank);
  void refreshPersonalInfo(const UIMicroblogInfo& post, long hotRank);
  std::string getUserName() const;

  // Taps.
  void onOrigionalInfoClick();
  void onClickLBSAddressButton();
  void forwardMicroblog();
  void commentMicroblog();
  void praiseMicroblog();
  void favoriteMicroblog();

  std::uint64_t pageType() const { return pageType_; }
  std::shared_ptr<MicroblogBaseWeiboCellDelegate> delegate() const { return actionDelegete_.lock(); }
  const std::shared_ptr<UIMicroblogInfo>& post() const { return uiMicroblog_; }
  const std::shared_ptr<UIMicroblogInfo>& uiMicroblog() const { return uiMicroblog_; }
  const std::shared_ptr<plat::Label>& glanceNumLabel() const { return glanceNumLabel_; }
  const std::shared_ptr<plat::ImageView>& honorImageView() const { return honorImageView_; }
  const std::shared_ptr<MicroblogCellBottomBar>& bottomView() const { return bottomView_; }
  const std::shared_ptr<MicroblogCellContentView>& weiboContentView() const { return weiboContentView_; }
  const std::shared_ptr<MicroblogCellContentView>& originalContentView() const {
    return originalContentView_;
  }
  const std::shared_ptr<MicroblogCellPersonRow>& personInfoView() const { return personInfoView_; }
  const std::shared_ptr<plat::Button>& lbsAddressButton() const { return lbsAddressButton_; }

 private:
  void applyHotLook(std::uint32_t praiseCount);
  plat::Font glanceFont() const;
  plat::Font locationFont() const;

  std::uint64_t pageType_ = 0;
  std::shared_ptr<plat::Label> glanceNumLabel_;
  std::shared_ptr<plat::ImageView> honorImageView_;
  std::shared_ptr<MicroblogCellBottomBar> bottomView_;
  std::shared_ptr<UIMicroblogInfo> uiMicroblog_;
  std::weak_ptr<MicroblogBaseWeiboCellDelegate> actionDelegete_;
  std::shared_ptr<MicroblogCellContentView> weiboContentView_;
  std::shared_ptr<MicroblogCellContentView> originalContentView_;
  std::shared_ptr<MicroblogCellPersonRow> personInfoView_;
  std::shared_ptr<plat::Button> lbsAddressButton_;
};
