#pragma once
// A row of the conference files page: the type icon (a thumbnail for pictures), the name over
// the size and date, and the row button whose title says what choosing the file does (present,
// convert to PDF, or import). The button hands the row's model to the page.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/groups/conference/FileSynergyModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class WebImageOperation;
}
class FileSynergyViewController;

class FileSynergyCell : public plat::TableViewCell {
 public:
  static constexpr double kRowHeight = 55;

  static std::shared_ptr<FileSynergyCell> create(const std::string& reuseIdentifier);
  FileSynergyCell(Style style, std::string reuseIdentifier);
  ~FileSynergyCell() override;
  std::string className() const override { return "FileSynergyCell"; }

  const FileSynergyModelPtr& model() const { return model_; }
  void setModel(FileSynergyModelPtr model);
  void setController(std::weak_ptr<FileSynergyViewController> page) { page_ = std::move(page); }
  // The button title by page kind: 0 "演示" for PDFs and pictures and "转pdf" for other files,
  // 1 and 2 "导入"; other kinds keep the title.
  void setSynergyType(std::uint32_t kind);
  // Whether choosing the file presents it as it is (a PDF or a picture).
  static bool isPresentable(const std::string& fileName);

  std::shared_ptr<plat::ImageView> typeImageView;
  std::shared_ptr<plat::Label> nameLabel;
  std::shared_ptr<plat::Label> descLabel;
  std::shared_ptr<plat::Button> chooseButton;

  void layoutSubviews() override;

 private:
  void build();

  FileSynergyModelPtr model_;
  std::weak_ptr<FileSynergyViewController> page_;
  std::shared_ptr<plat::WebImageOperation> thumbnailLoad_;
};
