// CFile on POSIX descriptors. Share modes have no counterpart here and are
// ignored; descriptors are never inherited by child processes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "mfc/afxfile.h"

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(const char* path, UINT flags) : m_hFile(hFileNull) {
  CFileException error;
  if (!Open(path, flags, &error)) throw error;
}

CFile::~CFile() {
  // Abort closes without reporting errors; Close can throw, and an exception leaving a destructor
  // ends the program.
  if (m_hFile != hFileNull) CFile::Abort();
}

BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
  // An object that is already open is refused, since storing a new descriptor would lose the old
  // one.
  if (m_hFile != hFileNull || !path || !*path) {
    if (error) *error = CFileException(CFileException::genericException, EINVAL, path);
    return FALSE;
  }
  int oflags = O_CLOEXEC;
  // The low two bits select the access; a value without a case opens read-only.
  switch (flags & 3) {
    case modeWrite: oflags |= O_WRONLY; break;
    case modeReadWrite: oflags |= O_RDWR; break;
    default: oflags |= O_RDONLY; break;
  }
  // Truncation happens only together with modeCreate; modeNoTruncate on its own changes nothing.
  if (flags & modeCreate) oflags |= O_CREAT | ((flags & modeNoTruncate) ? 0 : O_TRUNC);
  const int fd = ::open(path, oflags, 0666);
  if (fd < 0) {
    if (error) *error = CFileException(CFileException::ErrnoToException(errno), errno, path);
    return FALSE;
  }
  m_hFile = fd;
  m_strFileName = path;
  return TRUE;
}

void CFile::ThrowErrno() const { CFileException::ThrowErrno(errno, m_strFileName.c_str()); }

// Repeats short reads, so a result below count means the end of the file was reached.
UINT CFile::Read(void* buffer, UINT count) {
  UINT done = 0;
  while (done < count) {
    const ssize_t n = ::read(m_hFile, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno();
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

// Returns only once all bytes are written; when it throws, part of the data may already be in the
// file.
void CFile::Write(const void* buffer, UINT count) {
  UINT done = 0;
  while (done < count) {
    const ssize_t n = ::write(m_hFile, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno();
    done += static_cast<UINT>(n);
  }
}

LONG CFile::Seek(LONG offset, UINT from) {
  const off_t at = ::lseek(m_hFile, offset, from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET);
  if (at < 0) ThrowErrno();
  return static_cast<LONG>(at);
}

DWORD CFile::GetPosition() const {
  const off_t at = ::lseek(m_hFile, 0, SEEK_CUR);
  if (at < 0) ThrowErrno();
  return static_cast<DWORD>(at);
}

DWORD CFile::GetLength() const {
  struct stat st {};
  if (::fstat(m_hFile, &st) != 0) ThrowErrno();
  return static_cast<DWORD>(st.st_size);
}

void CFile::SetLength(DWORD length) {
  if (::ftruncate(m_hFile, static_cast<off_t>(length)) != 0) ThrowErrno();
}

void CFile::Flush() {
  if (m_hFile != hFileNull && ::fsync(m_hFile) != 0) ThrowErrno();
}

void CFile::Close() {
  const int fd = m_hFile;
  // Cleared before closing, so that after a throw the destructor does not close the same number
  // again, which another open may have been given by then.
  m_hFile = hFileNull;
  if (fd != hFileNull && ::close(fd) != 0 && errno != EINTR) ThrowErrno();
}

void CFile::Abort() {
  if (m_hFile != hFileNull) ::close(m_hFile);
  m_hFile = hFileNull;
}

// Both objects share one file position, as duplicated descriptors do: a Seek or Read on one moves
// the other.
CFile* CFile::Duplicate() const {
  auto copy = std::make_unique<CFile>();
  copy->m_hFile = ::fcntl(m_hFile, F_DUPFD_CLOEXEC, 0);
  if (copy->m_hFile < 0) ThrowErrno();
  copy->m_strFileName = m_strFileName;
  return copy.release();
}

namespace {

// Does not wait: a range held by another process fails at once. Position 100 with count 50 covers
// bytes 100 to 149; count 0 reaches to the end of the file, however far it grows.
void LockOrUnlock(int fd, short type, DWORD position, DWORD count) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = position;
  lock.l_len = count;
  if (::fcntl(fd, F_SETLK, &lock) != 0)
    AfxThrowFileException(type == F_UNLCK ? CFileException::lockViolation : CFileException::sharingViolation, errno);
}

}  // namespace

void CFile::LockRange(DWORD position, DWORD count) { LockOrUnlock(m_hFile, F_WRLCK, position, count); }
void CFile::UnlockRange(DWORD position, DWORD count) { LockOrUnlock(m_hFile, F_UNLCK, position, count); }
