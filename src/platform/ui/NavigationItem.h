#pragma once
// What a navigation bar shows for one controller: the title or a title view, the items on the
// left and right, the back item the next controller shows, and whether the back button hides.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"

namespace plat {

class View;

class NavigationItem {
 public:
  explicit NavigationItem(std::string title = "") : title_(std::move(title)) {}

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  std::shared_ptr<View> titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> view);
  const std::string& prompt() const { return prompt_; }
  void setPrompt(std::string prompt) { prompt_ = std::move(prompt); }

  BarButtonItemPtr leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
  void setLeftBarButtonItem(BarButtonItemPtr item, bool animated = false);
  const std::vector<BarButtonItemPtr>& leftBarButtonItems() const { return left_; }
  void setLeftBarButtonItems(std::vector<BarButtonItemPtr> items, bool animated = false);
  BarButtonItemPtr rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
  void setRightBarButtonItem(BarButtonItemPtr item, bool animated = false);
  const std::vector<BarButtonItemPtr>& rightBarButtonItems() const { return right_; }
  void setRightBarButtonItems(std::vector<BarButtonItemPtr> items, bool animated = false);
  BarButtonItemPtr backBarButtonItem() const { return back_; }
  void setBackBarButtonItem(BarButtonItemPtr item) {
    back_ = std::move(item);
    changed();
  }
  bool hidesBackButton() const { return hidesBack_; }
  void setHidesBackButton(bool hides, bool animated = false);
  bool leftItemsSupplementBackButton() const { return supplementBack_; }
  void setLeftItemsSupplementBackButton(bool on) {
    supplementBack_ = on;
    changed();
  }

  // Called on every change (the bar showing the item lays itself out again).
  void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

 private:
  void changed() {
    if (onChange_) onChange_();
  }

  std::string title_;
  std::string prompt_;
  std::shared_ptr<View> titleView_;
  std::vector<BarButtonItemPtr> left_;
  std::vector<BarButtonItemPtr> right_;
  BarButtonItemPtr back_;
  bool hidesBack_ = false;
  bool supplementBack_ = false;
  std::function<void()> onChange_;
};

}  // namespace plat
