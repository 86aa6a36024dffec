#pragma once
// Start-up of the "more" screens: the mine screen and the feedback form by class name, and the
// header's interface resource.

void elearningMoreStartup();
