#pragma once
// The player widgets' start-up step, made once by the process entry (and by tests) before the
// player loads them: registers the interface resources "VMMiniProgeressView",
// "VMLectureIndexView" and "VMLectureIndexSelectView".
void elearningVideoViewStartup();
