#pragma once
// The empty-state view laid over a list: an image, a text ("暂无数据  " until set) and a
// sub-text, centred in the upper part of the view on white.

#include <memory>
#include <string>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class EmptyView : public plat::View {
 public:
  static constexpr LocalString kDefaultText{"ls_empty_no_data"};

  explicit EmptyView(plat::Rect frame = {});
  std::string className() const override { return "EmptyView"; }

  // The bundle image, the text and the sub-text, placed under one another.
  void setEmptyImg(const std::string& imageName, const std::string& text, const std::string& subText);
  void setEmptyImg(const std::string& imageName, const std::string& text);
  // Showing brings the view to the front of its superview first.
  void setHidden(bool hidden);
  // Whether what it says is that the list did not load (its words say so): a notice of the same
  // failure over it then says nothing more (plat::FailureSaidInPlace).
  void saysALoadFailed(bool failed);

  const std::shared_ptr<plat::View>& centerView() const { return centerView_; }
  const std::shared_ptr<plat::ImageView>& emptyImgView() const { return emptyImgView_; }
  const std::shared_ptr<plat::Label>& textLab() const { return textLab_; }
  const std::shared_ptr<plat::Label>& subTextLab() const { return subTextLab_; }

 protected:
  // A new frame re-centres the centre view.
  void boundsSizeDidChange(plat::Size oldSize) override;

 private:
  std::shared_ptr<plat::View> centerView_;
  std::shared_ptr<plat::ImageView> emptyImgView_;
  std::shared_ptr<plat::Label> textLab_;
  std::shared_ptr<plat::Label> subTextLab_;
};
