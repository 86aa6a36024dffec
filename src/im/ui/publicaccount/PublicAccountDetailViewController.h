#pragma once
// One public account's page: its avatar, name, verified badge and follower count over a table of
// settings, and a footer button to follow (collect) or unfollow (uncollect) it. While the account
// is followed the table offers put on top, no-disturb, its chat, its message history, clearing
// the chat records and its description; otherwise only the description. Unfollowing an account
// that is not an enterprise one closes the page (once) 0.3 s after the provider's report;
// following opens the account's chat 0.1 s after success. The page reacts to every assignment of
// its view model's properties.

#include <memory>
#include <string>

#include "im/ui/common/PublicAccountDetailPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class CircleAvatarView;
class PublicAccountDetailCellHandler;
class PublicAccountDetailViewModel;

class PublicAccountDetailViewController : public plat::ViewController,
                                          public PublicAccountDetailPage,
                                          public plat::TableViewDataSource,
                                          public plat::TableViewDelegate,
                                          public plat::AlertViewDelegate {
 public:
  static constexpr long kClearHistoryAlertTag = 64207;
  static constexpr long kUnsubscribeAlertTag = 64208;
  static constexpr double kHeaderHeight = 223;
  static constexpr double kFooterHeight = 82;
  static constexpr double kToastSeconds = 2;
  static constexpr double kOpenChatDelay = 0.1;
  static constexpr double kCloseDelay = 0.3;
  static constexpr const char* kDataEvent = "IM_public_data";

  static std::shared_ptr<PublicAccountDetailViewController> create();
  PublicAccountDetailViewController() = default;
  ~PublicAccountDetailViewController() override;
  std::string className() const override { return PublicAccountDetailPage::kClassName; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // Set by the creator before the page's view loads.
  const std::shared_ptr<PublicAccountDetailViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<PublicAccountDetailViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
  }
  // The coordinator's way in: a view model over the account.
  void setPublicAccountInfo(const IPublicAccountInfoPtr& info) override;
  IPublicAccountInfoPtr publicAccountInfo() const override;

  const std::shared_ptr<CircleAvatarView>& pspAvatarView() const { return pspAvatarView_; }
  const std::shared_ptr<plat::Label>& pspNameLabel() const { return pspNameLabel_; }
  const std::shared_ptr<plat::Label>& pspAppIdLabel() const { return pspAppIdLabel_; }
  const std::shared_ptr<plat::ImageView>& authImageView() const { return authImageView_; }
  const std::shared_ptr<plat::Button>& subscribedfooterButton() const { return subscribedfooterButton_; }
  const std::shared_ptr<plat::Button>& unsubscribedfooterButton() const { return unsubscribedfooterButton_; }
  const std::shared_ptr<plat::TableView>& pspTableView() const { return pspTableView_; }
  const std::shared_ptr<PublicAccountDetailCellHandler>& cellHandler() const { return cellHandler_; }
  const plat::ProgressHUDPtr& hud() const { return hud_; }
  bool hasCloseView() const { return hasCloseView_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void core_leftButtonClick();
  void subscribeButtonClicked();
  void unsubscribeButtonClicked();
  void showToast(const std::string& text, bool autoHide);
  void hideToast();
  void handleSubscribeSucceed();
  void handleUnsubscribeSucceed();
  void configureHeadDataWithPublicInfo(const IPublicAccountInfoPtr& info);
  void configureUIForSubscribedState();

  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

 private:
  void buildViews();
  plat::ViewPtr buildHeader();
  plat::ViewPtr buildFooter();
  void observeViewModel();
  void showClearHistoryAlert();
  std::shared_ptr<PublicAccountDetailViewController> self();

  std::shared_ptr<PublicAccountDetailViewModel> viewModel_;
  std::shared_ptr<CircleAvatarView> pspAvatarView_;
  std::shared_ptr<plat::Label> pspNameLabel_;
  std::shared_ptr<plat::Label> pspAppIdLabel_;
  std::shared_ptr<plat::ImageView> authImageView_;
  std::shared_ptr<plat::Button> subscribedfooterButton_;
  std::shared_ptr<plat::Button> unsubscribedfooterButton_;
  std::shared_ptr<plat::TableView> pspTableView_;
  plat::ProgressHUDPtr hud_;
  std::shared_ptr<PublicAccountDetailCellHandler> cellHandler_;
  bool hasCloseView_ = false;
  plat::KeyValueObservationController observer_;
};
