#include "im/ui/groups/conference/FileSynergyCell.h"

#include <algorithm>
#include <array>

#include "im/ui/chatsettings/GroupShareCell.h"
#include "im/ui/chatsettings/IMFileRowViews.h"
#include "im/ui/groups/conference/FileSynergyViewController.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/WebImageManager.h"

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::shared_ptr<FileSynergyCell> FileSynergyCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<FileSynergyCell>(Style::Default, reuseIdentifier);
  cell->build();
  return cell;
}

FileSynergyCell::FileSynergyCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {}

FileSynergyCell::~FileSynergyCell() {
  if (thumbnailLoad_) thumbnailLoad_->cancel();
}

bool FileSynergyCell::isPresentable(const std::string& fileName) {
  static const std::array<const char*, 6> kinds = {"pdf", "jpg", "png", "bmp", "jpeg", "gif"};
  const std::string name = lower(fileName);
  return std::any_of(kinds.begin(), kinds.end(), [&](const char* tail) { return endsWith(name, tail); });
}

void FileSynergyCell::build() {
  typeImageView = IMFileRowViews::prepareRow(*this);

  nameLabel = std::make_shared<plat::Label>();
  nameLabel->setTextColor(IMBundleManager::colorWithKey("color_1"));
  nameLabel->setTextAlignment(plat::TextAlignment::Left);
  contentView()->addSubview(nameLabel);

  descLabel = std::make_shared<plat::Label>();
  descLabel->setTextColor(IMBundleManager::colorWithKey("color_4"));
  descLabel->setFont(plat::Font::systemFont(11));
  descLabel->setTextAlignment(plat::TextAlignment::Left);
  contentView()->addSubview(descLabel);

  chooseButton = plat::Button::withType(plat::Button::Type::Custom);
  chooseButton->setBackgroundColor(plat::Color::orangeColor());
  chooseButton->titleLabel()->setFont(plat::Font::systemFont(13));
  chooseButton->setTitleColor(IMBundleManager::colorWithKey("color_7"));
  chooseButton->setTitleColor(plat::Color::grayColor(), plat::kStateHighlighted);
  chooseButton->layer().setCornerRadius(10);
  chooseButton->setClipsToBounds(true);
  std::weak_ptr<FileSynergyCell> weak = std::static_pointer_cast<FileSynergyCell>(shared_from_this());
  chooseButton->addTarget(
      [weak](plat::Control&) {
        const auto self = weak.lock();
        if (!self || !self->model_) return;
        if (const auto page = self->page_.lock()) page->didSelectModel(self->model_);
      },
      plat::kTouchUpInside);
  contentView()->addSubview(chooseButton);
}

void FileSynergyCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double W = bounds().size.width;
  typeImageView->setFrame({10, 5, 32, 32});
  nameLabel->setFrame({52, 5, std::max(0.0, W - 106), 21});
  descLabel->setFrame({52, 29, std::max(0.0, W - 106), 20});
  chooseButton->setFrame({W - 60, 5, 50, 35});
  chooseButton->setCenter({chooseButton->center().x, 27.5});
}

void FileSynergyCell::setModel(FileSynergyModelPtr model) {
  model_ = std::move(model);
  if (thumbnailLoad_) thumbnailLoad_->cancel();
  thumbnailLoad_.reset();
  if (!model_) return;
  nameLabel->setText(model_->fileName);
  descLabel->setText(model_->descString);
  thumbnailLoad_ = GroupShareCell::showTypeIcon(typeImageView, *model_);
}

void FileSynergyCell::setSynergyType(std::uint32_t kind) {
  if (kind == 0) {
    const bool presentable = model_ && isPresentable(model_->fileName);
    chooseButton->setTitle(presentable ? "演示" : "转pdf");
  } else if (kind == 1 || kind == 2) {
    chooseButton->setTitle("导入");
  }
}
