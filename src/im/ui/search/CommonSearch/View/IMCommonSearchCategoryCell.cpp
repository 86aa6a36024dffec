/*
 * Binds one table cell to an observable row model and lays its icon, title and keyword out from
 * left to right. Setting a model moves the observer registration from the old model to the new one
 * and then refreshes; a later change of an observed key runs the same refresh. The refresh copies
 * the three values into the subviews and asks for layout, where the frames are computed from the
 * new text sizes.
 */
#include "im/ui/search/CommonSearch/View/IMCommonSearchCategoryCell.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"
#include "uikit/QYVHexColors.h"

namespace {
constexpr double kIconSide = 30;
constexpr double kGap = 10;
// Each key names a value that showModel() reads. A value added there needs its key here too, or
// later changes to it would not refresh the cell.
constexpr const char* kObservedKeys[] = {"categoryAvartarName", "categoryName", "searchText"};
}  // namespace

IMCommonSearchCategoryCell::IMCommonSearchCategoryCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  initSubViews();
}

IMCommonSearchCategoryCell::~IMCommonSearchCategoryCell() {
  // The model is shared and can outlive the cell, so the registration must not stay behind.
  if (viewModel_) viewModel_->removeObserver(this);
}

void IMCommonSearchCategoryCell::initSubViews() {
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  categoryAvatar_ = std::make_shared<plat::ImageView>();
  categoryNameLabel_ = std::make_shared<plat::Label>();
  categoryNameLabel_->setFont(plat::Font::systemFont(16));
  categoryNameLabel_->setTextColor(qyv_colorWithHexString("333333").value_or(plat::Color::blackColor()));
  categoryNameLabel_->setTextAlignment(plat::TextAlignment::Left);
  searchTextLabel_ = std::make_shared<plat::Label>();
  searchTextLabel_->setFont(plat::Font::systemFont(16));
  searchTextLabel_->setTextColor(qyv_colorWithHexString("0093fa").value_or(plat::Color::blackColor()));
  searchTextLabel_->setTextAlignment(plat::TextAlignment::Left);
  contentView()->addSubview(categoryAvatar_);
  contentView()->addSubview(categoryNameLabel_);
  contentView()->addSubview(searchTextLabel_);
}

void IMCommonSearchCategoryCell::setViewModel(
    std::shared_ptr<IMCommonSearchCategoryCellViewModel> viewModel) {
  // Unregister before the pointer is replaced, or a reused cell would go on hearing changes of its
  // former row.
  if (viewModel_) viewModel_->removeObserver(this);
  viewModel_ = std::move(viewModel);
  if (viewModel_) {
    // shared_from_this() needs a shared_ptr to own the cell already, so a model cannot be set from
    // the constructor. The callback captures the cell weakly and does not itself keep it alive.
    std::weak_ptr<IMCommonSearchCategoryCell> weak =
        std::static_pointer_cast<IMCommonSearchCategoryCell>(shared_from_this());
    for (const char* key : kObservedKeys)
      viewModel_->addObserver(std::static_pointer_cast<IMCommonSearchCategoryCell>(shared_from_this()), key,
                              plat::kObserveNew, [weak](const plat::KeyValueChange&) {
                                if (const auto self = weak.lock()) self->showModel();
                              });
  }
  showModel();
}

void IMCommonSearchCategoryCell::showModel() {
  // Without a model the image and both texts are cleared, so a reused cell shows nothing of its
  // former row.
  categoryAvatar_->setImage(viewModel_ ? IMBundleManager::imageNamed(viewModel_->categoryAvartarName())
                                       : plat::Image());
  categoryNameLabel_->setText(viewModel_ ? viewModel_->categoryName() : "");
  searchTextLabel_->setText(viewModel_ ? viewModel_->searchText() : "");
  setNeedsLayout();
}

void IMCommonSearchCategoryCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Rect bounds = contentView()->bounds();
  const double midY = bounds.height() / 2;
  categoryAvatar_->setFrame({{kGap, midY - kIconSide / 2}, {kIconSide, kIconSide}});
  const plat::Size title = categoryNameLabel_->sizeThatFits({bounds.width(), bounds.height()});
  const double titleX = categoryAvatar_->frame().maxX() + kGap;
  categoryNameLabel_->setFrame({{titleX, midY - title.height / 2}, title});
  const double textX = categoryNameLabel_->frame().maxX() + kGap;
  const plat::Size text = searchTextLabel_->sizeThatFits({bounds.width(), bounds.height()});
  // The keyword gets the room left before the right margin: with bounds 320 wide and textX at 120,
  // at most 320 - 10 - 120 = 190. A long title can push textX past the edge; the max then gives 0
  // instead of a negative width.
  const double width = std::max(0.0, std::min(text.width, bounds.width() - kGap - textX));
  searchTextLabel_->setFrame({{textX, midY - text.height / 2}, {width, text.height}});
}
