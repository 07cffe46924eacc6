// Files the MFC way: CFile on a POSIX descriptor (m_hFile), the file and
// not-supported exceptions it raises. Exceptions are thrown by value and
// caught by reference. A CFile belongs to one thread at a time.
#pragma once
#include <exception>
#include <string>

#include "win/wintypes.h"

class ZOR_PLATFORM_API CException : public std::exception {
 public:
  const char* what() const noexcept override { return "CException"; }
};

class ZOR_PLATFORM_API CNotSupportedException : public CException {
 public:
  const char* what() const noexcept override { return "CNotSupportedException"; }
};

class ZOR_PLATFORM_API CFileException : public CException {
 public:
  enum {
    none, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied, invalidFile,
    removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation, lockViolation, diskFull, endOfFile
  };
  explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr)
      : m_cause(cause), m_lOsError(osError), m_strFileName(fileName ? fileName : "") {}
  const char* what() const noexcept override { return "CFileException"; }

  // The cause for a C run-time error number (errno).
  static int ErrnoToException(int error);
  [[noreturn]] static void ThrowErrno(int error, const char* fileName = nullptr);

  int m_cause;
  LONG m_lOsError;  // errno, -1 when there is no system error
  std::string m_strFileName;
};

[[noreturn]] ZOR_PLATFORM_API void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
[[noreturn]] ZOR_PLATFORM_API void AfxThrowNotSupportedException();

class ZOR_PLATFORM_API CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002,
    shareCompat = 0x0000, shareExclusive = 0x0010, shareDenyWrite = 0x0020, shareDenyRead = 0x0030,
    shareDenyNone = 0x0040, modeNoInherit = 0x0080,
    modeCreate = 0x1000, modeNoTruncate = 0x2000, typeText = 0x4000, typeBinary = 0x8000
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  static constexpr int hFileNull = -1;

  CFile();
  // Opens, or throws the CFileException.
  CFile(const char* path, UINT flags);
  // An open file is closed, its errors ignored.
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // FALSE, with the error in *error when given, when the file cannot be opened.
  virtual BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);
  // These raise the CFileException on failure.
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  virtual LONG Seek(LONG offset, UINT from);
  virtual DWORD GetPosition() const;
  virtual DWORD GetLength() const;
  virtual void SetLength(DWORD length);
  virtual void Flush();
  virtual void Close();
  // Closes, ignoring errors.
  virtual void Abort();
  virtual CFile* Duplicate() const;
  virtual void LockRange(DWORD position, DWORD count);
  virtual void UnlockRange(DWORD position, DWORD count);
  const std::string& GetFilePath() const { return m_strFileName; }

  int m_hFile;  // the descriptor, hFileNull when closed

 protected:
  [[noreturn]] void ThrowErrno() const;
  std::string m_strFileName;
};
