/*
 * Builds and styles the row for a finished download. registerNib stores a factory that lays out
 * the views and hands them to the cell, and cellWithReuseIdentifier fetches such a cell and styles
 * it. The cell refers to its views weakly, so each method checks a view before using it and skips
 * one that is gone. setSelectMode and setSelectStatus then adapt the row to the list's delete
 * mode.
 */
#include "elearning/downloads/Download/DownloadFinishCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kHeight = 64;

}  // namespace

DownloadFinishCell::DownloadFinishCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  // In a cell made by registerNib's factory the views are not assigned yet at this point, so this
  // run sets only the cell's own backgrounds. cellWithReuseIdentifier calls initUI again once they
  // are there.
  initUI();
}

std::shared_ptr<DownloadFinishCell> DownloadFinishCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  auto cell = appfw::NibRegistry::shared().lastObject<DownloadFinishCell>(kNibName);
  if (cell) cell->initUI();
  return cell;
}

void DownloadFinishCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    const double width = plat::Screen::main().bounds().size.width;
    auto cell = std::make_shared<DownloadFinishCell>(plat::TableViewCell::Style::Default, kNibName);
    cell->setFrame({{0, 0}, {width, kHeight}});
    auto container = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kHeight}});
    auto icon = std::make_shared<plat::ImageView>(plat::Rect{{15, 12}, {40, 40}});
    // Text starts at 65, clear of the icon that ends at 55, and keeps 15 free on the right: at a
    // width of 320 it is 240 wide and ends at 305.
    auto title = std::make_shared<plat::Label>(plat::Rect{{65, 12}, {width - 80, 18}});
    auto subTitle = std::make_shared<plat::Label>(plat::Rect{{65, 38}, {width - 80, 14}});
    auto separator = std::make_shared<plat::ImageView>(plat::Rect{{0, kHeight - 1}, {width, 1}});
    for (const plat::ViewPtr& view : std::initializer_list<plat::ViewPtr>{icon, title, subTitle, separator})
      container->addSubview(view);
    auto select = std::make_shared<plat::ImageView>(plat::Rect{{15, 22}, {20, 20}});
    select->setHidden(true);
    cell->contentView()->addSubview(container);
    cell->contentView()->addSubview(select);
    // These are weak references. The views stay alive through the view tree, so they must be added
    // to the content view or the container before the local pointers go.
    cell->containerView_ = container;
    cell->titleLab_ = title;
    cell->subTitleLabel_ = subTitle;
    cell->selectImageView_ = select;
    cell->separatorImageView_ = separator;
    cell->resourceTypeImageView_ = icon;
    return appfw::NibRegistry::Objects{cell};
  });
}

void DownloadFinishCell::initUI() {
  setBackgroundColor(plat::Color::clearColor());
  if (const auto container = containerView()) container->setBackgroundColor(plat::Color::clearColor());
  if (const auto title = titleLab()) {
    title->setFont(plat::Font::systemFont(14));
    title->setBackgroundColor(plat::Color::clearColor());
    title->setTextColor(plat::Color::rgb255(0, 0, 0));
  }
  if (const auto subTitle = subTitleLabel()) {
    subTitle->setFont(plat::Font::systemFont(11));
    subTitle->setBackgroundColor(plat::Color::clearColor());
    subTitle->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  }
  if (const auto select = selectImageView()) select->setImage(imageFrombundle("download_select"));
  if (const auto separator = separatorImageView()) {
    separator->setImage(imageFrombundle("separator").stretchableImage(1, 0));
    plat::Rect frame = separator->frame();
    frame.size.height = 1;
    separator->setFrame(frame);
  }
  auto selected = std::make_shared<plat::View>(plat::Rect{{0, 0}, frame().size});
  selected->setBackgroundColor(plat::Color::rgb255(0xE4, 0xE4, 0xE4));
  setSelectedBackgroundView(selected);
}

void DownloadFinishCell::setSelectMode(bool selectMode) {
  if (const auto select = selectImageView()) select->setHidden(!selectMode);
  if (const auto container = containerView()) {
    // The mark covers 15 to 35, so moving the container to 40 uncovers it. The width shrinks by
    // the same amount to keep the right edge in place: at 320 it becomes 280.
    const double left = selectMode ? 40 : 0;
    plat::Rect frame = container->frame();
    frame.origin.x = left;
    frame.size.width = plat::Screen::main().bounds().size.width - left;
    container->setFrame(frame);
  }
}

void DownloadFinishCell::setSelectStatus(long status) {
  const auto select = selectImageView();
  if (!select) return;
  if (status == 2) select->setImage(imageFrombundle("download_select_hover.png"));
  if (status == 1) select->setImage(imageFrombundle("download_select"));
}
