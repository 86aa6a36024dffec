#pragma once
// What one decoded QR text is. Codes made by the IM services are short links: the short-link
// prefix ("http://" + the IM short-link host + "/s/") followed by a kind path and an identifier;
// any other http(s) text is a web address and everything else plain text.
//
// The short-link host is the IM component's property "im_qr_short_link_host" (kDefaultHost
// without one).

#include <optional>
#include <string>

class IMEQRCodeModel {
 public:
  static constexpr const char* kShortLinkHostProperty = "im_qr_short_link_host";
  static constexpr const char* kDefaultHost = "s.campus-im.example";

  enum Kind : long {
    kLogin = 0,
    kPerson = 1,
    kGroup = 2,
    kOfficialAccount = 3,
    kFile = 4,
    kAccount = 5,
    kWebAddress = 6,
    kText = 7,
    kUnknownShortLink = 10,
  };

  // initWithUrlString: classifies at once.
  explicit IMEQRCodeModel(const std::string& urlString);

  long QRCodeType() const { return type_; }
  // The identifier of a short link ("" for an unrecognised one, nothing when the path occurs
  // twice); nothing for web addresses and text.
  const std::optional<std::string>& QRCodeID() const { return id_; }

  // The second piece when the text splits at the separator into exactly two pieces.
  static std::optional<std::string> separateBaseString(const std::string& text, const std::string& separator);
  static std::string shortLinkHost();
  static std::string shortLinkPrefix();

 private:
  void parseUrl(const std::string& urlString);

  long type_ = kText;
  std::optional<std::string> id_;
};
