#pragma once
// The base of the microblog table cells: a clear cell that resizes with its table, with a
// stretchable card background (subclasses set its height when they lay out) and a weak link to
// the page that shows it.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

class MicroBlogBaseTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kCardImage = "social_weibo_bg_picture_normal";
  static constexpr double kCardTop = 10;

  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "MicroBlogBaseTableViewCell"; }

  // Called by subclasses before they add their own views.
  virtual void initSubView();
  // A hook for subclasses.
  virtual void clearFrame() {}

  const std::shared_ptr<plat::ImageView>& microBlogBbView() const { return microBlogBbView_; }
  void setMicroBlogBbView(std::shared_ptr<plat::ImageView> view) { microBlogBbView_ = std::move(view); }
  std::shared_ptr<plat::ViewController> controller() const { return controller_.lock(); }
  void setController(const std::shared_ptr<plat::ViewController>& controller) { controller_ = controller; }

 private:
  std::shared_ptr<plat::ImageView> microBlogBbView_;
  std::weak_ptr<plat::ViewController> controller_;
};
