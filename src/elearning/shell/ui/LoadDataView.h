#pragma once
// The loading view of a screen: a spinning "common-loadingBlue" and the text "ls_loading" on
// grey 242. Showing starts the spinner and brings the view to the front; hiding stops it.

#include <memory>
#include <string>

#include "elearning/shell/ui/CMActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class LoadDataView : public plat::View {
 public:
  explicit LoadDataView(plat::Rect frame = {});
  std::string className() const override { return "LoadDataView"; }

  void setHidden(bool hidden);

  const std::shared_ptr<plat::View>& centerView() const { return centerView_; }
  const std::shared_ptr<CMActivityIndicatorView>& activityIndicatorView() const { return indicator_; }
  const std::shared_ptr<plat::Label>& textLabel() const { return label_; }

 protected:
  void boundsSizeDidChange(plat::Size oldSize) override;

 private:
  std::shared_ptr<plat::View> centerView_;
  std::shared_ptr<CMActivityIndicatorView> indicator_;
  std::shared_ptr<plat::Label> label_;
};
