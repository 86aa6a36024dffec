#pragma once
// The top bar of both document readers: back button, ask-question button, the (disabled) total
// progress button and the document title, over #111111 at alpha 0.8. The note button is built
// but never put into the bar, so the note action is not offered here.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// All optional.
class DocumentHeaderViewDelegate {
 public:
  virtual ~DocumentHeaderViewDelegate() = default;
  virtual void backTap() {}
  virtual void noteTap() {}
  virtual void questionTap() {}
};

class DocumentHeaderView : public plat::View {
 public:
  static constexpr double kTop = 20;
  static constexpr double kBarHeight = 44;

  // A bar as wide as the device screen.
  static std::shared_ptr<DocumentHeaderView> create(plat::Rect frame);
  explicit DocumentHeaderView(plat::Rect frame = {}) : plat::View(frame) {}
  std::string className() const override { return "DocumentHeaderView"; }

  const std::shared_ptr<plat::Button>& btnBack() const { return btnBack_; }
  const std::shared_ptr<plat::Button>& btnNote() const { return btnNote_; }
  const std::shared_ptr<plat::Button>& btnProgress() const { return btnProgress_; }
  const std::shared_ptr<plat::Button>& btnQuestion() const { return btnQuestion_; }
  const std::shared_ptr<plat::Label>& labelTitle() const { return labelTitle_; }
  std::shared_ptr<DocumentHeaderViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<DocumentHeaderViewDelegate>& delegate) { delegate_ = delegate; }

 private:
  void loadUI();
  std::shared_ptr<plat::Button> barButton(const std::string& title, const std::string& image,
                                          const std::string& highlighted);

  std::shared_ptr<plat::Button> btnBack_, btnNote_, btnProgress_, btnQuestion_;
  std::shared_ptr<plat::Label> labelTitle_;
  std::weak_ptr<DocumentHeaderViewDelegate> delegate_;
};
