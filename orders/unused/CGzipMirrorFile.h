// A CGzipFile that saves safely: replacing an existing file, it writes a
// temporary file of the same folder (the original's permissions and times)
// and puts it in the original's place only when Close succeeds; Abort, a
// failed Close or destruction while open leave the original as it was.
#pragma once
#include <string>

#include "CGzipFile.h"

class CGzipMirrorFile : public CGzipFile {
 public:
  CGzipMirrorFile() = default;
  ~CGzipMirrorFile() override;

  // The full path's folder and a unique name in it starting "MFC"; with
  // create the file is made (empty, private), else the name is only free
  // at the time of the call. Empty when the folder cannot take one.
  static std::string GetTempName(const char* path, bool create);

  BOOL Open(const char* path, UINT flags, CFileException* error = nullptr) override;
  void Close() override;
  void Abort() override;

 protected:
  std::string m_strMirrorName;  // the temporary file in use, empty when writing directly
};
