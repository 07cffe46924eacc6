// CActiveXDocTemplate: which document, frame and view a framework control
// makes (MFC named them by runtime class; here by the template's types).
#pragma once
#include <functional>

#include "zorcommon/CAxDocFrame.h"
#include "zorcommon/CAxDocument.h"

class ZOR_PLATFORM_API CActiveXDocTemplate {
 public:
  CActiveXDocTemplate(std::function<CAxDocument*()> document, std::function<CAxDocFrame*()> frame,
                      std::function<CView*()> view)
      : m_document(std::move(document)), m_frame(std::move(frame)), m_view(std::move(view)) {}
  template <class Doc, class Frame, class View>
  static CActiveXDocTemplate* Make() {
    return new CActiveXDocTemplate([] { return new Doc; }, [] { return new Frame; }, [] { return new View; });
  }
  CAxDocument* CreateDocument() const { return m_document(); }
  CAxDocFrame* CreateFrame() const { return m_frame(); }
  CView* CreateView() const { return m_view(); }

 private:
  std::function<CAxDocument*()> m_document;
  std::function<CAxDocFrame*()> m_frame;
  std::function<CView*()> m_view;
};
