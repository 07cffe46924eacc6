/*
 * Translates errno values into CFileException causes and raises the exceptions. ThrowErrno derives
 * the cause through ErrnoToException and keeps the raw number beside it, while
 * AfxThrowFileException takes a cause its caller has already chosen.
 */
#include <cerrno>

#include "mfc/afxfile.h"

int CFileException::ErrnoToException(int error) {
  switch (error) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return badPath;
    case EMFILE: case ENFILE: return tooManyOpenFiles;
    case EACCES: case EPERM: case EROFS: case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY: return sharingViolation;
    case EAGAIN: return lockViolation;
    case ENOSPC: case EDQUOT: case EFBIG: return diskFull;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    // Numbers without a case of their own, such as EINVAL, land here.
    default: return genericException;
  }
}

void CFileException::ThrowErrno(int error, const char* fileName) {
  throw CFileException(ErrnoToException(error), error, fileName);
}

void AfxThrowFileException(int cause, LONG osError, const char* fileName) {
  throw CFileException(cause, osError, fileName);
}

void AfxThrowNotSupportedException() { throw CNotSupportedException(); }
