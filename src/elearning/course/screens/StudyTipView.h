#pragma once
// One page of the study tips: a picture, a title and the explanation under it, on a rounded,
// clipped page. Vertical gaps grow with the screen height (g = height / 568).

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class StudyTipView : public plat::View {
 public:
  explicit StudyTipView(plat::Rect frame);
  std::string className() const override { return "StudyTipView"; }

  const std::shared_ptr<plat::View>& tipContView() const { return tipContView_; }
  const std::shared_ptr<plat::ImageView>& tipContImage() const { return tipContImage_; }
  const std::shared_ptr<plat::Label>& tipLab() const { return tipLab_; }
  const std::shared_ptr<plat::Label>& tipContLab() const { return tipContLab_; }

 private:
  std::shared_ptr<plat::View> tipContView_;
  std::shared_ptr<plat::ImageView> tipContImage_;
  std::shared_ptr<plat::Label> tipLab_;
  std::shared_ptr<plat::Label> tipContLab_;
};
