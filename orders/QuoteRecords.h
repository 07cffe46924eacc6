// Owning wrappers of the quote server's records: zero-filled for a
// snapshot call, their BSTRs freed with the wrapper. One owner, not copied.
#pragma once
#include <cstring>

#include "idl/zorquotes.h"

class CQuoteRecord : public QUOTERECORD {
 public:
  CQuoteRecord() { std::memset(static_cast<QUOTERECORD*>(this), 0, sizeof(QUOTERECORD)); }
  ~CQuoteRecord() {
    SysFreeString(bstrSymbol);
    SysFreeString(bstrMarket);
    SysFreeString(bstrExtra1);
    SysFreeString(bstrExtra2);
  }
  CQuoteRecord(const CQuoteRecord&) = delete;
  CQuoteRecord& operator=(const CQuoteRecord&) = delete;

  BOOL IsMarginable() const { return (lFlags & QR_FLAG_MARGINABLE) != 0; }
};

class COptionsRecord : public OPTIONSRECORD {
 public:
  COptionsRecord() { std::memset(static_cast<OPTIONSRECORD*>(this), 0, sizeof(OPTIONSRECORD)); }
  ~COptionsRecord() {
    SysFreeString(bstrSymbol);
    SysFreeString(bstrUnderlying);
  }
  COptionsRecord(const COptionsRecord&) = delete;
  COptionsRecord& operator=(const COptionsRecord&) = delete;
};
