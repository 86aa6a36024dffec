#pragma once
// The forum client's access to sections (see ForumSectionProtocol). It keeps one thing: the
// command of the latest cached hot-section call. An earlier call's retrieval keeps its own
// command (and access object) until it is done, and still answers its own caller.

#include <memory>

#include "platform/base/Guarded.h"
#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumHotSectionCommand.h"
#include "social/forum/sdk/ForumRequestBodies.h"
#include "social/forum/sdk/ForumSectionProtocol.h"

class ForumSectionService : public ForumBaseService, public ForumSectionProtocol {
 public:
  static constexpr const char* kCreateKey = "论坛SDK-创建版块";
  static constexpr const char* kCreateSyncFailedLine = "论坛SDK-创建版块失败，错误信息 = {}";
  static constexpr const char* kHotCachedKey = "论坛SDK-获取热门版块列表";
  // The url of the cached hot sections' timing line: the command has no address of its own.
  static constexpr const char* kHotCachedURL = "cmd类无url变量";

  std::string className() const override { return "ForumSectionService"; }

  // The body of creation and editing: the seven fields of the section, nothing else.
  static CreateSection createSectionBody(const ForumSectionInfo& section);

  void createSection(const ForumSectionInfo& section, Section success, forum::Failure failure) override;
  std::optional<ForumSectionInfo> createSectionSync(const ForumSectionInfo& section,
                                                    plat::Error* error) override;
  void editSectionInfo(const std::string& sectionId, const ForumSectionInfo& section, Section success,
                       forum::Failure failure) override;
  void getSectionInfo(const std::string& sectionId, Section success, forum::Failure failure) override;
  std::optional<ForumSectionInfo> getSectionInfoAsyc(const std::string& sectionId,
                                                     plat::Error* error) override;
  void getTagList(bool isneedcount, std::uint32_t page, std::uint32_t size, Tags success,
                  forum::Failure failure) override;
  void getMyFollowSectionList(bool isneedcount, std::uint32_t page, std::uint32_t size, Sections success,
                              forum::Failure failure) override;
  void getMyManageSectionList(bool isneedcount, std::uint32_t page, std::uint32_t size, Sections success,
                              forum::Failure failure) override;
  void getHotSectionListFromDB(bool isneedcount, std::uint32_t page, std::uint32_t size, bool isForceRequest,
                               Sections success, forum::Failure failure) override;
  void getHotSectionList(bool isneedcount, std::uint32_t page, std::uint32_t size, Sections success,
                         forum::Failure failure) override;
  void searchSectionList(const std::string& tagName, const std::string& name, std::uint32_t page,
                         std::uint32_t size, bool isneedcount, Sections success,
                         forum::Failure failure) override;
  void getCategoryList(bool isneedcount, std::uint32_t page, std::uint32_t size, Categories success,
                       forum::Failure failure) override;
  void getSectionListByCategoryId(const std::string& categoryId, bool isneedcount, std::uint32_t page,
                                  std::uint32_t size, Sections success, forum::Failure failure) override;

  // The command of the latest cached hot-section call; nothing before the first.
  std::shared_ptr<ForumHotSectionCommand> hotSectionCommand() const { return hotSectionCommand_.get(); }

 private:
  plat::Guarded<std::shared_ptr<ForumHotSectionCommand>> hotSectionCommand_;
};
