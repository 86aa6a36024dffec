#pragma once
// The tags block of a section's information: a title, the tag badges from the right (four on
// the first row, the fifth under the fourth), or a tip inviting to choose tags when there are
// none. A tap anywhere on the block calls jumpTochangeTags with the names last drawn.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SectionTagsView : public plat::View {
 public:
  static constexpr const char* kTitleKey = "SectionTagsView.title";
  static constexpr const char* kChooseTipKey = "SectionTagsView.ChooseTip";
  static constexpr const char* kBackgroundColorKey = "forum_section_views_background";
  static constexpr const char* kTitleColorKey = "forum_hotsectioncell_namelabel";
  static constexpr const char* kTipColorKey = "forum_sectiontagsview";
  static constexpr const char* kLineColorKey = "forum_sectiondetailinfocell_lineimageview";
  static constexpr const char* kBadgeTitleColorKey = "forum_commonbutton_title_color";
  // The badges a block of 70 points shows; the server may hold more tags than the choice allows.
  static constexpr std::size_t kMaxBadges = 5;

  static std::shared_ptr<SectionTagsView> create(plat::Rect frame);
  explicit SectionTagsView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "SectionTagsView"; }

  const std::shared_ptr<plat::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<plat::Label>& tagLabel() const { return tagLabel_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }
  // The badge area of the last draw with names (null before).
  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  const std::optional<std::vector<std::string>>& saveArray() const { return saveArray_; }
  void setJumpTochangeTags(std::function<void(const std::vector<std::string>&)> callback) {
    jumpTochangeTags_ = std::move(callback);
  }

  void drawTagGotoCellWithTagList(const std::vector<std::string>& tags);
  void removeAllSubviews();
  void onclickbackButton(plat::Control& sender);

 private:
  void build();

  std::shared_ptr<plat::Button> backButton_;
  std::shared_ptr<plat::Label> tagLabel_;
  std::shared_ptr<plat::Label> tipLabel_;
  std::shared_ptr<plat::ImageView> imageView_;
  std::optional<std::vector<std::string>> saveArray_;
  std::function<void(const std::vector<std::string>&)> jumpTochangeTags_;
};
