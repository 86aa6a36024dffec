/*
 * Draws the rows of the organisation tree and answers the tree's questions about them. The handler
 * turns a tree item into a cell, writes the item's level into its view model and binds the two;
 * from then on the cell follows the model through observation. Expanding and collapsing only
 * change the model, and the icon follows from there. A tap on the select button travels from the
 * cell's block to the handler's block with the row's organisation. Items of another type go to the
 * next handler, if there is one.
 */
#include "im/ui/addressbook/IMVirtualOrgCell.h"

#include "foundation/categories/ZXUImageColor.h"
#include "im/ui/shell/IMBundleManager.h"

IMVirtualOrgCell::IMVirtualOrgCell(Style style, const std::string& reuseIdentifier)
    : plat::TableViewCell(style, reuseIdentifier) {
  contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  expandIcon_ = std::make_shared<plat::ImageView>(plat::Rect{{10, 17}, {10, 10}});
  orgNameLabel_ = std::make_shared<plat::Label>();
  orgNameLabel_->setFont(IMBundleManager::fontWithKey("character_5"));
  orgNameLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  selectButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {58, 30}});
  selectButton_->setTitle(IMBundleManager::localizedText("IMVirtual_Org_ViewController_Select_Title"));
  selectButton_->titleLabel()->setFont(IMBundleManager::fontWithKey("character_14"));
  selectButton_->setTitleColor(IMBundleManager::colorWithKey("color_3"));
  selectButton_->setBackgroundImage(zxu_stretchableImageWithCapInsets(
      IMBundleManager::imageNamed("publicAccount_cell_follow_bg.png"), {5, 5, 5, 5}));
  // The closures below capture this as a plain pointer. The token dies with the cell, so a closure
  // that can still lock it knows the cell is there.
  std::weak_ptr<int> alive = token_;
  selectButton_->addTarget(
      [this, alive](plat::Control&) {
        if (alive.lock()) onSelectButtonClicked();
      },
      plat::kTouchUpInside);
  contentView()->addSubview(expandIcon_);
  contentView()->addSubview(orgNameLabel_);
  contentView()->addSubview(selectButton_);
}

void IMVirtualOrgCell::setViewModel(std::shared_ptr<IMVirtualOrgCellViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  bind();
}

void IMVirtualOrgCell::bind() {
  // Replacing the controller comes before the null check, so a reused cell stops following its
  // former row even when the new model is null. In that case the icon, name and indentation keep
  // their last values.
  observation_ = std::make_unique<plat::KeyValueObservationController>();
  if (!viewModel_) return;
  std::weak_ptr<int> alive = token_;
  // With the initial option each observer also runs at once with the current value, which fills
  // the cell without waiting for a change.
  const unsigned options = plat::kObserveInitial | plat::kObserveNew;
  observation_->observe(viewModel_, "isExpand", options, [this, alive](const plat::KeyValueChange& change) {
    if (!alive.lock()) return;
    expandIconName_ =
        change.newValue.boolValue() ? "chat_chat_list_open_icon.png" : "chat_chat_list_stop_icon.png";
    expandIcon_->setImage(IMBundleManager::imageNamed(expandIconName_));
  });
  observation_->observe(viewModel_, "orgName", options, [this, alive](const plat::KeyValueChange& change) {
    if (alive.lock()) orgNameLabel_->setText(change.newValue.stringValue());
  });
  observation_->observe(viewModel_, "level", options, [this, alive](const plat::KeyValueChange& change) {
    if (!alive.lock()) return;
    // Level 0 puts the icon at 10, level 2 at 20 x 2 + 10 = 50.
    iconLeft_ = 20 * static_cast<double>(change.newValue.longLongValue()) + 10;
    setNeedsLayout();
    // The direct call moves the frames now, rather than at the next layout pass.
    layoutSubviews();
  });
}

void IMVirtualOrgCell::onSelectButtonClicked() {
  if (onSelectButtonClick) onSelectButtonClick(*this);
}

void IMVirtualOrgCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double width = contentView()->bounds().width();
  // A content view lower than 44, such as one not yet sized, is laid out as if it were 44 high, so
  // the centred offsets do not turn negative.
  const double height = std::max(contentView()->bounds().height(), defaultHeight());
  expandIcon_->setFrame({{iconLeft_, (height - 10) / 2}, {10, 10}});
  const double buttonLeft = width - 10 - 58;
  selectButton_->setFrame({{buttonLeft, (height - 30) / 2}, {58, 30}});
  const double labelLeft = iconLeft_ + 10 + 10;
  // The label takes what lies between icon and button. At width 320 and level 1 the button starts
  // at 252 and the label at 30 + 20 = 50, so it is 252 - 10 - 50 = 192 wide. Level 11 would give
  // -8, which becomes 0.
  orgNameLabel_->setFrame({{labelLeft, (height - 20) / 2}, {std::max(0.0, buttonLeft - 10 - labelLeft), 20}});
}

IMVirtualOrgCellHandler::IMVirtualOrgCellHandler(std::weak_ptr<plat::ViewController> controller,
                                                 std::shared_ptr<IMVirtualOrgCellHandler> next)
    : nextHandler(std::move(next)), controller_(std::move(controller)) {}

plat::TableViewCellPtr IMVirtualOrgCellHandler::cellForItem(plat::TreeView& tree,
                                                            const plat::TreeItem& item) {
  // The cast chooses who answers: a null item or one of another type goes to the next handler, and
  // without one the answer is null.
  const auto row = std::dynamic_pointer_cast<IMVirtualOrgCellViewModel>(item);
  if (!row) return nextHandler ? nextHandler->cellForItem(tree, item) : nullptr;
  // The level is set before the model is bound, so the first layout already has the right
  // indentation. Negative levels become 0 first, as a cast of -1 to unsigned would give a huge
  // number.
  row->setLevel(static_cast<std::uint64_t>(std::max(0L, tree.levelForItem(item))));
  auto cell =
      std::dynamic_pointer_cast<IMVirtualOrgCell>(tree.dequeueReusableCell(IMVirtualOrgCell::identifier()));
  if (!cell)
    cell = std::make_shared<IMVirtualOrgCell>(plat::TableViewCell::Style::Default,
                                              IMVirtualOrgCell::identifier());
  cell->setViewModel(row);
  // The handler is owned by its page; the cell's block must not keep it.
  cell->onSelectButtonClick = [this, row, alive = std::weak_ptr<int>(alive_)](IMVirtualOrgCell&) {
    if (alive.lock() && onOrgCellClickBlock) onOrgCellClickBlock(row->organization());
  };
  return cell;
}

long IMVirtualOrgCellHandler::numberOfChildrenOfItem(const plat::TreeItem& item) {
  const auto row = std::dynamic_pointer_cast<IMVirtualOrgCellViewModel>(item);
  if (!row) return nextHandler ? nextHandler->numberOfChildrenOfItem(item) : 0;
  // Counts the children the row holds now; loading them is the page's work when a row is about to
  // expand.
  return static_cast<long>(row->childCellViewModels().size());
}

plat::TreeItem IMVirtualOrgCellHandler::childOfItem(long index, const plat::TreeItem& item) {
  const auto row = std::dynamic_pointer_cast<IMVirtualOrgCellViewModel>(item);
  if (!row) return nextHandler ? nextHandler->childOfItem(index, item) : nullptr;
  const auto& children = row->childCellViewModels();
  if (index < 0 || index >= static_cast<long>(children.size())) return nullptr;
  return children[static_cast<std::size_t>(index)];
}

double IMVirtualOrgCellHandler::heightForRowForItem(const plat::TreeItem& item) {
  if (!std::dynamic_pointer_cast<IMVirtualOrgCellViewModel>(item))
    return nextHandler ? nextHandler->heightForRowForItem(item) : 0;
  return IMVirtualOrgCell::defaultHeight();
}

void IMVirtualOrgCellHandler::didExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  const auto row = std::dynamic_pointer_cast<IMVirtualOrgCellViewModel>(item);
  if (row)
    row->setIsExpand(true);
  else if (nextHandler)
    nextHandler->didExpandRowForItem(tree, item);
}

void IMVirtualOrgCellHandler::didCollapseRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  const auto row = std::dynamic_pointer_cast<IMVirtualOrgCellViewModel>(item);
  if (row)
    row->setIsExpand(false);
  else if (nextHandler)
    nextHandler->didCollapseRowForItem(tree, item);
}

void IMVirtualOrgCellHandler::didSelectRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  // A tap on an organisation's own row does nothing here: choosing goes through the select button
  // only.
  if (!std::dynamic_pointer_cast<IMVirtualOrgCellViewModel>(item) && nextHandler)
    nextHandler->didSelectRowForItem(tree, item);
}
