// The settings an installer writes for the components, written the same way
// here so that zorhost can point them at any permission server. Called on the
// main thread before the components are loaded.
#pragma once
#include <string>

// Stores "PermsAddr" (the permission address list, here of one entry) under
// the product's settings key of the current user. Empty on success, else
// what went wrong.
std::string InstallPermsAddress(const std::string& address);

// Stores the absolute path of the key file as the global setting
// "EncryptionKeyFile" (local machine, or the current user where the local
// machine refuses access, as the utility library reads it). The file must
// exist. Empty on success, else what went wrong.
std::string InstallKeyFile(const std::string& path);

// Stores "EnableAPI" = 1 (a DWORD) under the product's settings key of the
// current user: the order client then serves the local API. Empty on
// success, else what went wrong.
std::string InstallEnableApi();

// Stores `user` as the last user name the login dialog remembers ("UserName"
// under the product's settings key of the current user), so that the dialog
// opens with it and asks for the password. A password the dialog remembered
// for another user ("HostsPos") goes with that user's name. Empty on
// success, else what went wrong.
std::string InstallLastUser(const std::string& user);
