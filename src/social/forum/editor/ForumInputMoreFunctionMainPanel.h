#pragma once
// The more-function panel of the comment bar: one entry per bit of its type (1 take a photo,
// 2 choose photos, 4 mention someone), four to a row, each a button with an image over its
// title. A tapped entry tells the delegate its type. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "uikit/input/QYVInputMainPanel.h"

class ForumInputMoreFunctionDelegate {
 public:
  virtual ~ForumInputMoreFunctionDelegate() = default;
  virtual void onClickMoreFunctionButtonWithType(unsigned type) = 0;
};

enum ForumInputMoreFunctionType : unsigned {
  kForumMoreFunctionTakePhoto = 1,
  kForumMoreFunctionSelectPhoto = 2,
  kForumMoreFunctionAtFriend = 4,
};

// One entry: its button (60 × 80 at the origin until the panel places it) and its bit.
class ForumInputMoreFunctionNode {
 public:
  static constexpr const char* kTitleColorKey = "forum_commonbutton_title_color";

  virtual ~ForumInputMoreFunctionNode() = default;
  // init: the type, the button, its image and title, then the insets that put the title under
  // the image.
  void setUp();

  plat::ButtonPtr moreFunctionNodeButton;
  unsigned moreFunctionType = 0;
  std::weak_ptr<ForumInputMoreFunctionDelegate> delegate;

  // Tells the delegate this entry's type (nothing in the base).
  virtual void onClickMoreFunctionNodeButton(plat::Control& sender);

 protected:
  virtual void initMoreFunctionType() {}
  virtual void setupMoreFunctionButton() {}
  void sendType();
};

class ForumInputMoreFunctionTakePhotoNode : public ForumInputMoreFunctionNode {
 public:
  void onClickMoreFunctionNodeButton(plat::Control&) override { sendType(); }

 protected:
  void initMoreFunctionType() override { moreFunctionType = kForumMoreFunctionTakePhoto; }
  void setupMoreFunctionButton() override;
};

class ForumInputMoreFunctionSelectPhotoNode : public ForumInputMoreFunctionNode {
 public:
  void onClickMoreFunctionNodeButton(plat::Control&) override { sendType(); }

 protected:
  void initMoreFunctionType() override { moreFunctionType = kForumMoreFunctionSelectPhoto; }
  void setupMoreFunctionButton() override;
};

class ForumInputMoreFunctionAtFriendNode : public ForumInputMoreFunctionNode {
 public:
  void onClickMoreFunctionNodeButton(plat::Control&) override { sendType(); }

 protected:
  void initMoreFunctionType() override { moreFunctionType = kForumMoreFunctionAtFriend; }
  void setupMoreFunctionButton() override;
};

class ForumInputMoreFunctionMainPanel : public QYVInputMainPanel {
 public:
  static constexpr const char* kBackgroundImageKey = "social_forum_mainpanel_bgImage";
  static constexpr const char* kBackgroundColorKey = "forum_inputmainpanel_background_color";

  // initWithFrame:type:
  static std::shared_ptr<ForumInputMoreFunctionMainPanel> create(plat::Rect frame, unsigned type);

  ForumInputMoreFunctionMainPanel(plat::Rect frame, unsigned type);
  std::string className() const override { return "ForumInputMoreFunctionMainPanel"; }

  unsigned moreFunctionType() const { return moreFunctionType_; }
  const std::vector<std::shared_ptr<ForumInputMoreFunctionNode>>& moreFunctionArray() const {
    return moreFunctionArray_;
  }
  std::shared_ptr<ForumInputMoreFunctionDelegate> delegate() const { return delegate_.lock(); }
  // Also every entry's delegate.
  void setDelegate(std::weak_ptr<ForumInputMoreFunctionDelegate> d);
  // The first entry of the type; nullptr when there is none.
  std::shared_ptr<ForumInputMoreFunctionNode> getMoreFunctionNodeWithType(unsigned type) const;

 private:
  void build();

  unsigned moreFunctionType_;
  std::vector<std::shared_ptr<ForumInputMoreFunctionNode>> moreFunctionArray_;
  std::weak_ptr<ForumInputMoreFunctionDelegate> delegate_;
};
