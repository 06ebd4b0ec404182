// Calls into the game module's exports, and what becomes of an exception
// that escapes one.
#pragma once

#include <functional>
#include <string>

// Runs one of the module's exports; `function` names it in messages ("init",
// "tick", "reload"). An exception escaping the module is a module error: it
// ends the process through Crash with "Unhandled error in the game module's
// <function>: " and the error's text, unless KeepRunningAfterGameError is
// set. True when the export returned normally; false after an error, or when
// it did not run because the module is paused.
bool CallGame(const char* function, void (*entry)());

// The text of the exception in flight, called inside the catch block. By
// default its what() ("unknown exception" for one that is no
// std::exception); the developers' host adds its type and where it was
// thrown.
extern std::function<std::string()> DescribeGameError;

// When set, a module error is handed to it (the whole message) instead of
// ending the process, and the module is paused: CallGame runs none of its
// code until ResumeGame. The developers' host sets it under --watch, where
// the next build may mend what this one broke.
extern std::function<void(const std::string& message)> KeepRunningAfterGameError;

// Whether a module error has paused the module's code.
bool GamePaused();
// Lets the module's code run again: a new build has been bound.
void ResumeGame();
