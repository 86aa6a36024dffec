#pragma once
// The buttons of the composer's tool bar: each node makes its own button (and the smiley and
// more nodes their main panel) in initNode; the tool bar places the buttons and binds them.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "uikit/input/QYVInputMainPanel.h"

class MicroblogInputToolNode {
 public:
  static constexpr double kButtonSide = 24;
  static constexpr double kButtonTop = 10;

  virtual ~MicroblogInputToolNode() = default;
  // Runs initNode; call once after construction.
  void init() { initNode(); }
  const std::shared_ptr<QYVInputMainPanel>& mainPanel() const { return mainPanel_; }
  // The node's one button.
  virtual plat::ButtonPtr button() const = 0;

 protected:
  virtual void initNode() {}
  // A plain 24 × 24 button at y 10 with the two images, keeping its distance to the bottom.
  static plat::ButtonPtr makeButton(const std::string& normal, const std::string& pressed);

  std::shared_ptr<QYVInputMainPanel> mainPanel_;
};

class MicroblogInputToolPictureNode : public MicroblogInputToolNode {
 public:
  plat::ButtonPtr button() const override { return pictureButton; }
  plat::ButtonPtr pictureButton;

 protected:
  void initNode() override;
};

class MicroblogInputToolAtFriendNode : public MicroblogInputToolNode {
 public:
  plat::ButtonPtr button() const override { return atFriendButton; }
  plat::ButtonPtr atFriendButton;

 protected:
  void initNode() override;
};

class MicroblogInputToolTopicNode : public MicroblogInputToolNode {
 public:
  plat::ButtonPtr button() const override { return topicButton; }
  plat::ButtonPtr topicButton;

 protected:
  void initNode() override;
};

// Also makes the smiley panel (tabs recent, system, emoji) for a bar `barWidth` wide, `barHeight`
// tall, and loads the signed-in user's recent smileys.
class MicroblogInputToolSmileyNode : public MicroblogInputToolNode {
 public:
  MicroblogInputToolSmileyNode(double barWidth, double barHeight)
      : barWidth_(barWidth), barHeight_(barHeight) {}
  plat::ButtonPtr button() const override { return smileyButton; }
  plat::ButtonPtr smileyButton;

 protected:
  void initNode() override;

 private:
  double barWidth_;
  double barHeight_;
};

// Also makes the more-function panel (video, audio, vote).
class MicroblogInputToolMoreNode : public MicroblogInputToolNode {
 public:
  MicroblogInputToolMoreNode(double barWidth, double barHeight)
      : barWidth_(barWidth), barHeight_(barHeight) {}
  plat::ButtonPtr button() const override { return moreButton; }
  plat::ButtonPtr moreButton;

 protected:
  void initNode() override;

 private:
  double barWidth_;
  double barHeight_;
};
