#pragma once
// Registers the train detail screen and the exam rows by class name, the train search-condition
// answer with the object mapping, and installs the train list's category parts.

void trainingDetailStartup();
