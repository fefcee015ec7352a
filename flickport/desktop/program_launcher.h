#pragma once
// Starts another program with an argument vector (never through a shell, so
// no text can change what runs) and reaps it in the background.

#include <string>
#include <vector>

namespace flickport {

// argv[0] is looked up on PATH. False when the program could not be started.
bool StartProgram(const std::vector<std::string>& argv);

// Shows the folder in the desktop's file manager ("xdg-open").
bool OpenFolder(const std::string& folder);

} // namespace flickport
