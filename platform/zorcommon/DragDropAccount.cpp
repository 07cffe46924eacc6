/*
 * Carries an account key through OLE drag and drop as zero-terminated text in a registered
 * clipboard format. Both the source and the drop side take the format id from AccountFormat, and
 * the drop side checks the text before handing it out.
 */
#include "zorcommon/DragDropAccount.h"

#include <cstring>

namespace {
constexpr size_t kMaxKey = 255;

CLIPFORMAT AccountFormat() {
  static const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormat("ZorDragAccount"));
  return format;
}
}  // namespace

void CacheDragDropAccount(COleDataSource& source, const std::string& key) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, key.size() + 1);
  if (void* bytes = block ? GlobalLock(block) : nullptr) {
    std::memcpy(bytes, key.c_str(), key.size() + 1);
    GlobalUnlock(block);
  }
  // The data source takes over the block from here, so it is not freed in this function.
  if (block) source.CacheGlobalData(AccountFormat(), block);
}

BOOL GetDragDropAccount(COleDataObject* data, std::string& key) {
  if (!data || !data->IsDataAvailable(AccountFormat())) return FALSE;
  HGLOBAL block = data->GetGlobalData(AccountFormat());
  std::string text;
  if (const char* bytes = block ? static_cast<const char*>(GlobalLock(block)) : nullptr) {
    // Never past the block's end, whether or not it holds a terminator.
    text.assign(bytes, strnlen(bytes, GlobalSize(block)));
    GlobalUnlock(block);
  }
  if (block) GlobalFree(block);
  if (text.empty() || text.size() > kMaxKey) return FALSE;
  for (unsigned char c : text)
    if (c <= ' ' || c >= 0x7F) return FALSE;
  // Written only after the checks pass, so a refused drop leaves the caller's key as it was.
  key = text;
  return TRUE;
}
