/*
 * Declares the editing page together with the state its commit works on. The opener hands in the
 * text to show and the section it belongs to before the view loads; the page then acts as delegate
 * of its own text view and tap recognizer. A successful commit replaces the held section with the
 * server's answer.
 */
#pragma once
// Edits a section's introduction (at most 140 UTF-16 units): one edit request with only the
// introduction and the approval flag; on success "IntroChange" with the section the server
// returned, a toast, and back to the information page.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "social/forum/sdk/ForumSectionModels.h"

class ChangeIntroViewController : public plat::ViewController,
                                  public plat::TextViewDelegate,
                                  public plat::GestureRecognizerDelegate {
 public:
  // Counted in UTF-16 units, not visible characters: an emoji outside the basic plane takes two,
  // so 70 of them fill the limit.
  static constexpr std::size_t kMaxLength = 140;
  static constexpr const char* kTitleKey = "ChangeIntroViewController.Title";
  static constexpr const char* kNoChangeKey = "ChangeIntroViewController.NOChange";
  static constexpr const char* kOutOfLimitKey = "SectionCreateViewController.IntroLength.OutOfLimit";
  static constexpr const char* kSuccessKey = "ChangeIntroViewController.ChangeSuccess";
  static constexpr const char* kFailureKey = "ChangeIntroViewController.ChangeFailure";
  static constexpr const char* kCommitTipKey = "ForumCommon.CommitTip";
  static constexpr const char* kIntroChange = "IntroChange";
  static constexpr const char* kTiming = "论坛UI-编辑版块";
  static constexpr const char* kBackgroundColorKey = "forum_view_background_color";
  static constexpr const char* kTextColorKey = "forum_changeintrovc_intro";

  std::string className() const override { return "ChangeIntroViewController"; }

  const std::string& intro() const { return intro_; }
  void setIntro(std::string intro) { intro_ = std::move(intro); }
  const ForumSectionInfo& sectionInfo() const { return sectionInfo_; }
  // Gives the commit its uuid and the introduction it compares against, so it should describe the
  // same section as the text passed to setIntro.
  void setSectionInfo(ForumSectionInfo section) { sectionInfo_ = std::move(section); }
  bool isCommunity() const { return isCommunity_; }
  void setIsCommunity(bool on) { isCommunity_ = on; }
  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<plat::TextView>& introTextView() const { return introTextView_; }
  const std::shared_ptr<plat::Button>& commitButton() const { return commitButton_; }
  const std::string& textValue() const { return textValue_; }

  void viewDidLoad() override;
  void initContentView();
  void leftHeaderButtonClick();
  void onclickcommitButton(plat::Control& sender);
  void textViewDidChange(plat::TextView& textView) override;
  // The keyboard tap leaves taps on the commit button to the button.
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;
  void viewDidAppear(bool animated) override;
  void tapOnScrollView();
  void hideKeyboard();

 private:
  // Does nothing until the view is loaded, since the message is shown over it.
  void toast(const std::string& text);
  std::string limitText() const;

  std::string intro_;
  ForumSectionInfo sectionInfo_;
  bool isCommunity_ = false;
  std::shared_ptr<plat::ImageView> imageView_;
  std::shared_ptr<plat::TextView> introTextView_;
  std::shared_ptr<plat::Button> commitButton_;
  // The editor's text as of the latest commit tap, kept even when that commit was refused; typing
  // alone does not update it.
  std::string textValue_;
  // True once the page has appeared; from then on appearing leaves the keyboard alone.
  bool keyboardShown_ = false;
};
