#pragma once
// The e-learning screens' toolbox: server times to dates and display texts, sizes, durations,
// Chinese numerals, identity-card and password checks, values read out of JSON dictionaries,
// folder sizes and free space, the network state, and small image, colour, file and view
// helpers. Texts count and cut in UTF-16 units. Main thread (the shared date formatter is
// guarded all the same).
//
// Server times come as "yyyy-MM-ddTHH:mm:ss+08:00" (read with the offset they carry) or as
// "/Date(<seconds or milliseconds since 1970>)/".
//
// The SQL helpers only double quotes for texts that end up in a statement someone else wrote;
// statements of this app bind their values instead.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

class RZPubFunction {
 public:
  RZPubFunction() = delete;

  // Dates.
  static std::string formatDateTime2NSString();               // now, "yyyy-MM-dd HH:mm:ss"
  static std::string formatDate2NSString();                   // now, "yyyy-MM-dd"
  static std::string unixTimeToString(std::int64_t seconds);  // "yyyy-MM-dd HH:mm"
  static std::string DateGetstrFromNSDate(const std::optional<plat::Date>& date,
                                          const std::string& returnFormat);
  // The text read in the format; nothing when it does not match.
  static std::optional<plat::Date> DateChangeFromString(const std::string& text, const std::string& format);
  static std::optional<plat::Date> getDateFromString(const std::string& text, const std::string& dateFormat);
  // The date (now when absent) moved by that many months of the Gregorian calendar.
  static plat::Date DateAddMonth(const std::optional<plat::Date>& date, std::int32_t months);
  // The date plus the device time zone's offset from GMT at that date.
  static plat::Date convertDateToLocalTime(plat::Date date);

  // A server time: "T" read as a blank; an offset at its end ("+08:00", "-05:30", "Z") is
  // applied, a text without one is read in the device's time zone; nothing when unparsable.
  static std::optional<plat::Date> getLongTimeStr(const std::string& text);
  // The date part "yyyy-MM-dd" of a server time ("" for none).
  static std::string getshortTimeStr(const std::optional<std::string>& text);
  // Seconds from the second server time to the first (0 when either is unreadable).
  static std::int64_t getSecondFromCurDate(const std::string& curDate, const std::string& otherDate);
  // Whole minutes from the first "yyyy-MM-dd HH:mm:ss" to the second (0 when unreadable).
  static std::int64_t getTimedisFromDate(const std::string& from, const std::string& to);
  // Whole calendar days from the first date to the second.
  static std::int64_t getDayFromDate(plat::Date from, plat::Date endDate);
  // "/Date(n)/" as text in the format, or, without one, its date "yyyy-MM-dd" (device time zone).
  static std::string getTimeStr(const std::string& text, const std::optional<std::string>& dateFormat);
  // "/Date(n)/" relative to now: "<n>秒前", "<n>分钟前", "<n>小时前", "<n>天前", then absolute.
  static std::string getTimeStrAnother(const std::string& text, const std::optional<std::string>& dateFormat);

  // Durations, sizes, space.
  static std::string formatTimeInterval(double seconds, bool isShowHour);  // "01:02:05" / "62:05"
  static std::string formatChinaTextTimeInterval(double seconds, bool isShowHour);
  static std::string formatDataSize(std::int64_t bytes);  // two decimals
  static std::string formatDataSize(std::int64_t bytes, std::int64_t keepDotNumber);
  // MiB of every file below the folder; 0 for an unreadable one.
  static double fileSizeForDir(const std::string& path);
  // Free bytes of the sandbox's file system less 300 MiB kept in reserve (may be negative);
  // -314572801 when it cannot be read.
  static std::int64_t freeDiskSpaceInBytes();
  static double FontSizeWithPxSize(double pixels);

  // Texts and numbers. "Any object or none" is a value: null is none.
  static bool stringIsNullOrEmpty(const plat::Value& value);
  static std::string trimNSString(const plat::Value& value);
  // Chinese characters count one each, two Latin characters or blanks one.
  static std::int64_t strCountWord(const std::string& text);
  // The source padded with the fill (a blank when none or empty) and cut to exactly the length
  // (a negative length counts as 0); nothing for no source.
  static std::optional<std::string> strFill_SourceStr(const std::optional<std::string>& source,
                                                      const std::optional<std::string>& fillStr,
                                                      std::int32_t allLength);
  // The Chinese numeral of 0..99999 (0 gives ""); other numbers in decimal digits.
  static std::string intTOChinese(std::int64_t number);
  static bool isIdCardNo(const std::string& text);
  static bool isIdCardNoOlnyCheckLength(const std::string& text);
  // 5 to 50 letters and digits, neither only digits nor only letters.
  static bool isGroup(const std::string& text);
  static std::string formatNSString4Sqlite(const plat::Value& value);
  static std::string formatNSString4MySql(const std::string& text);

  // JSON readers: a value counts when it is a number or a text that is not blank.
  static std::string getStringFromJson(const plat::Value& dictionary, const std::string& key);
  static double getDoubleFromJson(const plat::Value& dictionary, const std::string& key);
  static std::int32_t getIntFromJson(const plat::Value& dictionary, const std::string& key,
                                     std::int32_t defaultValue);
  static std::int32_t getIntFromJson(const plat::Value& dictionary, const std::string& key);

  // Files and paths.
  static std::string getDoumentsDic();
  static std::string getFullFileName(const std::string& name);
  static std::string getFullFilePath(const std::string& folder, const std::string& fileName);
  static bool isFileExisted(const std::string& path);
  // Removes the entry (a folder with its contents); false for none, nothing there or a failure
  // (which goes to the debug log).
  static bool deleteFile(const std::optional<std::string>& path);
  static std::string setPicture(const std::string& name);

  // Network and device.
  static bool isConnectNetWork();
  static unsigned currentNetworkStatus();  // 0 none, 1 mobile, 2 Wi-Fi
  // Neither is revealed by this platform: nothing.
  static std::optional<std::int64_t> dataNetworkTypeFromStatusBar();
  static std::optional<std::string> macaddress();

  // Images and views.
  // An opaque picture of the view's size at the screen's scale, named after the view.
  static plat::Image screenShot(const plat::View& view);
  static plat::Image expendPicture(const plat::Image& image, std::int64_t leftCapWidth,
                                   std::int64_t topCapHeight);
  static plat::Image imageFromLocalUrl(const std::string& fileURL);
  // "file:" addresses read at once (the placeholder when unreadable); others through the image
  // download cache (without the cache: asked afresh), the placeholder until the picture comes.
  static void loadimage(const std::shared_ptr<plat::ImageView>& imageView, const std::string& url,
                        bool useCache, const std::string& placeHolder);
  // "RRGGBB" with the alpha; a shorter text gives grey 100/255.
  static plat::Color getColor(const std::string& text, double alpha);
  static bool isTouchesMe(const plat::TouchSet& touches, const plat::View& meView);
};

// The number for display: its Chinese numeral when the first preferred language is Chinese,
// else its decimal digits.
std::string intToChineseIfChinesesEnv(std::int64_t number);
