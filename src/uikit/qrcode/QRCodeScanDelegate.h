#pragma once
// What the scanning page tells whoever opened it: the text of the one code it found (missing
// when the code carried none) and whether the code was a QR code.

#include <memory>
#include <optional>
#include <string>

class QRScanViewController;

class QRCodeScanDelegate {
 public:
  virtual ~QRCodeScanDelegate() = default;
  // Called on the main queue.
  virtual void scanController(const std::shared_ptr<QRScanViewController>& controller,
                              const std::optional<std::string>& result, bool isTwoDCode) = 0;
};
