#pragma once
// The composer's more-function panel: one node per set bit, in the order video, audio, vote,
// four to a row; a node's tap reports its own type to the panel's delegate.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "social/microblog/composeinput/ChatInputViewDelegate.h"
#include "uikit/input/QYVInputMainPanel.h"

class MicroblogInputMoreFunctionNode : public std::enable_shared_from_this<MicroblogInputMoreFunctionNode> {
 public:
  static constexpr double kButtonWidth = 60;
  static constexpr double kButtonHeight = 80;

  virtual ~MicroblogInputMoreFunctionNode() = default;
  // Runs the hooks in order: type, button, images and title, insets. Call once after construction.
  void init();

  std::shared_ptr<MicroblogInputMoreFunctionDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MicroblogInputMoreFunctionDelegate> d) { delegate_ = std::move(d); }
  const plat::ButtonPtr& moreFunctionNodeButton() const { return moreFunctionNodeButton_; }
  std::uint64_t moreFunctionType() const { return moreFunctionType_; }

  virtual void onClickMoreFunctionNodeButton(plat::Control& button);

 protected:
  virtual void initMoreFunctionType() {}
  virtual void initMoreFunctionNode();
  virtual void setupMoreFunctionButton() {}
  virtual void setMoreFunctionNodeButtonEdgeInsets();
  // The images and the localised title of a subclass's button.
  void setupButton(const std::string& normal, const std::string& pressed, const std::string& titleKey);

  std::weak_ptr<MicroblogInputMoreFunctionDelegate> delegate_;
  plat::ButtonPtr moreFunctionNodeButton_;
  std::uint64_t moreFunctionType_ = 0;
};

class MicroblogInputMoreFunctionAudioNode : public MicroblogInputMoreFunctionNode {
 protected:
  void initMoreFunctionType() override { moreFunctionType_ = kMicroblogMoreFunctionAudio; }
  void setupMoreFunctionButton() override;
  void onClickMoreFunctionNodeButton(plat::Control& button) override;
};

class MicroblogInputMoreFunctionVideoNode : public MicroblogInputMoreFunctionNode {
 protected:
  void initMoreFunctionType() override { moreFunctionType_ = kMicroblogMoreFunctionVideo; }
  void setupMoreFunctionButton() override;
  void onClickMoreFunctionNodeButton(plat::Control& button) override;
};

class MicroblogInputMoreFunctionVoteNode : public MicroblogInputMoreFunctionNode {
 protected:
  void initMoreFunctionType() override { moreFunctionType_ = kMicroblogMoreFunctionVote; }
  void setupMoreFunctionButton() override;
  void onClickMoreFunctionNodeButton(plat::Control& button) override;
};

class MicroblogInputMoreFunctionMainPanel : public QYVInputMainPanel {
 public:
  static std::shared_ptr<MicroblogInputMoreFunctionMainPanel> initWithFrame(plat::Rect frame,
                                                                            std::uint64_t type);

  MicroblogInputMoreFunctionMainPanel(plat::Rect frame, std::uint64_t type);
  std::string className() const override { return "MicroblogInputMoreFunctionMainPanel"; }

  std::uint64_t moreFunctionType() const { return moreFunctionType_; }
  std::shared_ptr<MicroblogInputMoreFunctionDelegate> delegate() const { return delegate_.lock(); }
  // Also given to every node.
  void setDelegate(std::weak_ptr<MicroblogInputMoreFunctionDelegate> d);
  const std::vector<std::shared_ptr<MicroblogInputMoreFunctionNode>>& moreFunctionArray() const {
    return moreFunctionArray_;
  }
  // The first node of the type, or null.
  std::shared_ptr<MicroblogInputMoreFunctionNode> getMoreFunctionNodeWithType(std::uint64_t type) const;

 private:
  void build();

  std::uint64_t moreFunctionType_;
  std::weak_ptr<MicroblogInputMoreFunctionDelegate> delegate_;
  std::vector<std::shared_ptr<MicroblogInputMoreFunctionNode>> moreFunctionArray_;
};
