#pragma once

// Runs one of the module's exports (init or tick). An exception escaping the
// module ends the process through Crash, naming the error, instead of
// terminating without a word.
void CallGame(void (*entry)());
