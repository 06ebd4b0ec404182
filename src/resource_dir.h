#pragma once

// Looks for `folderName` in the working directory, then in the executable's
// directory and up to three levels above it; enters the first one found.
// Returns false, leaving the working directory alone, when none exists.
bool SearchAndSetResourceDir(const char* folderName);
