// A CFile whose contents are a gzip stream (zlib), on a duplicate of the
// file's descriptor so that the stream and the file each close their own.
// Stream errors raise CFileException (the C run-time error when there is
// one); SetLength, Duplicate and the range locks are not supported. One
// thread at a time.
#pragma once
#include <zlib.h>

#include <string>

#include "mfc/afxfile.h"

class CGzipFile : public CFile {
 public:
  CGzipFile();
  // Opens, or throws the CFileException.
  CGzipFile(const char* path, UINT flags);
  // An open stream is ended (its data kept), errors ignored.
  ~CGzipFile() override;

  // Always binary. Stream mode: "w" create, "a" create without truncation
  // or write without create, else "r"; zlib refuses the "+" (read-write) forms.
  BOOL Open(const char* path, UINT flags, CFileException* error = nullptr) override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  void WriteString(const char* text);
  // Null at the end of the stream.
  char* ReadString(char* buffer, UINT max);
  // One line without its newline; FALSE at the end of the stream.
  BOOL ReadString(std::string& line);
  LONG Seek(LONG offset, UINT from) override;
  DWORD GetPosition() const override;
  // GetLength stays CFile's: the compressed size on disk.
  void SetLength(DWORD length) override;
  CFile* Duplicate() const override;
  void LockRange(DWORD position, DWORD count) override;
  void UnlockRange(DWORD position, DWORD count) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

 protected:
  // Ends the stream (not the file); the zlib result, errno set for Z_ERRNO.
  int CloseStream();
  // Raises the file exception for a zlib result; text null: zlib's own for it.
  [[noreturn]] void Raise(int result, int osError, const char* text) const;
  // Raises the stream's current error.
  [[noreturn]] void RaiseStreamError() const;

  gzFile m_gzFile = nullptr;
};
