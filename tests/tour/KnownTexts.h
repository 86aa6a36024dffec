#pragma once
// The texts the app may show as they stand: every text of the shipped Chinese strings files (a format
// matches what its placeholders can be filled with) and data, which is what the development
// backend's seed holds and what a successful answer of the stop on show held (the strings of a
// JSON answer, the texts of a page, a code held before its camera, a text typed), each a whole
// text; what the app was answered or given before the first stop holds for every stop. A text on show that is
// neither is the app's own, written in its code: in English, a developer's message a person should never
// read, or English on a Chinese screen. What an answer that refused held (its message, its code) is never
// data: on screen it is the server's refusal, shown to a person who cannot act on it.

#include <cstdint>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/Value.h"
#include "tour/SourceIndex.h"

class KnownTexts {
 public:
  // Reads every ".strings" file under the resources folder, and the seed file. With the app's
  // source folder (see SourceIndex), each table holds a text only for the code that may read it,
  // and a text the code writes as a literal is never the seed's or an answer's.
  KnownTexts(const std::string& resources, const std::string& seed, const std::string& sources = "");

  bool isShipped(const std::string& text) const;
  // A shipped text as it stands, no format filled in.
  bool isShippedAsIs(const std::string& text) const { return shipped_.contains(text); }
  // A whole text of the seed or of a successful answer (blanks around it aside); a text the app
  // cut short ("…") counts by what it kept.
  bool isData(const std::string& text) const;
  // What the app was answered or given: a successful answer's texts (HTTP status below 400, or
  // none: a file) are data from now on, a refusal's are a refusal's words. A JSON answer gives
  // its strings, a page its texts without the markup. Any thread.
  void hear(int status, std::string_view answer);
  void hear(std::string_view given) { hear(0, given); }
  // What one part of the app hands another (an event's parameters): its strings are data.
  void hearGiven(const plat::Value& given);
  // Two Latin words or more that no strings file and no data hold, or a developer's key inside
  // a text (a class or strings key, "GroupChatManageViewController_alert_Btn_Quit", a server's
  // error code, "UC/PHONE_NUMBER_EXIST"). A text joined of parts (a sender's name and the
  // message, "Carol: ...") is judged part by part.
  bool isDeveloperMessage(const std::string& text) const;
  // A text the strings files class as a failure, as it stands or as its format filled in, or any
  // words of a failure ("失败", "请稍后再试", "轻触重新加载", "未能发送", "不正确", "网络不佳",
  // "no such ...", ...), shipped or not, unless the text is data: a screen that says its request
  // went wrong. An entry is of the class when its key names a failure ("LoadDataFailed",
  // "UC/MAC_SIGN_INVALID") or when its words, in the Chinese table or in the English table's
  // entry of the same key, say that something failed, is missing or expired, or must be done
  // again ("找不到麦克风" / "No microphone found", "登录已过期，请重新登录").
  bool reportsFailure(const std::string& text) const;
  // A text that says work is under way ("正在获取鲜花数量…", "发送中…", "日志正在上传中"): one the
  // strings files ship in that class (as it stands or its format filled in), or the words of one.
  bool saysWorkUnderWay(const std::string& text) const;
  // What of the text the code never filled in: a format's directive ("%@", "%d", "%ld", "%.1f",
  // "{0}") or a number printed as "nan", "-nan" or "inf". Empty when there is none.
  static std::string unfilledPart(const std::string& text);
  // The Chinese entry of the English table's text, where the two differ ("OK", "Me" at any
  // length): on a Chinese screen the English words show that entry missing. Empty when the text
  // is no such English, or is shipped in Chinese or data as it stands.
  std::string chineseForEnglish(const std::string& text) const;
  // What a HUD, a toast or an alert must never say: a failure, a developer's message, a refusal,
  // what the code never filled in, or the English table's words.
  bool wrongInPassing(const std::string& text) const {
    return reportsFailure(text) || isDeveloperMessage(text) || showsRefusal(text) ||
           !unfilledPart(text).empty() || !chineseForEnglish(text).empty();
  }
  // Every shipped text the strings files class as saying a failure, or work under way.
  const std::unordered_set<std::string>& failureTexts() const { return failureTexts_; }
  const std::unordered_set<std::string>& workTexts() const { return workTexts_; }
  // Some whole text of the seed or of a successful answer holds the part as whole words of it (a
  // piece of a post a view draws a run at a time): a piece that starts or ends inside a word of
  // the text that holds it ("立即" of "立即购买", "zzle" of "puzzle") is not its.
  bool isInData(const std::string& part) const;
  // Holds the words of a refusal the app was answered (not data, not shipped as it stands).
  bool showsRefusal(const std::string& text) const;
  // Whether something other than the code holds the text: a strings table (as it stands, or a
  // format filled with values of its placeholders' kinds), the seed, a successful answer or what
  // was typed; a value as the code prints it (a number, a size, a per cent, a date, a time, a
  // count); a word the app does not own (a platform's own, see the list in the source); or a text
  // joined of such pieces ("26分钟前 来自 web", "2026-01-02 08:00"). A text held by none is a literal
  // of the app's code: it belongs in its module's strings table, where it is classed.
  bool isHeld(const std::string& text) const { return isHeld(text, kAnyTable); }
  // Tables as a set of bits, one a strings table: which may hold a text.
  using Tables = std::uint64_t;
  static constexpr Tables kAnyTable = ~Tables{0};
  // ... held for the code that shows it, `tables` (tablesFor): a strings table holds it only when
  // that code may read the table. A text the code writes as it stands is never held by the seed,
  // the start or an answer of a stop before, Chinese as English, whatever they happen to hold
  // ("Mobile", "职业规划"): only by an answer of this stop, or of one before to its screen.
  bool isHeld(const std::string& text, Tables tables) const;
  // Written as it stands by the app's code, and neither typed, nor configured, nor brought as it
  // stands by an answer of this stop (or of one before to the screen it shows).
  bool isCodeLiteral(const std::string& text) const;
  // A text the person typed or held before the camera: theirs, on any stop from now on (a post
  // written, a nickname saved), though the code writes the same words.
  void hearTyped(std::string_view typed);
  // The tables the code of these classes may read (the classes around a view, out to its screen):
  // those of their own modules, and the platform's; without sources, or with no class of the app's
  // own (the platform's classes show what the app gives them), any table.
  Tables tablesFor(const std::vector<std::string>& classNames) const;
  // A stop begins: what answers held from now on is what this stop was brought, and no answer of
  // a stop before holds a text of it. What the app was answered or given before the first stop (its
  // start, the sign-in) holds for every stop, as the seed does.
  void beginStop();
  // The stop shows the screen named (its class): what answers of the stops before brought to that
  // screen holds for it too (a list the screen keeps from when it first asked), and what this
  // stop's answers brought is the screen's from now on.
  void showScreen(const std::string& screen);
  // A value as the code prints it, with no words of its own: "42", "-3.5", "60.0B", "0 M", "80%",
  // "3/10", "2026-01-02", "1月2日", "08:30", "1:02:03".
  static bool isPlainValue(const std::string& text);

