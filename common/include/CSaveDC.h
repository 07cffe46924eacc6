// CSaveDC: saves a device context's state for a scope and restores it when
// the scope ends. On the thread that owns the context.
#pragma once
#include "ui/dc.h"

class CSaveDC {
 public:
  explicit CSaveDC(CDC& dc) : m_dc(dc), m_saved(dc.SaveDC()) {}
  explicit CSaveDC(CDC* dc) : CSaveDC(*dc) {}
  ~CSaveDC() { m_dc.RestoreDC(m_saved); }
  CSaveDC(const CSaveDC&) = delete;
  CSaveDC& operator=(const CSaveDC&) = delete;

 private:
  CDC& m_dc;
  int m_saved;
};
