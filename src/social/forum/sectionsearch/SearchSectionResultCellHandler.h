#pragma once
// The rows of the section search results. The data of the name results is a SearchSectionList
// with the highlight words (name mode of the cell); the tag and category pages give one without
// words (tag mode). Results are 71 high and open the section's home page; an empty result is
// one SearchEmplyCell as high as the table, and tapping it does nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/sdk/ForumSectionModels.h"

// The table data handed to the handlers.
class SearchSectionList : public plat::Object {
 public:
  std::string className() const override { return "SearchSectionList"; }
  static plat::Value with(std::vector<ForumSectionInfo> sections, std::vector<std::string> hotWords = {});
  static const SearchSectionList* from(const plat::Value& data);

  std::vector<ForumSectionInfo> sections;
  std::vector<std::string> hotWords;
};

class SearchSectionResultCellHandler : public ForumBaseCellHandler {
 public:
  static constexpr double kRowHeight = 71;
  static constexpr const char* kResultIdentifier = "SearchCategoryCommunityResultCell";
  static constexpr const char* kEmptyIdentifier = "SearchCommunityEmptyCell";

  using ForumBaseCellHandler::ForumBaseCellHandler;
  std::string className() const override { return "SearchSectionResultCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

 protected:
  // The page the rows open from.
  virtual plat::ViewControllerPtr sourcePage() const;
  // Whether the cells are drawn in name mode.
  virtual bool nameMode() const { return true; }
};

// The tag and category pages' rows: tag mode, the empty row as high as the table, and the page
// (a plain view controller) held weakly as the one the rows open from.
class SearchTagSectionCellHandler : public SearchSectionResultCellHandler {
 public:
  explicit SearchTagSectionCellHandler(const std::shared_ptr<plat::ViewController>& page);
  std::string className() const override { return "SearchTagSectionCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;

 protected:
  plat::ViewControllerPtr sourcePage() const override { return page_.lock(); }
  bool nameMode() const override { return false; }

 private:
  std::weak_ptr<plat::ViewController> page_;
};
