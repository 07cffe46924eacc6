/*
 * Reads and writes a gzip stream through the CFile interface. Open opens the file through CFile
 * and gives zlib a duplicate descriptor, so closing takes two steps, stream first. Reads, writes
 * and seeks raise when no stream is open, and zlib failures become file exceptions. Positions
 * count uncompressed bytes.
 */
#include "CGzipFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "zddll.h"

CGzipFile::CGzipFile() = default;

CGzipFile::CGzipFile(const char* path, UINT flags) {
  CFileException error;
  if (!Open(path, flags, &error)) throw error;
}

CGzipFile::~CGzipFile() {
  if (m_gzFile || m_hFile != hFileNull) CGzipFile::Abort();
}

BOOL CGzipFile::Open(const char* path, UINT flags, CFileException* error) {
  flags = (flags & ~typeText) | typeBinary;
  if (!CFile::Open(path, flags, error)) return FALSE;
  std::string mode = (flags & modeCreate) ? ((flags & modeNoTruncate) ? "a" : "w") : (flags & modeWrite) ? "a" : "r";
  const UINT access = flags & 3;
  // zlib refuses a mode with "+": modeReadWrite alone gives "r+b", gzdopen returns null and the
  // open fails with EINVAL.
  if (mode == "r" ? access == modeReadWrite : access == modeRead) mode += "+";
  mode += "b";
  errno = 0;
  // gzclose closes the descriptor it was given, so the duplicate leaves m_hFile for CFile to
  // close.
  const int fd = ::fcntl(m_hFile, F_DUPFD_CLOEXEC, 0);
  m_gzFile = fd < 0 ? nullptr : gzdopen(fd, mode.c_str());
  if (!m_gzFile) {
    const int osError = errno ? errno : EINVAL;  // zlib sets none for a mode it refuses
    if (fd >= 0) ::close(fd);
    CFile::Abort();
    if (error) *error = CFileException(CFileException::ErrnoToException(osError), osError, path);
    return FALSE;
  }
  return TRUE;
}

void CGzipFile::Raise(int result, int osError, const char* text) const {
  if (!text) text = result == Z_ERRNO ? std::strerror(osError) : zError(result);
  zd_sev_msg(ZD_DEBUG, "CGzipFile : %s\n", text);
  if (result == Z_ERRNO) CFileException::ThrowErrno(osError, m_strFileName.c_str());
  // Corrupt or truncated data counts as an invalid file.
  AfxThrowFileException(result == Z_DATA_ERROR || result == Z_BUF_ERROR ? CFileException::invalidFile
                                                                           : CFileException::genericException,
                        -1, m_strFileName.c_str());
}

// errno is copied before other calls can change it. zlib may record no error, as when gzseek
// refuses SEEK_END; Z_OK then becomes Z_STREAM_ERROR.
void CGzipFile::RaiseStreamError() const {
  const int osError = errno;
  int result = Z_STREAM_ERROR;
  const char* text = m_gzFile ? gzerror(m_gzFile, &result) : "stream not open";
  if (result == Z_OK) result = Z_STREAM_ERROR;
  Raise(result, osError, text);
}

UINT CGzipFile::Read(void* buffer, UINT count) {
  const int n = m_gzFile ? gzread(m_gzFile, buffer, count) : -1;
  if (n < 0) RaiseStreamError();
  return static_cast<UINT>(n);
}

void CGzipFile::Write(const void* buffer, UINT count) {
  if (count == 0 && m_gzFile) return;
  if (!m_gzFile || gzwrite(m_gzFile, buffer, count) != static_cast<int>(count)) RaiseStreamError();
}

void CGzipFile::WriteString(const char* text) {
  if (!m_gzFile || gzputs(m_gzFile, text ? text : "") < 0) RaiseStreamError();
}

// gzgets returns null both at the end and on failure, so gzerror tells them apart. The newline
// stays in the buffer.
char* CGzipFile::ReadString(char* buffer, UINT max) {
  if (!m_gzFile) RaiseStreamError();
  char* line = gzgets(m_gzFile, buffer, static_cast<int>(max));
  int result = Z_OK;
  if (!line) gzerror(m_gzFile, &result);
  // A stream cut short reads as far as it goes (zlib lets a reader follow a
  // file still being written); Close reports it.
  if (result != Z_OK && result != Z_BUF_ERROR) RaiseStreamError();
  return line;
}

BOOL CGzipFile::ReadString(std::string& line) {
  line.clear();
  constexpr int kPiece = 128;
  char piece[kPiece + 1];
  bool any = false;
  while (ReadString(piece, sizeof piece)) {
    any = true;
    const size_t n = std::strlen(piece);
    line.append(piece, n);
    // A short piece or a newline ends the line: 300 characters and a newline arrive as 128, 128
    // and 45. An empty line still returns TRUE.
    if (n < kPiece || piece[n - 1] == '\n') break;
  }
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return any ? TRUE : FALSE;
}

LONG CGzipFile::Seek(LONG offset, UINT from) {
  const z_off_t at = m_gzFile ? gzseek(m_gzFile, offset, from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET)
                              : -1;
  if (at < 0) RaiseStreamError();
  return static_cast<LONG>(at);
}

DWORD CGzipFile::GetPosition() const {
  const z_off_t at = m_gzFile ? gztell(m_gzFile) : -1;
  if (at < 0) RaiseStreamError();
  return static_cast<DWORD>(at);
}

void CGzipFile::SetLength(DWORD) { AfxThrowNotSupportedException(); }
CFile* CGzipFile::Duplicate() const { AfxThrowNotSupportedException(); }
void CGzipFile::LockRange(DWORD, DWORD) { AfxThrowNotSupportedException(); }
void CGzipFile::UnlockRange(DWORD, DWORD) { AfxThrowNotSupportedException(); }

// Raises on a stream opened for reading, which gzflush refuses.
void CGzipFile::Flush() {
  if (!m_gzFile || gzflush(m_gzFile, Z_SYNC_FLUSH) != Z_OK) RaiseStreamError();
}

int CGzipFile::CloseStream() {
  if (!m_gzFile) return Z_OK;
  errno = 0;
  const int result = gzclose(m_gzFile);
  // gzclose frees the stream even when it reports an error, so the pointer is cleared either way.
  m_gzFile = nullptr;
  return result;
}

// The file is closed before a stream error is raised, so the descriptor is not leaked; errno is
// saved first because CFile::Close may change it.
void CGzipFile::Close() {
  const int result = CloseStream();
  const int osError = errno;
  CFile::Close();
  if (result != Z_OK) Raise(result, osError, nullptr);
}

// Closes both handles but drops the stream's result, unlike Close.
void CGzipFile::Abort() {
  CloseStream();
  CFile::Abort();
}
