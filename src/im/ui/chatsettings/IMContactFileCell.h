#pragma once
// The row of the exchanged-files page: a type icon or picture thumbnail, the name over the size
// and date, and the download state as an icon with its text, or the progress ring while the file
// is downloading or paused. The cell follows its row model by observation, so download updates
// reach it without a table reload.

#include <memory>
#include <string>

#include "im/ui/chatsettings/IMContactFileViewModel.h"
#include "im/ui/chatsettings/IMDownloadingProgressView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class WebImageOperation;
}

class IMContactFileCell : public plat::TableViewCell {
 public:
  static std::string identifier() { return "IMContactFileCell"; }
  static std::shared_ptr<IMContactFileCell> create(const std::string& reuseIdentifier);
  IMContactFileCell(Style style, std::string reuseIdentifier);
  ~IMContactFileCell() override;
  std::string className() const override { return "IMContactFileCell"; }

  const IMContactFileCellViewModelPtr& viewModel() const { return viewModel_; }
  // Binds the row: every shown part is refreshed from it.
  void setViewModel(IMContactFileCellViewModelPtr viewModel);

  std::shared_ptr<plat::ImageView> typeImageView;
  std::shared_ptr<plat::ImageView> downImageView;
  std::shared_ptr<plat::Label> nameLable;
  std::shared_ptr<plat::Label> descLalbe;
  std::shared_ptr<plat::Label> downLalbe;
  std::shared_ptr<plat::View> downloadingView;
  std::shared_ptr<plat::ImageView> downloadingBackgroundView;
  std::shared_ptr<IMDownloadingProgressView> progressView;

  void layoutSubviews() override;

 private:
  void build();
  void observe(const IMContactFileCellViewModelPtr& model);
  void showName();
  void showTypeIcon();
  void showState();

  IMContactFileCellViewModelPtr viewModel_;
  std::shared_ptr<plat::WebImageOperation> thumbnailLoad_;
  // The observation token: the cell observes through it, so dropping it ends the observations.
  std::shared_ptr<int> observer_;
};
