#pragma once
// Registers the question-and-answer screens with the class factory and the FAQ rows' interface
// resource, so the shell and the course screens open them by name.

void qaScreensStartup();
