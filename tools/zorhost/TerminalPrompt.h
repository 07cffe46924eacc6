// Asks for the login on the terminal: the prompt goes to stderr, the answer
// is one line of stdin; the password is read without echo. Main thread only,
// before the components are loaded.
#pragma once
#include <string>

// False when stdin is not a terminal or was closed before a line came.
bool PromptLine(const char* prompt, std::string& out);
bool PromptPassword(const char* prompt, std::string& out);
