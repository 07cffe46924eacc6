// CXML: a cursor over an XML text of its own. It has a main position among
// the elements of one level below a parent element, and a child position
// among the elements below the main position. Used by one thread at a time.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "win/wintypes.h"

class ZOR_PLATFORM_API CXML {
 public:
  CXML();
  ~CXML();
  CXML(const CXML&) = delete;
  CXML& operator=(const CXML&) = delete;

  // Parses the text; the cursor stands before its first top-level element.
  // False (and an empty document) when the text is not well-formed.
  bool SetDoc(std::string_view text);
  // Moves the main position to the next element of that name (any name for
  // null) after it at its level; false, and no move, when there is none.
  bool FindElem(const char* name = nullptr);
  // Moves the child position likewise among the main position's children.
  bool FindChildElem(const char* name = nullptr);
  // Into the main position: it becomes the parent, the child position the
  // main position. False without a main position.
  bool IntoElem();
  // Back out: the parent becomes the main position. False at the top.
  bool OutOfElem();
  // The text of the main position and of the child position; empty without one.
  std::string GetData() const;
  std::string GetChildData() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
