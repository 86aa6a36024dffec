#pragma once
// The scrolling body of the section creation page: avatar tile, name, category tree, tag title,
// tag choice and introduction, stacked; the blocks below the tree follow it as it grows or
// shrinks. The body moves a text input out from under a rising keyboard, hides the keyboard on
// taps outside the inputs and reports avatar taps to its delegate (the page).

#include <memory>
#include <string>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "social/forum/sectioncreate/SectionCreateAvatarView.h"
#include "social/forum/sectioncreate/SectionCreateCategoryView.h"
#include "social/forum/sectioncreate/SectionCreateEntryViews.h"
#include "social/forum/sectioncreate/SectionSeperatorLineView.h"
#include "social/forum/sectioninfo/SectionCreateTagView.h"

class SectionCreateScrollViewDelegate {
 public:
  virtual ~SectionCreateScrollViewDelegate() = default;
  virtual void onclickAvatar(const std::shared_ptr<plat::View>& /*scrollBaseView*/) {}
  virtual void resetTipTextViewFrame() {}
};

class SectionCreateScrollView : public plat::View,
                                public SectionCreateAvatarViewDelegate,
                                public SectionCreateNameViewDelegate,
                                public SectionCreateIntroViewDelegate,
                                public SectionCreateCategoryViewDelegate,
                                public SectionCreateTagViewDelegate,
                                public plat::GestureRecognizerDelegate {
 public:
  static constexpr const char* kBackgroundColorKey = "forum_sectioncreateview_background_color";
  static constexpr const char* kNameTitleKey = "SectionCreateScrollView.NameTitle";
  static constexpr const char* kCategoryTitleKey = "SectionCreateScrollView.CatogoryTitle";
  static constexpr const char* kTagsTitleKey = "SectionCreateScrollView.TagsTitle";
  static constexpr const char* kIntroTitleKey = "SectionCreateScrollView.IntroTitle";
  static constexpr double kIntroHeight = 162;
  static constexpr double kAnimation = 0.3;

  static std::shared_ptr<SectionCreateScrollView> create(plat::Rect frame);
  explicit SectionCreateScrollView(plat::Rect frame) : plat::View(frame) {}
  ~SectionCreateScrollView() override;
  std::string className() const override { return "SectionCreateScrollView"; }

  void setDelegate(std::weak_ptr<SectionCreateScrollViewDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<plat::ScrollView>& scrollBaseView() const { return scrollBaseView_; }
  const std::shared_ptr<SectionCreateAvatarView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<SectionCreateNameView>& nameView() const { return nameView_; }
  const std::shared_ptr<SectionCreateCategoryView>& typeView() const { return typeView_; }
  const std::shared_ptr<SectionSeperatorLineView>& tagLineView() const { return tagLineView_; }
  const std::shared_ptr<SectionCreateTagView>& tagsView() const { return tagsView_; }
  const std::shared_ptr<SectionCreateIntroView>& introView() const { return introView_; }
  bool isScroll() const { return isScroll_; }

  // Form parts.
  void onclickAvatar(const std::shared_ptr<plat::ImageView>& avatarView) override;
  void gotoNextEvent() override;
  void resetScrollViewFrame(long rowCount) override;
  void resetScrollViewFrameWithTagCount(std::size_t count) override;
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;
  void tapOnScrollView();

  // Keyboard.
  void keyboardWillChangeFrame(const plat::Value& userInfo);
  void offsetScrollView(double shift);
  // The part of the form the keyboard covers becomes room to scroll past.
  void keepReachableAbove(const plat::Rect& keyboard);
  void hideKeyboard();

 private:
  void build();
  void layoutBelowTags();

  std::weak_ptr<SectionCreateScrollViewDelegate> delegate_;
  std::shared_ptr<plat::ScrollView> scrollBaseView_;
  std::shared_ptr<SectionCreateAvatarView> avatarView_;
  std::shared_ptr<SectionCreateNameView> nameView_;
  std::shared_ptr<SectionCreateCategoryView> typeView_;
  std::shared_ptr<SectionSeperatorLineView> tagLineView_;
  std::shared_ptr<SectionCreateTagView> tagsView_;
  std::shared_ptr<SectionCreateIntroView> introView_;
  std::shared_ptr<plat::View> touchArea_;
  bool isScroll_ = false;
};
