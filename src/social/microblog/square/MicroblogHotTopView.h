#pragma once
// One pinned item of the square: a hot post (period mark, title, author avatar, content whose
// "${digits}" names are replaced by display names, and the read count) or another pinned item
// (its picture and content, no read count). The whole view is a button; the pinned-items cell
// hears its taps.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/microblog/service/MicroblogHotInfo.h"

class MicroblogHotTopView : public plat::Button {
 public:
  static constexpr const char* kReadKey = "Microblog_topView_has_read";
  static constexpr const char* kFacemaskImage = "social_hotweibo_icon_facemask";
  static constexpr const char* kAvatarPlaceholder = "default_user_avatar";
  static constexpr const char* kImageFailedLog = "微博组件获取置顶内容图片失败, url:{}, 错误码:{}";
  static constexpr long long kImageSize = 120;

  explicit MicroblogHotTopView(plat::Rect frame = {});
  std::string className() const override { return "MicroblogHotTopView"; }

  void drawMicroblogTopCellWithMicroblogTopInfo(const MicroblogHotInfo& info);
  // title height + 8 + 20 + content height + 8 + read-count height + 20, at screen width − 100.
  static double calculateViewHeightWithHotInfo(const MicroblogHotInfo& info);
  void setLineImageViewHide(bool hide);

  // The period mark of a hot type ("" when none).
  static std::string periodMarkImage(std::int64_t secType);
  // The read-count text: the count followed by the localised "read".
  static std::string glanceText(std::int64_t glance);

  const std::optional<MicroblogHotInfo>& hotInfo() const { return hotInfo_; }
  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }
  const std::shared_ptr<plat::Label>& listTitleLabel() const { return listTitleLabel_; }
  const std::shared_ptr<plat::Label>& contentLabel() const { return contentLabel_; }
  const std::shared_ptr<plat::Label>& glanuceLabel() const { return glanuceLabel_; }
  const std::shared_ptr<plat::ImageView>& tipImageView() const { return tipImageView_; }
  const std::shared_ptr<plat::ImageView>& lineImageView() const { return lineImageView_; }
  const std::shared_ptr<plat::ImageView>& avatarImageView() const { return avatarImageView_; }

 private:
  void drawWithHotWeiboInfo(const MicroblogHotInfo& info);
  void drawWithOtherInfo(const MicroblogHotInfo& info);
  void drawContentAndGlanceNum(const std::optional<plat::AttributedString>& attributed,
                               const std::string& content, std::int64_t glance, bool isShowGlanceNum);
  void placeLine();

  std::optional<MicroblogHotInfo> hotInfo_;
  std::shared_ptr<plat::ImageView> avatarImageView_;
  std::shared_ptr<plat::ImageView> bgImageView_;
  std::shared_ptr<plat::Label> listTitleLabel_;
  std::shared_ptr<plat::Label> contentLabel_;
  std::shared_ptr<plat::Label> glanuceLabel_;
  std::shared_ptr<plat::ImageView> tipImageView_;
  std::shared_ptr<plat::ImageView> lineImageView_;
  // Each draw bumps it, so names looked up for an earlier item are dropped.
  std::uint64_t drawGeneration_ = 0;
};
