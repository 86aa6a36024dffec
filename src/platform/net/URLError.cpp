/*
 * Builds errors of the URL loading domain and sorts finished loads by what their error says about
 * the network. makeURLError fills the user information, falling back to a built-in sentence in the
 * device's language; urlFailureKind looks only at domain and code, so the wording of an error has
 * no influence on how it is sorted.
 */
#include "platform/net/URLError.h"

#include "platform/app/SystemLanguage.h"

namespace plat {
namespace {

struct Description {
  const char* english;
  const char* chinese;
};

// The URL loading system's own sentences, in the two languages the app speaks.
Description descriptionOf(long long code) {
  switch (code) {
    case kURLErrorCancelled:
      return {"cancelled", "已取消"};
    case kURLErrorBadURL:
      return {"bad URL", "URL 错误"};
    case kURLErrorTimedOut:
      return {"The request timed out.", "请求超时。"};
    case kURLErrorUnsupportedURL:
      return {"unsupported URL", "不支持的 URL"};
    case kURLErrorCannotFindHost:
      return {"A server with the specified hostname could not be found.", "未能找到使用指定主机名的服务器。"};
    case kURLErrorCannotConnectToHost:
      return {"Could not connect to the server.", "未能连接到服务器。"};
    case kURLErrorNetworkConnectionLost:
      return {"The network connection was lost.", "网络连接已中断。"};
    case kURLErrorHTTPTooManyRedirects:
      return {"too many HTTP redirects", "重定向次数过多"};
    case kURLErrorNotConnectedToInternet:
      return {"The Internet connection appears to be offline.", "似乎已断开与互联网的连接。"};
    case kURLErrorBadServerResponse:
      return {"bad server response", "服务器响应错误"};
    case kURLErrorCannotDecodeContentData:
      return {"cannot decode raw data", "无法解码原始数据"};
    case kURLErrorSecureConnectionFailed:
      return {"An SSL error has occurred and a secure connection to the server cannot be made.",
              "发生了 SSL 错误，无法建立与该服务器的安全连接。"};
    case kURLErrorServerCertificateUntrusted:
      return {"The certificate for this server is invalid.", "此服务器的证书无效。"};
    case kURLErrorSecureConnectionRequired:
      return {"The resource could not be loaded because a secure connection is required.",
              "无法载入资源，因为需要安全连接。"};
    case kURLErrorCannotCreateFile:
      return {"cannot create file", "无法创建文件"};
    // Codes without a sentence of their own end here, kURLErrorDNSLookupFailed and
    // kURLErrorDataLengthExceedsMaximum among them. A caller that knows more passes its own
    // description to makeURLError.
    default:
      return {"unknown error", "未知错误"};
  }
}

// In the device's language, as the phone gives it.
std::string urlErrorDescription(long long code) {
  const Description d = descriptionOf(code);
  return systemSpeaksChinese() ? d.chinese : d.english;
}

}  // namespace

Error makeURLError(long long code, const std::string& url, const std::string& description) {
  Value info = Value::dictionary();
  // The text is fixed when the error is made, so a later change of language does not alter it.
  info[Error::kLocalizedDescriptionKey] = description.empty() ? urlErrorDescription(code) : description;
  // Without an address both keys stay absent instead of holding empty text.
  if (!url.empty()) {
    info[kNSURLErrorFailingURLErrorKey] = url;
    info[kNSURLErrorFailingURLStringErrorKey] = url;
  }
  return Error(kNSURLErrorDomain, code, std::move(info));
}

URLFailureKind urlFailureKind(const Error& error) {
  if (!error) return URLFailureKind::None;
  // A code has meaning only within its domain: -1001 from elsewhere need not be a time-out.
  if (error.domain != kNSURLErrorDomain) return URLFailureKind::Other;
  switch (error.code) {
    case kURLErrorCancelled:
      return URLFailureKind::Cancelled;
    case kURLErrorNotConnectedToInternet:
    // kURLErrorNetworkConnectionLost and kURLErrorCannotConnectToHost are left to the default on
    // purpose of the rule in the header: only these two codes mean the network is gone.
    case kURLErrorTimedOut:
      return URLFailureKind::NetworkGone;
    default:
      return URLFailureKind::Other;
  }
}

}  // namespace plat
