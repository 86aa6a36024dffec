/*
 * Declares the tiles and a one-method delegate interface for each kind. A shared base owns the
 * delete badge and turns its touch into the protected virtual onDelete, which each subclass
 * forwards to its own delegate. Whoever supplies the tiles sets the delegate and fills the exposed
 * image views and label, since the tiles hold no attachment data themselves.
 */
#pragma once
// The tiles of the composer's attachment grid: a picture, the voice clip, the video and the add
// tile. The first three carry a delete badge in their top-right corner; each tile tells its
// delegate (the grid) about its badge or button.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// The delegate interface below names this class before it is defined.
class MicroblogEditImageCell;

class MicroblogEditImageCellDelegate {
 public:
  virtual ~MicroblogEditImageCellDelegate() = default;
  // Several picture tiles can exist at once, so the cell is passed and the receiver works out
  // which item it shows.
  virtual void onDeleteImage(MicroblogEditImageCell& cell) = 0;
};
class MicroblogEditAudioCellDelegate {
 public:
  virtual ~MicroblogEditAudioCellDelegate() = default;
  // Carries no argument, so the receiver must know by itself which recording is meant.
  virtual void onDeleteAudio() = 0;
};
class MicroblogEditVideoCellDelegate {
 public:
  virtual ~MicroblogEditVideoCellDelegate() = default;
  virtual void onDeleteVideo() = 0;
};
class MicroblogEditAddImageCellDelegate {
 public:
  virtual ~MicroblogEditAddImageCellDelegate() = default;
  virtual void onAddImage() = 0;
};

// A tile with the delete badge laid over everything else, 1.5 points inside the top-right corner.
class MicroblogEditBadgeCell : public plat::CollectionViewCell {
 public:
  static constexpr double kBadgeInset = 1.5;
  // Adds no badge. A subclass calls addBadge once its own content views are in place.
  explicit MicroblogEditBadgeCell(plat::Rect frame);
  const plat::ButtonPtr& deleteButton() const { return deleteButton_; }
  // An override must call this version too, or the badge stays at the top-left origin where it was
  // created.
  void layoutSubviews() override;

 protected:
  // Adds the badge last, so it lies on top, and binds it to onDelete.
  void addBadge();
  // By default a touch on the badge does nothing.
  virtual void onDelete() {}

  plat::ButtonPtr deleteButton_;
};

class MicroblogEditImageCell : public MicroblogEditBadgeCell {
 public:
  explicit MicroblogEditImageCell(plat::Rect frame);
  std::string className() const override { return "MicroblogEditImageCell"; }
  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }
  // Held weakly because the delegate can be the grid that holds the cell, and a strong pointer
  // back could keep both alive.
  void setDelegate(std::weak_ptr<MicroblogEditImageCellDelegate> d) { delegate_ = std::move(d); }

 private:
  void onDelete() override;
  std::shared_ptr<plat::ImageView> bgImageView_;
  std::weak_ptr<MicroblogEditImageCellDelegate> delegate_;
};

// Layout sizes the label, so call setNeedsLayout after changing its text.
class MicroblogEditAudioCell : public MicroblogEditBadgeCell {
 public:
  // Used for both the left and the top distance.
  static constexpr double kLabelInset = 6;
  explicit MicroblogEditAudioCell(plat::Rect frame);
  std::string className() const override { return "MicroblogEditAudioCell"; }
  const std::shared_ptr<plat::Label>& durationLabel() const { return durationLabel_; }
  const std::shared_ptr<plat::ImageView>& iconView() const { return iconView_; }
  void setDelegate(std::weak_ptr<MicroblogEditAudioCellDelegate> d) { delegate_ = std::move(d); }
  void layoutSubviews() override;

 private:
  void onDelete() override;
  std::shared_ptr<plat::Label> durationLabel_;
  std::shared_ptr<plat::ImageView> iconView_;
  std::weak_ptr<MicroblogEditAudioCellDelegate> delegate_;
};

// Shows a preview image set from outside, with a fixed play mark centred over it.
class MicroblogEditVideoCell : public MicroblogEditBadgeCell {
 public:
  explicit MicroblogEditVideoCell(plat::Rect frame);
  std::string className() const override { return "MicroblogEditVideoCell"; }
  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }
  const std::shared_ptr<plat::ImageView>& playView() const { return playView_; }
  void setDelegate(std::weak_ptr<MicroblogEditVideoCellDelegate> d) { delegate_ = std::move(d); }
  void layoutSubviews() override;

 private:
  void onDelete() override;
  std::shared_ptr<plat::ImageView> bgImageView_;
  std::shared_ptr<plat::ImageView> playView_;
  std::weak_ptr<MicroblogEditVideoCellDelegate> delegate_;
};

// Has no badge and cannot be deleted. Its button covers the whole tile and reports the touch
// itself.
class MicroblogEditAddImageCell : public plat::CollectionViewCell {
 public:
  explicit MicroblogEditAddImageCell(plat::Rect frame);
  std::string className() const override { return "MicroblogEditAddImageCell"; }
  const plat::ButtonPtr& addButton() const { return addButton_; }
  void setDelegate(std::weak_ptr<MicroblogEditAddImageCellDelegate> d) { delegate_ = std::move(d); }

 private:
  plat::ButtonPtr addButton_;
  std::weak_ptr<MicroblogEditAddImageCellDelegate> delegate_;
};
