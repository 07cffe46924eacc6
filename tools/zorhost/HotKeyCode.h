// The text of a hot key's code on zorhost's command line.
#pragma once
#include <cstdint>
#include <string>

// "0x..." hexadecimal or decimal, a whole number from 1 to 0xFFFFFFFF;
// false for anything else.
bool ReadHotKeyCode(const std::string& text, int32_t& code);
