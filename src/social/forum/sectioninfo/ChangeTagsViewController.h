#pragma once
// Edits a section's tags with the tag choice: one edit request with only the joined tag names
// and the approval flag; on success "TagsChange" with the section the server returned, a
// toast, and back to the information page.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "social/forum/sdk/ForumSectionModels.h"
#include "social/forum/sectioninfo/SectionCreateTagView.h"

class ChangeTagsViewController : public plat::ViewController {
 public:
  static constexpr const char* kTitleKey = "ChangeTagsViewController.Title";
  static constexpr const char* kNoChangeKey = "ChangeTagsViewController.NoChange";
  static constexpr const char* kSuccessKey = "ChangeTagsViewController.ChangeSuccess";
  static constexpr const char* kFailureKey = "ChangeTagsViewController.ChangeFailure";
  static constexpr const char* kTagsChange = "TagsChange";
  static constexpr const char* kTiming = "论坛UI-编辑版块";
  static constexpr const char* kBackgroundColorKey = "forum_view_background_color";

  std::string className() const override { return "ChangeTagsViewController"; }

  const ForumSectionInfo& communityDetailInfo() const { return communityDetailInfo_; }
  void setCommunityDetailInfo(ForumSectionInfo section) { communityDetailInfo_ = std::move(section); }
  const std::vector<ForumTagInfo>& tags() const { return tags_; }
  const std::shared_ptr<SectionCreateTagView>& tagsView() const { return tagsView_; }
  const std::shared_ptr<plat::Button>& commitButton() const { return commitButton_; }

  // The names in order joined by ","; a name already taken (a tag given twice) only once.
  static std::string joinTagNames(const std::vector<ForumTagInfo>& tags);

  void viewDidLoad() override;
  void initNavigationHeader();
  void initContentView();
  void createCommitButton();
  void leftHeaderButtonClick();
  void onclickupHandButton(plat::Control& sender);

 private:
  void toast(const char* key);

  ForumSectionInfo communityDetailInfo_;
  std::vector<ForumTagInfo> tags_;
  std::shared_ptr<SectionCreateTagView> tagsView_;
  std::shared_ptr<plat::Button> commitButton_;
};
