// COlePropertyPage: a property page of OLE objects in MFC's shape, a child
// dialog made from a template that serves IPropertyPage. Its
// DoDataExchange moves control properties between the dialog and its
// objects with the DDP_ functions beside DDX_, through each object's
// IDispatch, by property name: loading reads the first object's value,
// saving (Apply) writes it to every object in DDP_PostProcessing, only for
// the controls the user changed since the page read its objects (so an
// untouched field never overwrites what the object holds). A change in one
// of its controls marks that control and the page modified
// (SetControlStatus, SetModifiedFlag), which the frame hears of. IUnknown
// comes from the final COM class.
// Apartment-threaded: everything on the frame's thread.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "com/atlptr.h"
#include "com/atlvariant.h"
#include "ui/afxwin.h"
#include "ui/olepropframe.h"

class ZOR_PLATFORM_API COlePropertyPage : public CDialog, public IPropertyPage {
 public:
  COlePropertyPage(const ZorDialogTemplate& resource, const std::string& caption);
  ~COlePropertyPage() override;

  // IPropertyPage
  HRESULT SetPageSite(IPropertyPageSite* site) override;
  HRESULT Activate(HWND parent, const RECT* rect, BOOL modal) override;
  HRESULT Deactivate() override;
  HRESULT GetPageInfo(PROPPAGEINFO* info) override;
  HRESULT SetObjects(ULONG count, IUnknown** objects) override;
  HRESULT Show(UINT cmdShow) override;
  HRESULT IsPageDirty() override;
  HRESULT Apply() override;

  void SetModifiedFlag(BOOL modified = TRUE);
  BOOL IsModified() const { return m_bDirty; }
  // Whether the control `id` was changed since the page last read or wrote
  // its objects.
  void SetControlStatus(int id, BOOL dirty);
  BOOL GetControlStatus(int id) const;
  // The objects' IDispatch (those that have one), first first.
  const std::vector<CComPtr<IDispatch>>& GetObjectArray() const { return m_objects; }

  // The DDP_ functions' record of the properties a save writes: each
  // reads its member (which the DDX_ after it filled) as a VARIANT.
  struct PendingProperty {
    std::string name;
    std::function<CComVariant()> value;
  };
  std::vector<PendingProperty> m_pending;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Enter and Escape belong to the frame.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  std::string m_caption;
  IPropertyPageSite* m_pSite = nullptr;  // one reference while set
  std::vector<CComPtr<IDispatch>> m_objects;
  // Clean again: every control as the objects hold it.
  void ClearControlStatus();

  BOOL m_bDirty = FALSE;
  bool m_initializing = false;
  std::set<int> m_changed;  // ids of the controls changed
};

// Control-property exchange: loading sets `value` from the first object's
// property `property` (left as it is when no object answers); saving
// records `value` for DDP_PostProcessing when the control `id` was changed. Call before the DDX_ of the same
// control.
ZOR_PLATFORM_API void DDP_Check(CDataExchange* dx, int id, int& value, const char* property);
ZOR_PLATFORM_API void DDP_Text(CDataExchange* dx, int id, std::string& value, const char* property);
// Saving: writes the recorded properties to every object of the page.
// Throws through CDataExchange::Fail when an object refuses one.
ZOR_PLATFORM_API void DDP_PostProcessing(CDataExchange* dx);
