/*
 * Locates, lists, renames and deletes basket files, and reads and writes the XML list of their
 * order. No state is kept between calls: callers get a folder path here and pass it back in.
 * Lookup and title listing share one directory scan, so both see the same set of files. Removing
 * and renaming return an error text that is empty on success, while the list functions log their
 * failures and return no names or false.
 */
#include "BasketFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "NamedListRules.h"
#include "win/findfile.h"
#include "zddll.h"
#include "zorcommon/CExtensibleMarkupLanguageDocument.h"
#include "zorcommon/CXML.h"

namespace {
std::string BelowWorkingFolder(const char* name) {
  char dir[513] = {};
  // The buffer is zeroed and one byte longer than the limit passed, so a path of full length still
  // ends in a zero.
  zd_getWorkingDirectory(dir, 512);
  std::string path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  return path + name;
}

std::string SystemMessage(int error) { return std::generic_category().message(error); }

// The names of the folder's "*.xml" files (any case of the extension).
std::vector<std::string> XmlFileNames(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "/*.xml").c_str(), &found);
  // No match and a folder that cannot be searched look the same to callers: an empty list.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  return names;
}
}  // namespace

std::string BasketFolder() { return BelowWorkingFolder("Baskets"); }
std::string ChartFolder() { return BelowWorkingFolder("Chart"); }

bool EnsureFolder(const std::string& folder) {
  // The folder is created without looking first, so EEXIST is the normal case on later runs and is
  // not logged. Mode 0700 keeps it to the owner.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    zd_sev_msg(ZD_WARNING, "Cannot create %s: %s", folder.c_str(), SystemMessage(errno).c_str());
  struct stat st {};
  // A plain file of that name also makes mkdir report EEXIST; this test turns that case into
  // false. A link to a folder passes, since stat follows links.
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FindBasketFile(const std::string& folder, const std::string& name) {
  // The name is checked before it becomes part of a path.
  if (!IsBasketFileName(name)) return {};
  const std::string wanted = name + ".xml";
  std::string similar;
  for (const std::string& file : XmlFileNames(folder)) {
    // An exact match wins even after a similar one was seen: for "Tech", a listing of "TECH.xml"
    // then "Tech.xml" returns the second.
    if (file == wanted) return folder + "/" + file;
    if (similar.empty() && EqualsNoCase(file, wanted)) similar = file;
  }
  return similar.empty() ? std::string() : folder + "/" + similar;
}

std::vector<std::string> BasketFileTitles(const std::string& folder) {
  std::vector<std::string> titles;
  for (std::string& file : XmlFileNames(folder)) {
    file.resize(file.size() - 4);
    titles.push_back(std::move(file));
  }
  return titles;
}

std::string RemoveBasketFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? std::string() : SystemMessage(errno);
}

std::string RenameBasketFile(const std::string& path, const std::string& folder, const std::string& newName) {
  if (!IsBasketFileName(newName)) return SystemMessage(EINVAL);
  const std::string target = folder + "/" + newName + ".xml";
  // Without this, RENAME_NOREPLACE would refuse the file's own name as already existing.
  if (target == path) return {};
  if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return {};
  // EINVAL and ENOSYS mean the flag or the call is not supported, and lead to the fallback. Other
  // errors are final.
  if (errno != EINVAL && errno != ENOSYS) return SystemMessage(errno);
  // A file system that cannot refuse to replace: ask first.
  struct stat st {};
  // lstat does not follow links, so even a link that points nowhere counts as a name in use.
  if (::lstat(target.c_str(), &st) == 0) return SystemMessage(EEXIST);
  return ::rename(path.c_str(), target.c_str()) == 0 ? std::string() : SystemMessage(errno);
}

std::vector<std::string> ReadBasketListFile(const std::string& folder) {
  std::vector<std::string> names;
  std::ifstream in(folder + "/" + kBasketListFile, std::ios::binary);
  if (!in) return names;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CXML xml;
  if (!xml.SetDoc(text)) {
    zd_sev_msg(ZD_WARNING, "The basket list %s/%s is not well-formed, not read", folder.c_str(), kBasketListFile);
    return names;
  }
  if (!xml.FindElem("BSKTS") || !xml.IntoElem()) return names;
  while (xml.FindElem("BSKT")) names.push_back(xml.GetData());
  return names;
}

bool WriteBasketListFile(const std::string& folder, const std::vector<std::string>& names) {
  CExtensibleMarkupLanguageDocument doc;
  CExtensibleMarkupLanguageElement list = CExtensibleMarkupLanguageElement::NewElement(
      doc.GetRootElement(), CExtensibleMarkupLanguageElement::kElementNode, "BSKTS");
  for (const std::string& name : names)
    CExtensibleMarkupLanguageElement::NewElement(list, CExtensibleMarkupLanguageElement::kElementNode, "BSKT")
        .SetText(name);
  const std::string path = folder + "/" + kBasketListFile;
  // The temporary file sits in the same folder, so the rename stays within one file system and
  // swaps the list in a single step.
  const std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.Render();
    // Closing before the test flushes the buffer, so a disk that fills up at the last moment is
    // noticed before the old list is replaced.
    out.close();
    if (!out) {
      zd_sev_msg(ZD_WARNING, "Cannot write %s", temp.c_str());
      ::unlink(temp.c_str());
      return false;
    }
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    zd_sev_msg(ZD_WARNING, "Cannot replace %s: %s", path.c_str(), SystemMessage(errno).c_str());
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}
