#pragma once
// The header link of the recent page's chain: the navigation-bar buttons (the more button that
// opens the "+" menu, the all-read button and, when the component allows it, the contacts
// button) and the page title, drawn with a spinner while it reports a connection state.

#include <memory>
#include <string>

#include "im/ui/recent/RecentDecorator.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class IMPopUpMenuView;
namespace plat {
class Object;
}

class RecentHeaderViewDecorator : public RecentDecorator {
 public:
  using RecentDecorator::RecentDecorator;
  ~RecentHeaderViewDecorator() override;
  std::string name() const override { return "RecentHeaderViewDecorator"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void unreadMessageChange(std::int64_t count) override;
  void rightHeaderButtonClick() override {}
  void setNavTitle(const std::string& title, bool showSpinner) override;

  // The bar buttons' actions.
  void onCreateGroup();
  void messageReadedDidClick();
  void onEnterContact();
  // The "+" menu, made on first use and kept.
  const std::shared_ptr<IMPopUpMenuView>& popUpMenu();

  const std::shared_ptr<plat::View>& titleView() const { return titleView_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& spinner() const { return spinner_; }

 private:
  std::shared_ptr<plat::Object> buttonTarget_;
  std::shared_ptr<plat::View> titleView_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::ActivityIndicatorView> spinner_;
  std::shared_ptr<IMPopUpMenuView> popUpMenu_;
};
