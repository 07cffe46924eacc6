/*
 * Drags a symbol out as text and reads one back on a drop. The source offers it twice, in a
 * registered format and as plain CF_TEXT, so other programs can take it too. The reader tries the
 * formats its flags allow, the registered one first, and accepts only text that looks like a
 * symbol.
 */
#include "zorcommon/DragDropSymbol.h"

#include <cstring>
#include <string>

namespace {

CLIPFORMAT SymbolFormat() {
  static const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormat("ZorDragSymbol"));
  return format;
}

// Returns a movable block holding the text and its terminator, or null if allocation fails. The
// caller must hand it on or free it.
HGLOBAL TextBlock(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (void* bytes = block ? GlobalLock(block) : nullptr) {
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
  }
  return block;
}

// The block's text up to its first zero byte, never past its end.
std::string BlockText(HGLOBAL block) {
  std::string text;
  if (const char* bytes = block ? static_cast<const char*>(GlobalLock(block)) : nullptr) {
    text.assign(bytes, strnlen(bytes, GlobalSize(block)));
    GlobalUnlock(block);
  }
  return text;
}

// Symbols are printable without blanks: "IBM", "BRK.B", "EUR/USD", "+ES", "$INDU".
bool LooksLikeSymbol(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (c <= ' ' || c >= 0x7F || std::strchr("\"'|;,<>&", c)) return false;
  return true;
}

std::string Read(COleDataObject* data, CLIPFORMAT format) {
  if (!data->IsDataAvailable(format)) return {};
  HGLOBAL block = data->GetGlobalData(format);
  std::string text = BlockText(block);
  // BlockText has copied the text, so the fetched block can go.
  if (block) GlobalFree(block);
  return text;
}

}  // namespace

DROPEFFECT DoDragDrop(const char* symbol, IUnknown*) {
  if (!symbol || !*symbol) return DROPEFFECT_NONE;
  COleDataSource source;
  source.CacheGlobalData(SymbolFormat(), TextBlock(symbol));
  source.CacheGlobalData(static_cast<CLIPFORMAT>(CF_TEXT), TextBlock(symbol));
  return source.DoDragDrop(DROPEFFECT_COPY);
}

BOOL GetDragDropSymbol(COleDataObject* data, UINT flags, char* buffer, int bufferSize) {
  if (!data || !buffer || bufferSize <= 0) return FALSE;
  std::string symbol;
  if (flags & ZOR_DRAG_SYMBOL_FORMAT) symbol = Read(data, SymbolFormat());
  // Plain text is a fallback, read only when the registered format gave nothing.
  if (symbol.empty() && (flags & ZOR_DRAG_TEXT_FORMAT)) symbol = Read(data, static_cast<CLIPFORMAT>(CF_TEXT));
  // The terminator needs a byte too: a buffer of 8 takes at most 7 characters. A longer symbol is
  // refused rather than cut short, and the buffer stays untouched.
  if (!LooksLikeSymbol(symbol) || symbol.size() >= static_cast<size_t>(bufferSize)) return FALSE;
  std::memcpy(buffer, symbol.c_str(), symbol.size() + 1);
  return TRUE;
}
