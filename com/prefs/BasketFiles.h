// The preferences' folders below the working folder, and the files of the
// basket folder: each basket's "<name>.xml" (the basket window writes it)
// and the list file "ZORBSKT.MXL", which keeps the baskets' order. Basket
// names given here are ones IsBasketFileName accepts; a name that is not
// finds no file. Any thread; the preferences object calls them under its
// lock.
#pragma once
#include <string>
#include <vector>

constexpr const char* kBasketListFile = "ZORBSKT.MXL";

// "<working folder>/Baskets" and "<working folder>/Chart", without a
// trailing "/".
std::string BasketFolder();
std::string ChartFolder();
// Creates the folder when missing; false when it is no folder afterwards.
bool EnsureFolder(const std::string& folder);

// The basket's file: the folder's file named "<name>.xml", the name as
// stored preferred, else any whose name differs from it only in ASCII
// case; empty when there is none.
std::string FindBasketFile(const std::string& folder, const std::string& name);
// The titles (names without the ".xml") of the folder's "*.xml" files, in
// the listing's order (byte order of the names).
std::vector<std::string> BasketFileTitles(const std::string& folder);

// Empty on success, else the system's message for the failure.
std::string RemoveBasketFile(const std::string& path);
// Renames the file to "<folder>/<newName>.xml", never over another file.
std::string RenameBasketFile(const std::string& path, const std::string& folder, const std::string& newName);

// The names the list file holds, in file order, as they stand; none when it
// is missing or unreadable.
std::vector<std::string> ReadBasketListFile(const std::string& folder);
// Writes the list file whole: a new file takes the old one's place, so a
// failed write leaves the old list. False when it could not be written.
bool WriteBasketListFile(const std::string& folder, const std::vector<std::string>& names);