 private:
  struct Format {
    std::regex pattern;
    bool lettered;  // has letters of its own besides its placeholders
  };
  bool isKnownPart(const std::string& part) const;
  // isHeld of a text `drawn` as a whole, or of a piece or a format's value inside one.
  bool heldAs(const std::string& text, Tables tables, bool drawn) const;
  bool isHeldPiece(const std::string& piece, Tables tables) const;
  // Data that holds the text for a screen: not a literal of the code that only the seed holds.
  bool isDataOnScreen(const std::string& whole) const;
  Tables tablesOf(const std::string& text) const;
  // Some data's text holds it (a word of a seeded post).
  bool inData(const std::string& part) const;
  bool holdsDeveloperKey(const std::string& text) const;

  std::unordered_set<std::string> shipped_;
  std::unordered_map<std::string, Tables> shippedPieces_;  // trimmed, no format, two letters or more
  std::unordered_map<std::string, Tables> textTables_;     // each shipped text (and trimmed): its tables
  std::vector<std::set<std::string>> tableReaders_;        // each table: the folders that may read it
  Tables openTables_ = 0;                                  // the platform's, and those no code names
  SourceIndex sources_;
  std::vector<Format> formats_;
  std::unordered_set<std::string> failureTexts_;  // shipped under a failure's key
  std::vector<std::regex> failureFormats_;
  std::unordered_set<std::string> workTexts_;  // say work is under way
  std::vector<std::regex> workFormats_;
  // The English tables' texts whose Chinese entry differs, and that entry; and their formats.
  std::unordered_map<std::string, std::string> english_;
  std::vector<std::pair<std::regex, std::string>> englishFormats_;
  mutable std::mutex mutex_;
  std::unordered_set<std::string> data_;  // trimmed whole texts: the base and this stop's answers
  std::unordered_set<std::string> base_;  // the seed's, the configuration's and what came before the stops
  bool stopsBegun_ = false;
  std::unordered_set<std::string> configured_;   // of the configuration files the app ships
  std::unordered_set<std::string> typed_;        // trimmed whole texts the person typed
  std::unordered_set<std::string> heardInStop_;  // what answers brought this stop and its screen, trimmed
  std::unordered_map<std::string, std::unordered_set<std::string>> broughtTo_;  // a screen: its texts
  std::vector<std::string> refusals_;
  // The lettered formats with each text placeholder a group, and what each text matched.
  struct HeldFormat {
    std::regex pattern;
    std::string words;  // its longest run of words of its own
    Tables tables;
  };
  std::vector<HeldFormat> heldFormats_;
  mutable std::unordered_map<std::string, std::vector<std::pair<Tables, std::vector<std::string>>>>
      formatsFilled_;
};
