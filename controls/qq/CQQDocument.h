// CQQDocument: the quick-quote control's document; the symbol lives in it.
#pragma once
#include "zorcommon/CAxDocument.h"

class CQQDocument : public CAxDocument {
 public:
  const char* GetViewClass() const override { return "CQQView"; }
};
