// Every text the picker, the photo browser and the video pages read from their bundles ships in each
// language.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys read from QYVImagePickerControllerBundle.bundle, and those filled as formats with their
// placeholders.
const std::vector<std::string> kPickerKeys = {
    "QYVImagePickerController_MaxOneSelectNumTip",
    "QYVImagePickerController_MaxSelectNumTip",
    "QYVImagePickerController_NoAlbumAuthority",
    "QYVImagePickerController_NoAlbum",
    "QYVImagePickerController_NoCameraAuthority",
    "QYVImagePickerController_NoPhoto",
    "QYVImagePickerController_NoSelectPhotoTip",
    "QYVImagePickerController_OK",
    "QYVImagePickerController_OpenAlbumAuthorityTip",
    "QYVImagePickerController_OpenCameraAuthorityTip",
    "QYVImagePickerController_Preview",
    "QYVImagePickerController_SelectAlbum",
    "QYVImagePickerController_Send_Complete",
    "QYVImagePickerController_UseCameraError",
};
// Both keys stand in kPickerKeys too: the list names the texts to check, and this map adds the
// placeholders a text has to carry. A key newly filled as a format belongs in both.
const std::map<std::string, std::vector<std::string>> kPickerFormats = {
    {"QYVImagePickerController_MaxOneSelectNumTip", {"%@"}},
    {"QYVImagePickerController_MaxSelectNumTip", {"%@"}},
};

// The keys read from QYVMultiPhotoControllerBundle.bundle, and those filled as formats with their
// placeholders.
const std::vector<std::string> kBrowserKeys = {
    "QYVMultiImagePickerController_MaxOneSelectNumTip",
    "QYVMultiImagePickerController_MaxSelectNumTip",
    "QYVMultiPhotoController_Cancle",
    "QYVMultiPhotoController_Delete",
    "QYVMultiPhotoController_DeleteSuccess",
    "QYVMultiPhotoController_FirstPicture",
    "QYVMultiPhotoController_IfDeletePhoto",
    "QYVMultiPhotoController_LastPicture",
    "QYVMultiPhotoController_Loading",
    "QYVMultiPhotoController_NoNetWorkTip",
    "QYVMultiPhotoController_NoSelectPhotoTip",
    "QYVMultiPhotoController_OpenSafari",
    "QYVMultiPhotoController_OpenSafariError",
    "QYVMultiPhotoController_SaveAlbum",
    "QYVMultiPhotoController_SaveFail",
    "QYVMultiPhotoController_SaveSuccess",
    "QYVMultiPhotoController_Send_Complete",
    "QYVMultiViewAllPhotoController_Title",
};
// The selection limit goes in at %@: with a limit of 2, PickModeTest expects the
// QYVMultiImagePickerController_MaxSelectNumTip text with 2 in that place. A translation without
// the placeholder would leave the number nowhere to go.
const std::map<std::string, std::vector<std::string>> kBrowserFormats = {
    {"QYVMultiImagePickerController_MaxOneSelectNumTip", {"%@"}},
    {"QYVMultiImagePickerController_MaxSelectNumTip", {"%@"}},
};

// The keys read from QYVVideoControllerBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kVideoKeys = {
    "QYVVideo_Alert_Confrim",
    "QYVVideo_Alert_NoWifi",
    "QYVVideo_Alert_Rerecord",
    "QYVVideo_Button_Confrim",
    "QYVVideo_CameraCannotUse_Alert_Msg",
    "QYVVideo_CameraCannotUse_Alert_Title",
    "QYVVideo_Cancel",
    "QYVVideo_CannotFindVidoeInput",
    "QYVVideo_CannotFindVoiceInput",
    "QYVVideo_FailedToPlayEnd",
    "QYVVideo_LoadFail",
    "QYVVideo_MicrophoneCannotUse_Alert_Msg",
    "QYVVideo_MicrophoneCannotUse_Alert_Title",
    "QYVVideo_NoNetwork",
    "QYVVideo_Play",
    "QYVVideo_ReadyToPlay",
    "QYVVideo_Record",
    "QYVVideo_Rerecord",
    "QYVVideo_SetNet",
    "QYVVideo_Stop",
    "QYVVideo_VideoIsNotExist",
    "QYVVideo_VideoIsTooShort",
};
// QYVVideo_MicrophoneCannotUse_Alert_Msg takes a placeholder while
// QYVVideo_CameraCannotUse_Alert_Msg stands only in kVideoKeys, so the two alerts are not
// interchangeable when a text or its caller changes.
const std::map<std::string, std::vector<std::string>> kVideoFormats = {
    {"QYVVideo_MicrophoneCannotUse_Alert_Msg", {"%@"}},
    {"QYVVideo_VideoIsTooShort", {"%@"}},
};

}  // namespace

// A plain TEST without the screen fixture, since it only hands constant tables to the helper. One
// test for each bundle lets a failure name the bundle by itself.
TEST(MediaShippedTexts, ThePickersKeysHaveATextInEachLanguage) {
  campus::test::expectShippedTexts("QYVImagePickerControllerBundle.bundle", kPickerKeys, kPickerFormats);
}

TEST(MediaShippedTexts, ThePhotoBrowsersKeysHaveATextInEachLanguage) {
  // The browser has limit tips of its own: their keys begin with QYVMultiImagePickerController,
  // the picker's with QYVImagePickerController. Bundle name, key list and format map must
  // therefore come from the same group.
  campus::test::expectShippedTexts("QYVMultiPhotoControllerBundle.bundle", kBrowserKeys, kBrowserFormats);
}

TEST(MediaShippedTexts, TheVideoPagesKeysHaveATextInEachLanguage) {
  // Keys are looked up as exact strings, so an entry in the list has to repeat the spelling used
  // by the reading code letter for letter.
  campus::test::expectShippedTexts("QYVVideoControllerBundle.bundle", kVideoKeys, kVideoFormats);
}
