// What the fuzzers of the modules share: a process that reads and writes
// only its own folder, on a wall clock that stands still at one weekday
// morning and a timer clock that stands still too (so no timer fires, and
// tick counts are the same in every run), with COM started on its thread. The process runs in a folder of its own
// (cmake/run_isolated.sh): the libraries read the registry as they load.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace zorfuzz {

// Once per process, from LLVMFuzzerInitialize; exits when the process has
// no registry of its own.
void StartProcess();
// Puts the settings back to what StartProcess left, before each input:
// what the modules write there (the last session's account count, login
// options) must not steer the next input.
void ResetSettings();
// Removes what an input left in the data folder.
void EmptyDataFolder();
// Each line of the input: "\n" ends one, and a last line without it counts.
void ForEachLine(const uint8_t* data, size_t size, const std::function<void(std::string_view)>& each);

}  // namespace zorfuzz
