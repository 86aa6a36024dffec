#pragma once
// The one result cell of the search tables, for users, groups, public accounts and agents: the
// round avatar, the title (with an optional icon before it and a short subhead after it), a second
// line, and on the right either a button (the follow button) or a check box. The cell lays out,
// binds a row model and forwards taps; its handler sets the avatar and the callbacks. The check
// box follows the bound model's selection state while it is shown.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"
#include "im/ui/shell/JWBaseTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/Label.h"

class CircleAvatarView;

class CommonSearchCell : public JWBaseTableViewCell {
 public:
  static constexpr const char* kIdentifier = "CommonSearchCell";
  static constexpr const char* kDefaultTitleIcon = "chat_list_icon_organization.png";
  static double defaultHeight() { return 66; }
  static std::string identifier() { return kIdentifier; }
  // The system font's line height at the size, rounded up.
  static double getSystemFontLineHeight(double pointSize);

  using Tap = std::function<void(CommonSearchCell& cell)>;

  // Made through JWBaseTableViewCell::create<CommonSearchCell>().
  explicit CommonSearchCell(Style style = Style::Default, std::string reuseIdentifier = kIdentifier);
  ~CommonSearchCell() override;
  std::string className() const override { return "CommonSearchCell"; }

  void initSubViews() override;
  const std::shared_ptr<CommonSearchCellViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<CommonSearchCellViewModel> viewModel);

  void showRightButton(const std::string& title);
  void hideRightButton();
  void showRightCheckBoxButton(long status);
  void hideRightCheckBoxButton();

  void prepareForReuse() override;
  void layoutSubviews() override;

  const Tap& onAvatarClick() const { return onAvatarClick_; }
  void setOnAvatarClick(Tap tap) { onAvatarClick_ = std::move(tap); }
  const Tap& onRightButtonClick() const { return onRightButtonClick_; }
  void setOnRightButtonClick(Tap tap) { onRightButtonClick_ = std::move(tap); }
  const Tap& onRightCheckBoxButtonClick() const { return onRightCheckBoxButtonClick_; }
  void setOnRightCheckBoxButtonClick(Tap tap) { onRightCheckBoxButtonClick_ = std::move(tap); }

  const std::shared_ptr<CircleAvatarView>& avatar() const { return avatar_; }
  const std::shared_ptr<plat::View>& labelContainerView() const { return labelContainerView_; }
  const std::shared_ptr<plat::ImageView>& searchTitlePrefixImageView() const {
    return searchTitlePrefixImageView_;
  }
  const std::shared_ptr<plat::Label>& searchTitleLabel() const { return searchTitleLabel_; }
  const std::shared_ptr<plat::Label>& searchSubheadLabel() const { return searchSubheadLabel_; }
  const std::shared_ptr<plat::Label>& searchContentLabel() const { return searchContentLabel_; }
  const std::shared_ptr<plat::Button>& rightButton() const { return rightButton_; }
  const std::shared_ptr<plat::Button>& rightCheckBoxButton() const { return rightCheckBoxButton_; }
  const std::shared_ptr<plat::View>& lineView() const { return lineView_; }

 private:
  void observeViewModel();
  // The room kept at the right of the labels.
  double rightLimit() const;

  std::shared_ptr<CommonSearchCellViewModel> viewModel_;
  std::shared_ptr<CircleAvatarView> avatar_;
  std::shared_ptr<plat::View> labelContainerView_;
  std::shared_ptr<plat::ImageView> searchTitlePrefixImageView_;
  std::shared_ptr<plat::Label> searchTitleLabel_;
  std::shared_ptr<plat::Label> searchSubheadLabel_;
  std::shared_ptr<plat::Label> searchContentLabel_;
  std::shared_ptr<plat::Button> rightButton_;
  std::shared_ptr<plat::Button> rightCheckBoxButton_;
  std::shared_ptr<plat::View> lineView_;
  Tap onAvatarClick_;
  Tap onRightButtonClick_;
  Tap onRightCheckBoxButtonClick_;
  plat::KeyValueObservationController observations_;
  bool showsTitleIcon_ = false;
};
