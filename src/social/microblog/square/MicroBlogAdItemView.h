#pragma once
// The picture of one advertisement, filling the view; a touch that ends on it hands the
// advertisement (not the view) to the delegate. Without a picture id it shows "ad_default" and
// stays tappable.

#include <memory>
#include <optional>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "social/microblog/square/MicroblogADItemInfo.h"

class MicroBlogAdItemViewDelegate {
 public:
  virtual ~MicroBlogAdItemViewDelegate() = default;
  virtual void clickForAdItemView(const MicroblogADItemInfo& info) = 0;
};

class MicroBlogAdItemView : public plat::View {
 public:
  static constexpr const char* kDefaultImage = "ad_default";
  static constexpr long long kImageSize = 320;
  static constexpr const char* kLoadFailedLog = "展示广告图片错误: 组件:微博, url:{},错误码:{}";

  explicit MicroBlogAdItemView(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogAdItemView"; }

  void reloadData(const std::optional<MicroblogADItemInfo>& info);
  static plat::Image getDefaultImage();

  void setDelegate(std::weak_ptr<MicroBlogAdItemViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<plat::ImageView>& adImgView() const { return adImgView_; }
  const std::optional<MicroblogADItemInfo>& adInfo() const { return adInfo_; }

  void touchesEnded(const plat::TouchSet& touches, const plat::Event& event) override;

 private:
  void initSubViews();

  std::weak_ptr<MicroBlogAdItemViewDelegate> delegate_;
  std::shared_ptr<plat::ImageView> adImgView_;
  std::optional<MicroblogADItemInfo> adInfo_;
};
