#pragma once
// The option list of the create-vote page: one row per option, each with a picture button (for
// picture votes), a one-line text field and a delete button (only from 3 options on). The rows
// edit the options in place in the page's own list; the list never adds or removes options: a
// delete tap goes to the page, which changes the list and calls updateView.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "social/microblog/service/MicroblogVoteInfo.h"
#include "uikit/media/picker/QYVImagePickerController.h"

using MicroblogVoteItemList = std::shared_ptr<std::vector<MicroblogVoteItem>>;

class MicroBlogStartVoteInputContentCell : public plat::View, public QYVImagePickerControllerDelegate {
 public:
  static constexpr double kRowHeight = 80;
  static constexpr std::size_t kTextLimit = 50;
  // Representations of this many bytes or more are taken at full-screen size.
  static constexpr std::int64_t kLargePhotoBytes = 2097152;
  static constexpr long long kPhotoScene = 2;

  explicit MicroBlogStartVoteInputContentCell(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogStartVoteInputContentCell"; }

  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  // The option this row edits: entry `index` of the list (none when the list has no such entry).
  MicroblogVoteItem* item() const;
  void setItem(MicroblogVoteItemList list, std::size_t index);
  bool deleteButtonHidden() const { return deleteButtonHidden_; }
  void setDeleteButtonHidden(bool hidden);
  bool hideImageView() const { return hideImageView_; }
  void setHideImageView(bool hidden);
  std::function<void(const MicroblogVoteItem&)> deleteVoteItemBlock;
  std::function<std::shared_ptr<plat::NavigationController>()> getNavigationControllerBlock;

  void imageButtonClick();
  void deteleButtonClick();
  void textFieldDidChange();
  // The photo picker's answers: only a pick with its photo flag is heard.
  bool answers(Method m) const override { return m == Method::DidSelectAssetsTakingPhoto; }
  void imagePickerControllerDidCancelPick(QYVImagePickerController& picker) override;
  void failedSelectAssetWithError(QYVImagePickerController* picker, const plat::Error& error) override;
  void didSelectAssets(QYVImagePickerController* picker, QYVAssetList& assets, bool isTakingPhoto) override;
  void layoutSubviews() override;

  const std::shared_ptr<plat::Button>& imageButton() const { return imageButton_; }
  const std::shared_ptr<plat::TextField>& textFeild() const { return textFeild_; }
  const std::shared_ptr<plat::Button>& deteleButton() const { return deteleButton_; }
  double textFeildLeftConstraint() const { return hideImageView_ ? 17 : 95; }

 private:
  void showPicture();

  std::string placeholder_;
  MicroblogVoteItemList list_;
  std::size_t index_ = 0;
  bool deleteButtonHidden_ = false;
  bool hideImageView_ = false;
  std::shared_ptr<plat::Button> imageButton_;
  std::shared_ptr<plat::TextField> textFeild_;
  std::shared_ptr<plat::Button> deteleButton_;
  plat::ViewPtr separator_;
};

class MicroBlogStartVoteOptionView : public plat::View {
 public:
  static constexpr const char* kPlaceholderKey = "MicroBlogStartVoteOptionView_cell_placeholder";

  explicit MicroBlogStartVoteOptionView(plat::Rect frame = {}) : plat::View(frame) {}
  std::string className() const override { return "MicroBlogStartVoteOptionView"; }

  const MicroblogVoteItemList& voteItemArray() const { return voteItemArray_; }
  void setVoteItemArray(MicroblogVoteItemList list);
  bool hideImageView() const { return hideImageView_; }
  void setHideImageView(bool hidden);
  void updateView();
  std::function<void(const MicroblogVoteItem&)> deleteVoteItemBlock;
  std::function<std::shared_ptr<plat::NavigationController>()> getNavigationControllerBlock;

  const std::vector<std::shared_ptr<MicroBlogStartVoteInputContentCell>>& rows() const { return rows_; }
  double contentHeight() const {
    return MicroBlogStartVoteInputContentCell::kRowHeight * static_cast<double>(rows_.size());
  }
  plat::Size sizeThatFits(plat::Size size) const override { return {size.width, contentHeight()}; }
  void layoutSubviews() override;

 private:
  MicroblogVoteItemList voteItemArray_;
  bool hideImageView_ = false;
  std::vector<std::shared_ptr<MicroBlogStartVoteInputContentCell>> rows_;
};
