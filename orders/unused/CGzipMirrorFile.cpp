/*
 * Replaces an existing gzip file by way of a temporary in the same folder, or hands the work to
 * CGzipFile when there is nothing to replace. Open picks the route and records it in
 * m_strMirrorName. Close and Abort read that name, so it must be set exactly while a temporary is
 * waiting to be renamed or removed.
 */
#include "CGzipMirrorFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace {

std::string FolderOf(const char* path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? std::string() : full.parent_path().string();
}

// Makes a finished rename survive a crash.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// The temporary has to be dealt with here, because the base destructor ends the stream but knows
// nothing of m_strMirrorName.
CGzipMirrorFile::~CGzipMirrorFile() {
  if (m_gzFile || m_hFile != hFileNull) CGzipMirrorFile::Abort();
}

std::string CGzipMirrorFile::GetTempName(const char* path, bool create) {
  if (!path || !*path) return {};
  const std::string folder = FolderOf(path);
  if (folder.empty()) return {};
  std::string name = folder + "/MFCXXXXXX.TMP";
  // mkstemps fills in the six X's in place; 4 is the length of the ".TMP" suffix it must leave
  // alone.
  const int fd = ::mkstemps(name.data(), 4);
  if (fd < 0) return {};
  ::close(fd);
  if (!create) ::unlink(name.c_str());
  return name;
}

BOOL CGzipMirrorFile::Open(const char* path, UINT flags, CFileException* error) {
  m_strMirrorName.clear();
  // The temporary route needs free space for at least the original's size: 1000 free blocks of
  // 4096 bytes admit an original of up to 4096000 bytes. Otherwise the file is written directly.
  struct stat existing {};
  struct statvfs disk {};
  // Only a truncating create replaces the file; without truncation the
  // stream appends to the original and must write it directly.
  if (path && (flags & modeCreate) && !(flags & modeNoTruncate) && ::stat(path, &existing) == 0 &&
      S_ISREG(existing.st_mode) && ::statvfs(FolderOf(path).c_str(), &disk) == 0 &&
      static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize >=
          static_cast<unsigned long long>(existing.st_size)) {
    const std::string temp = GetTempName(path, true);
    if (!temp.empty()) {
      if (CGzipFile::Open(temp.c_str(), flags, error)) {
        ::fchmod(m_hFile, existing.st_mode & 07777);
        const timespec times[2] = {existing.st_atim, existing.st_mtim};
        ::futimens(m_hFile, times);
        m_strMirrorName = temp;
        // From here the object goes by the target's name, which Close also uses as the rename
        // destination.
        m_strFileName = path;
        return TRUE;
      }
      ::unlink(temp.c_str());
    }
  }
  return CGzipFile::Open(path, flags, error);
}

void CGzipMirrorFile::Close() {
  if (m_strMirrorName.empty()) return CGzipFile::Close();
  // The member is emptied first, so a later Abort or the destructor has no temporary left to
  // remove.
  const std::string temp = std::exchange(m_strMirrorName, {});
  try {
    int result = CloseStream();
    // Taken at once, since the calls that follow may change errno.
    int osError = errno;
    if (result == Z_OK && ::fsync(m_hFile) != 0) {  // on disk before it takes the original's place
      result = Z_ERRNO;
      osError = errno;
    }
    CFile::Close();
    if (result != Z_OK) Raise(result, osError, nullptr);
  } catch (...) {
    ::unlink(temp.c_str());  // a stream that did not end well never replaces the original
    throw;
  }
  if (::rename(temp.c_str(), m_strFileName.c_str()) != 0) {
    const int osError = errno;
    ::unlink(temp.c_str());
    CFileException::ThrowErrno(osError, m_strFileName.c_str());
  }
  SyncFolder(FolderOf(m_strFileName.c_str()));
}

void CGzipMirrorFile::Abort() {
  CGzipFile::Abort();
  if (!m_strMirrorName.empty()) ::unlink(std::exchange(m_strMirrorName, {}).c_str());
}
