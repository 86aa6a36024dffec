#pragma once
// The picture-and-text placeholder over an empty list, with an optional retry button. The frames
// are laid out once, from the view's frame and the size of the first model's picture.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class NoResultViewModel {
 public:
  NoResultViewModel(std::string imageName, std::string title, std::string tip, std::string btnTitle)
      : imageName(std::move(imageName)),
        title(std::move(title)),
        tip(std::move(tip)),
        btnTitle(std::move(btnTitle)) {}
  std::string imageName;
  std::string title;
  std::string tip;
  // Empty: no retry button.
  std::string btnTitle;
};

class NoResultViewDelegate {
 public:
  virtual ~NoResultViewDelegate() = default;
  virtual void onClickRetryButton() {}
};

class NoResultView : public plat::View {
 public:
  // Builds the subviews; with a model also fills them.
  static std::shared_ptr<NoResultView> create(plat::Rect frame, const NoResultViewModel* model = nullptr);
  explicit NoResultView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "NoResultView"; }

  void reloadWithModel(const NoResultViewModel& model);

  std::weak_ptr<NoResultViewDelegate> delegate;
  std::shared_ptr<plat::ImageView> imageView;
  std::shared_ptr<plat::Label> lbTitle;
  std::shared_ptr<plat::Label> lbTip;
  std::shared_ptr<plat::Button> btnRetry;

 private:
  void build(const NoResultViewModel* model);
  void actionButton();
};
