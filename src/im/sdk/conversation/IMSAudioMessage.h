#pragma once
// A voice recording sent through the content service as an AMR file; the device keeps a WAV copy.

#include "im/sdk/conversation/IMSFile.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSUploadedEntry.h"

class IMSAudioMessage : public IMSMessage, public IMSFileDelegate {
  IMS_MESSAGE_KIND(IMSAudioMessage)
 public:
  IMSAudioMessage();

  // A recorded WAV file: converted to AMR, both placed in the audio folder under the AMR's MD5.
  // Nothing when the path is empty or the conversion or placing fails.
  static std::shared_ptr<IMSAudioMessage> messageWithPath(const std::string& path);
  // A voice already on the content service; `milliseconds` is written as given. Nothing for an
  // empty MD5.
  static std::shared_ptr<IMSAudioMessage> messageWithMd5(const std::string& md5, std::uint64_t milliseconds,
                                                         std::uint64_t size);
  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);
  bool processWavFile(const std::string& path);
  // The body of a recorded voice before its upload: the AMR name, whole seconds in ms, size.
  std::string encodeAudio() const;
  void readFile(const IMSXMLElement& element);
  // A new body naming the entry; the local "name" is dropped.
  void onUploadFileSucceedWithDentry(const IMSUploadedEntry& entry);
  void onUploadFileSucceedWithDentry(const CSDentry& dentry) override;

  std::shared_ptr<IMSAudioFile> audioFile;
};
