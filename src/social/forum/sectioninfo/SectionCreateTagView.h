#pragma once
// The choice of up to five tags for a section: a strip of the chosen tags (a tap asks to drop
// one) over a board of up to 12 offered tags from the forum's tag list (a tap chooses or drops
// one) with a button that offers the next batch. The list is walked page by page of 12; a short
// page ends a cycle, is filled up at random (plat::RandomSource) from the tags seen in it, and
// the next press starts at page 0 again. The view only collects: its user reads saveTagArray.
//
//   auto tags = SectionCreateTagView::create({0, 64, width, 176}, section.tagInfoList);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "social/forum/sdk/ForumSectionModels.h"

class SectionCreateTagViewDelegate {
 public:
  virtual ~SectionCreateTagViewDelegate() = default;
  virtual void resetScrollViewFrameWithTagCount(std::size_t count) = 0;
};

class SectionCreateTagView : public plat::View, public plat::AlertViewDelegate {
 public:
  static constexpr std::size_t kPageSize = 12;
  static constexpr std::size_t kMaxTags = 5;
  static constexpr double kViewHeight = 176;
  static constexpr double kStripHeight = 54;
  static constexpr double kBoardY = 52;
  static constexpr double kBoardHeight = 124;
  static constexpr const char* kBackgroundColorKey = "forum_sectioncreateview_background_color";
  static constexpr const char* kTitleColorKey = "forum_commonbutton_title_color";
  static constexpr const char* kChangeColorKey = "forum_postcommentcell_morereplay";
  static constexpr const char* kBoardImage = "apply_reason.png";
  static constexpr const char* kWaitImage = "tags_wait.png";
  static constexpr const char* kSelectedImage = "tag_selected.png";
  static constexpr const char* kGetTagFailureKey = "SectionCreateTagView.GetTagFailure";
  static constexpr const char* kSelectedLimitKey = "SectionCreateTagView.SeletedLimit";
  static constexpr const char* kDeleteTagTipKey = "SectionCreateTagView.DeleteTagTip";
  static constexpr const char* kChangeButtonTitleKey = "SectionCreateTagView.ChangeButtonTitle";
  static constexpr const char* kTipTitleKey = "ForumCommon.TipTitle";
  static constexpr const char* kYesKey = "ForumCommon_YES";
  static constexpr const char* kCancelKey = "ForumCommon.Cancel";
  static constexpr const char* kTiming = "论坛UI-标签列表";
  static constexpr double kHudDelay = 1.5;

  // initWithFrame:tagArray: — requests the first page at once.
  static std::shared_ptr<SectionCreateTagView> create(plat::Rect frame,
                                                      const std::vector<ForumTagInfo>& tags);
  explicit SectionCreateTagView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "SectionCreateTagView"; }

  // The chosen tags, in the order chosen.
  const std::vector<ForumTagInfo>& saveTagArray() const { return saveTagArray_; }
  const std::vector<ForumTagInfo>& waitTagArray() const { return waitTagArray_; }
  const std::vector<ForumTagInfo>& allWaitTags() const { return allWaitTags_; }
  std::uint32_t page() const { return page_; }
  std::size_t tagsTotal() const { return tagsTotal_; }
  const std::shared_ptr<plat::View>& tagsView() const { return tagsView_; }
  // The strip of chosen tags and the board (null until a load succeeded).
  const std::shared_ptr<plat::View>& selectedView() const { return selectedView_; }
  const std::shared_ptr<plat::ImageView>& waitTagsImageView() const { return waitTagsImageView_; }
  // The chips of the strip and the buttons of the board, in order; the change button.
  const std::vector<std::shared_ptr<plat::Button>>& selectedButtons() const { return selectedButtons_; }
  const std::vector<std::shared_ptr<plat::Button>>& waitButtons() const { return waitButtons_; }
  const std::shared_ptr<plat::Button>& changeButton() const { return changeButton_; }
  const std::string& deleteTagName() const { return deleteTagName_; }

  void setDelegate(std::weak_ptr<SectionCreateTagViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<SectionCreateTagViewDelegate> delegate() const { return delegate_.lock(); }

  void resetFrame();
  void loadData();
  void showSelectedTags();
  void showWaitTags();
  void removeAllSubviews();
  void onclickselectTagButton(plat::Control& sender);
  void onclickdeleteTagButton(plat::Control& sender);
  void onclickchangeTagButton(plat::Control& sender);
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;
  // The one-line width of the text in the system font of 12.
  static double getLabelWidthWithText(const std::string& text);

 private:
  void fillAtRandom();
  std::shared_ptr<plat::Button> tagButton(const ForumTagInfo& tag, plat::Rect frame, double fontSize);
  bool isChosen(const ForumTagInfo& tag) const;

  std::vector<ForumTagInfo> saveTagArray_;
  std::vector<ForumTagInfo> waitTagArray_;
  std::vector<ForumTagInfo> allWaitTags_;
  std::uint32_t page_ = 0;
  std::size_t tagsTotal_ = 0;
  std::shared_ptr<plat::View> tagsView_;
  std::shared_ptr<plat::View> selectedView_;
  std::shared_ptr<plat::ImageView> waitTagsImageView_;
  std::vector<std::shared_ptr<plat::Button>> selectedButtons_;
  std::vector<std::shared_ptr<plat::Button>> waitButtons_;
  std::shared_ptr<plat::Button> changeButton_;
  std::string deleteTagName_;
  std::weak_ptr<SectionCreateTagViewDelegate> delegate_;
};
