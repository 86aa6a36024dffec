#pragma once
// A row of the search category chooser: the category's icon, its title and the keyword (in the
// link colour). The cell follows its row model: giving it one, or changing the model's icon, title
// or keyword, updates what it shows.

#include <memory>
#include <string>

#include "im/ui/search/CommonSearch/ViewModel/IMCommonSearchCategoryViewModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class IMCommonSearchCategoryCell : public plat::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "IMCommonSearchCategoryCell";
  static double cellHeight() { return 44; }
  static std::string identifier() { return kIdentifier; }

  explicit IMCommonSearchCategoryCell(Style style = Style::Default,
                                      std::string reuseIdentifier = kIdentifier);
  ~IMCommonSearchCategoryCell() override;
  std::string className() const override { return "IMCommonSearchCategoryCell"; }

  const std::shared_ptr<IMCommonSearchCategoryCellViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<IMCommonSearchCategoryCellViewModel> viewModel);

  const std::shared_ptr<plat::ImageView>& categoryAvatar() const { return categoryAvatar_; }
  const std::shared_ptr<plat::Label>& categoryNameLabel() const { return categoryNameLabel_; }
  const std::shared_ptr<plat::Label>& searchTextLabel() const { return searchTextLabel_; }

  void layoutSubviews() override;

 private:
  void initSubViews();
  void showModel();

  std::shared_ptr<IMCommonSearchCategoryCellViewModel> viewModel_;
  std::shared_ptr<plat::ImageView> categoryAvatar_;
  std::shared_ptr<plat::Label> categoryNameLabel_;
  std::shared_ptr<plat::Label> searchTextLabel_;
};
