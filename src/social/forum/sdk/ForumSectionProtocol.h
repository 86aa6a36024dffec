#pragma once
// What the forum client offers on sections: creating and editing one, reading one, the section
// lists (followed, managed, hot, search results, the sections of a category) and the tag and
// category catalogues of creation and search.
//
// Blocks run on the main queue. A plain request runs exactly one block, once. A list hands on
// the rows of the server's page {"total", "count", "items"}; an answer that is not such a page
// gives success with nothing (std::nullopt), not a failure. Page-style lists send page and size
// unchanged and "$count" "true" or "false". The synchronous forms (named "Sync" or "Asyc")
// block and never run on the main queue. An empty section or category id fails at once with
// an argument error of ForumBaseService and sends nothing.
//
// The hot sections through the cache (getHotSectionListFromDB) answer differently: success
// runs once, last, with the newest rows (the server's, else the cached ones, else nothing); a
// server failure runs failure first and success after it. Without force, valid cached rows
// answer without a request.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumSectionModels.h"

class ForumSectionProtocol {
 public:
  using Section = forum::Success<ForumSectionInfo>;
  using Sections = forum::Success<std::optional<std::vector<ForumSectionInfo>>>;
  using Tags = forum::Success<std::optional<std::vector<ForumTagInfo>>>;
  using Categories = forum::Success<std::optional<std::vector<ForumCategoryInfo>>>;

  virtual ~ForumSectionProtocol() = default;

  // Creation sends seven fields of the section: image id, name, introduction, tag list (names
  // joined by ","), category, addition and "chk" (unset texts as null). Editing sends the same
  // fields but only those set, so what the edit leaves unset stays as the server has it.
  virtual void createSection(const ForumSectionInfo& section, Section success, forum::Failure failure) = 0;
  virtual std::optional<ForumSectionInfo> createSectionSync(const ForumSectionInfo& section,
                                                            plat::Error* error) = 0;
  virtual void editSectionInfo(const std::string& sectionId, const ForumSectionInfo& section, Section success,
                               forum::Failure failure) = 0;
  virtual void getSectionInfo(const std::string& sectionId, Section success, forum::Failure failure) = 0;
  virtual std::optional<ForumSectionInfo> getSectionInfoAsyc(const std::string& sectionId,
                                                             plat::Error* error) = 0;

  virtual void getTagList(bool isneedcount, std::uint32_t page, std::uint32_t size, Tags success,
                          forum::Failure failure) = 0;
  // The sections the signed-in user follows, and those the user manages.
  virtual void getMyFollowSectionList(bool isneedcount, std::uint32_t page, std::uint32_t size,
                                      Sections success, forum::Failure failure) = 0;
  virtual void getMyManageSectionList(bool isneedcount, std::uint32_t page, std::uint32_t size,
                                      Sections success, forum::Failure failure) = 0;
  // The hot sections through the cache ("Forum" / ForumHotSectionDao::kListName, 30 days); with
  // `isForceRequest` the server is asked without reporting cached rows.
  virtual void getHotSectionListFromDB(bool isneedcount, std::uint32_t page, std::uint32_t size,
                                       bool isForceRequest, Sections success, forum::Failure failure) = 0;
  // The same resource from the server, untimed: the further pages of the hot-section page.
  virtual void getHotSectionList(bool isneedcount, std::uint32_t page, std::uint32_t size, Sections success,
                                 forum::Failure failure) = 0;
  // The tag name and the name go in the body; a name search sends "" as tag name, a tag search
  // "" as name.
  virtual void searchSectionList(const std::string& tagName, const std::string& name, std::uint32_t page,
                                 std::uint32_t size, bool isneedcount, Sections success,
                                 forum::Failure failure) = 0;
  virtual void getCategoryList(bool isneedcount, std::uint32_t page, std::uint32_t size, Categories success,
                               forum::Failure failure) = 0;
  // `categoryId` is the category's uuid.
  virtual void getSectionListByCategoryId(const std::string& categoryId, bool isneedcount, std::uint32_t page,
                                          std::uint32_t size, Sections success, forum::Failure failure) = 0;
};
