#pragma once
// A row of the group shared files page: the type icon (a thumbnail for pictures), the name over
// the size and date, and the download status as an icon with its text, or the progress ring
// while downloading or paused. The cell follows its model's "status", so every transfer report
// redraws it without a table reload. A long press hands the model to `block`.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/chatsettings/GroupShareModel.h"
#include "im/ui/chatsettings/IMDownloadingProgressView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class WebImageOperation;
}

class GroupShareCell : public plat::TableViewCell {
 public:
  using LongPressBlock = std::function<void(const GroupShareModelPtr& model)>;

  static std::shared_ptr<GroupShareCell> create(const std::string& reuseIdentifier);
  GroupShareCell(Style style, std::string reuseIdentifier);
  ~GroupShareCell() override;
  std::string className() const override { return "GroupShareCell"; }

  const GroupShareModelPtr& dataModel() const { return dataModel_; }
  void setDataModel(GroupShareModelPtr model);
  LongPressBlock block;

  std::shared_ptr<plat::View> lineView;
  std::shared_ptr<plat::ImageView> typeImageView;
  std::shared_ptr<plat::ImageView> statusImageView;
  std::shared_ptr<plat::Label> nameLabel;
  std::shared_ptr<plat::Label> descLabel;
  std::shared_ptr<plat::Label> statusLabel;
  std::shared_ptr<plat::View> downloadingView;
  std::shared_ptr<plat::ImageView> downloadingBackgroundView;
  std::shared_ptr<IMDownloadingProgressView> progressView;

  void layoutSubviews() override;

  // Shows the file type's icon in `icon` and, for pictures, starts loading the thumbnail into
  // it; answers the load (none for other files), held by the caller while it shows that file.
  [[nodiscard]] static std::shared_ptr<plat::WebImageOperation> showTypeIcon(
      const std::shared_ptr<plat::ImageView>& icon, const GroupShareModel& model);

 private:
  void build();
  void showTypeIcon();
  void showStatus();

  GroupShareModelPtr dataModel_;
  std::shared_ptr<plat::WebImageOperation> thumbnailLoad_;
  std::shared_ptr<int> observer_;
};
