#pragma once
// Registers the my-courses and training-progress screens with the class factory, so the shell's
// tabs and drawer open them by class name.

void myCourseStartup();
