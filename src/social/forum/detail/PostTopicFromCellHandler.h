#pragma once
// Section 0 of the post detail page: one origin row, 33 high (0, and no text, when the component
// hides the section line of posts), whose tap opens the section's home page.

#include <memory>
#include <string>

#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/detail/PostBaseCellHandler.h"

class PostTopicFromCellHandler : public PostBaseCellHandler {
 public:
  static constexpr const char* kIdentifier = "topicFromCell";
  static constexpr const char* kTipKey = "PostTopicFromCellHanlder.TopicFromTip";

  using PostBaseCellHandler::PostBaseCellHandler;
  std::string className() const override { return "PostTopicFromCellHandler"; }

  // The origin format filled with the section name, or one blank without one.
  static std::string originText(const UIForumPostInfo& post);

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
};
