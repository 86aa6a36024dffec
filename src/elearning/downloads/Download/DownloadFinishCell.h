#pragma once
// A row of the download list for a finished task: type icon, title and total size (filled by the
// screen), a selection mark in edit mode and a separator. Its views come from the interface
// resource "DownloadFinishCell" (registerNib installs the built-in one).

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class DownloadFinishCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "DownloadFinishCell";

  // As the platform's, then initUI.
  DownloadFinishCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "DownloadFinishCell"; }

  static double heightOfCell() { return 60; }
  // The interface resource "DownloadFinishCell" whatever the identifier, styled.
  static std::shared_ptr<DownloadFinishCell> cellWithReuseIdentifier(const std::string& identifier);
  static void registerNib();
  void initUI();

  void setSelectMode(bool selectMode);
  // 2 selected, 1 not; other values change nothing.
  void setSelectStatus(long status);

  std::shared_ptr<plat::View> containerView() const { return containerView_.lock(); }
  std::shared_ptr<plat::Label> titleLab() const { return titleLab_.lock(); }
  std::shared_ptr<plat::Label> subTitleLabel() const { return subTitleLabel_.lock(); }
  std::shared_ptr<plat::ImageView> selectImageView() const { return selectImageView_.lock(); }
  std::shared_ptr<plat::ImageView> separatorImageView() const { return separatorImageView_.lock(); }
  std::shared_ptr<plat::ImageView> resourceTypeImageView() const { return resourceTypeImageView_.lock(); }

 private:
  std::weak_ptr<plat::View> containerView_;
  std::weak_ptr<plat::Label> titleLab_;
  std::weak_ptr<plat::Label> subTitleLabel_;
  std::weak_ptr<plat::ImageView> selectImageView_;
  std::weak_ptr<plat::ImageView> separatorImageView_;
  std::weak_ptr<plat::ImageView> resourceTypeImageView_;
};
