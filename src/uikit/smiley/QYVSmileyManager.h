#pragma once
// The process-wide smiley catalogue every text input and rich-text view shares: the emoji list
// and the system, ext and cos groups of "QYVSmileyBundle.bundle"; look-ups by smiley code and by
// tip; the bracket codec between the form users read and type ("[tip]") and the form that is
// stored and sent ("[group:id]"); and the recent list of the signed-in user with the temporary
// list of the smileys put into the current draft.
//
// A smiley code is "group:id" (split at the first ":") or "id" alone, which means group "sys".
// A bracket run is what "\[[^<]*?\]" matches: "[", the shortest run holding no "<", "]".
// Everything runs on the main thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/Image.h"
#include "uikit/smiley/QYVRecentSmiley.h"
#include "uikit/smiley/QYVSmileyUnit.h"

class QYVSmileyManager {
 public:
  static constexpr const char* kRecentSmileyKey = "QYV_RECENT_SMILE";
  static constexpr std::size_t kMaxRecentSmileys = 24;
  // Shown for a smiley whose tip in the display language is empty.
  static constexpr const char* kEmptyTip = "表情";
  static constexpr const char* kEmojiListFile = "QYV_EmojiList.plist";
  static constexpr const char* kSysSmileyFile = "QYV_sys_smiley.xml";
  static constexpr const char* kExtSmileyFile = "QYV_cat_smiley.xml";
  static constexpr const char* kCosSmileyFile = "QYV_cos_smiley.xml";
  static constexpr const char* kSysGroupId = "sys";

  // Made, and the catalogue loaded, on first use.
  static std::shared_ptr<QYVSmileyManager> instance();
  static void resetInstance();

  // The unit the code's group names (exactly, tried system, ext, cos); nothing for another group.
  std::shared_ptr<QYVSmileyUnit> findSmileyUnitBystrId(std::string_view strId) const;
  // The tip in the display language; kEmptyTip when that tip is empty; nothing for an unknown
  // code or a smiley without that tip.
  std::optional<std::string> smileyTipForStrId(std::string_view strId) const;
  // "group:id" of the smiley with that tip in any of its five forms (system first, then ext,
  // then cos).
  std::optional<std::string> smileyIdForTip(std::string_view tip) const;
  std::optional<std::string> smileyImageNameForStrId(std::string_view strId) const;
  // "QYVSmileyBundle.bundle/" and the image name.
  std::optional<std::string> smileyImageNameWithBundlePathForStrId(std::string_view strId) const;
  // Empty when the code has no image.
  plat::Image smileyForStrId(std::string_view strId) const;
  // The smiley's position in its group; 0 for an unknown code.
  std::size_t smileyIndexForStrId(std::string_view strId) const;

  std::size_t smileyCount() const;
  std::size_t extSmileyCount() const;
  std::size_t emojSmileyCount() const;
  // The tip key of the display language: "def" (Chinese), "ID" (Indonesian) or "en".
  std::string getCurrentLanguage() const;

  // Makes the stored list of that user the recent list.
  void loadRecentSmileyForLoginUser(std::uint64_t uid);
  // Puts the entry first (an earlier entry of the same smiley moves), keeps at most 24 and
  // stores the list under the loaded user. Before any user is loaded the list is kept in memory
  // only.
  void addRecentSmiley(const QYVRecentSmiley& entry);
  // Adds the temporary list's entries in order, so the smiley used last ends up first, and
  // empties it.
  void addRecentSmileyFromTmpRecentSmileyArray();

  // Codes to tips ("[group:id]" to "[tip]"); "" for empty text.
  static std::string encodeRichText(std::string_view text);
  // Tips to codes ("[tip]" to "[group:id]"); nothing for empty text.
  static std::optional<std::string> decodeRichText(std::string_view text);

  const std::shared_ptr<QYVSmileyUnit>& sysSmileyUnit() const { return sysSmileyUnit_; }
  const std::shared_ptr<QYVSmileyUnit>& extSmileyUnit() const { return extSmileyUnit_; }
  const std::shared_ptr<QYVSmileyUnit>& cosSmileyUnit() const { return cosSmileyUnit_; }
  const std::vector<std::string>& arrEmojiSmiley() const { return arrEmojiSmiley_; }
  // Newest first; unset until a user is loaded.
  const std::optional<std::vector<QYVRecentSmiley>>& arrRecentSmiley() const { return arrRecentSmiley_; }
  // The smileys put into the current draft, oldest first; the smiley panel appends to it and
  // takes its last entry off when the delete key is pressed.
  std::vector<QYVRecentSmiley>& arrRecentSmileyTmp() { return arrRecentSmileyTmp_; }
  const std::vector<QYVRecentSmiley>& arrRecentSmileyTmp() const { return arrRecentSmileyTmp_; }
  std::uint64_t uid() const { return uid_; }

  // Loads the catalogue; instance() makes the shared one this way.
  QYVSmileyManager();

 private:
  struct Resolved {
    std::shared_ptr<QYVSmileyUnit> unit;
    QYVSmileyRecordPtr record;
  };
  Resolved resolve(std::string_view strId) const;
  void storeRecentList();

  std::shared_ptr<QYVSmileyUnit> sysSmileyUnit_;
  std::shared_ptr<QYVSmileyUnit> extSmileyUnit_;
  std::shared_ptr<QYVSmileyUnit> cosSmileyUnit_;
  std::vector<std::string> arrEmojiSmiley_;
  std::optional<std::vector<QYVRecentSmiley>> arrRecentSmiley_;
  std::vector<QYVRecentSmiley> arrRecentSmileyTmp_;
  std::uint64_t uid_ = 0;
};
