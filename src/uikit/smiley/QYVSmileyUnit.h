#pragma once
// One smiley group read from a catalogue file of "QYVSmileyBundle.bundle": the group's attributes
// and its smiley records, by id, by tip text and in document order. A unit never changes after
// it has been read.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One smiley of a group. The text fields are unset when the catalogue lacks them.
struct QYVSmileyRecord {
  std::optional<std::string> id;
  std::optional<std::string> filename;
  std::optional<std::string> cs_img_id;
  std::optional<std::string> def;
  std::optional<std::string> cn;
  std::optional<std::string> tw;
  std::optional<std::string> en;
  std::optional<std::string> ID;
  // Position among the group's smileys, from 0.
  std::size_t index = 0;

  // The tip under a tip key ("def", "cn", "tw", "en", "ID"); an empty key means "def".
  const std::optional<std::string>& tip(std::string_view key) const;
};
using QYVSmileyRecordPtr = std::shared_ptr<const QYVSmileyRecord>;

class QYVSmileyUnit {
 public:
  static constexpr const char* kBundleFolder = "QYVSmileyBundle.bundle";
  // The five tip keys, in the order tips are entered into `tipKeyDict`.
  static constexpr std::string_view kTipKeys[] = {"def", "cn", "tw", "en", "ID"};

  // Reads the catalogue file of that name in the smiley bundle of the main bundle; nothing when
  // it cannot be read. Text that is not XML, or XML without a "group", gives an empty unit.
  static std::shared_ptr<QYVSmileyUnit> createObjWithContentsOfFile(const std::string& fileName);
  // The same from catalogue text already read.
  static std::shared_ptr<QYVSmileyUnit> createObjWithContents(std::string_view xml,
                                                              std::string fileName = {});

  std::optional<std::string> getTip(std::string_view tipKey, std::string_view strId) const;
  std::optional<std::string> getTip(std::string_view tipKey, std::size_t index) const;
  // The record's "filename", "." and `imageTypeExt`; nothing without a record or a file name.
  std::optional<std::string> getSmileyImageFileNameByid(std::string_view strId) const;
  std::optional<std::string> getSmileyImageFileNameByTip(std::string_view tip) const;

  QYVSmileyRecordPtr recordForId(std::string_view strId) const;
  QYVSmileyRecordPtr recordForTip(std::string_view tip) const;

  std::string groupIdstr;
  std::string name;
  std::string showImageName;
  std::string showHighLightImageName;
  std::string typeStr;
  std::string strOrder;
  std::string imageTypeExt;
  // Smiley id to record.
  std::unordered_map<std::string, QYVSmileyRecordPtr> smileyInfo;
  // Every non-empty tip of every smiley to its record; a later smiley replaces an earlier one
  // with the same tip text.
  std::unordered_map<std::string, QYVSmileyRecordPtr> tipKeyDict;
  // Records in document order (the panel's page order).
  std::vector<QYVSmileyRecordPtr> indexKeyArr;
  std::string xmlFile;

 private:
  std::optional<std::string> imageFileName(const QYVSmileyRecordPtr& record) const;
};
