/*
 * Runs a property page as a child dialog that shows and edits properties of automation objects.
 * SetObjects supplies the objects, and the dialog's data exchange reads values from the first one.
 * User edits reach OnCommand, which marks the control and the page as changed. Apply then runs the
 * exchange the other way: the DDP functions queue the changed properties, and DDP_PostProcessing
 * writes them to every object held.
 */
#include "com/bstr.h"
#include "mfc/afxpropage.h"
#include "ui/controls.h"

COlePropertyPage::COlePropertyPage(const ZorDialogTemplate& resource, const std::string& caption)
    : CDialog(resource), m_caption(caption) {
  // A child of the frame without a caption, whose controls the frame's
  // dialog manager reaches.
  m_resource.caption.clear();
  m_resource.style = WS_CHILD;
  m_resource.exStyle |= WS_EX_CONTROLPARENT;
  m_resource.x = m_resource.y = 0;
}

COlePropertyPage::~COlePropertyPage() {
  if (m_hWnd) DestroyWindow();
  if (m_pSite) m_pSite->Release();
}

HRESULT COlePropertyPage::SetPageSite(IPropertyPageSite* site) {
  // The new reference is taken before the old one is dropped, so setting the same site again
  // cannot free it in between. A null site just clears the old one.
  if (site) site->AddRef();
  if (m_pSite) m_pSite->Release();
  m_pSite = site;
  return S_OK;
}

HRESULT COlePropertyPage::Activate(HWND parent, const RECT* rect, BOOL) {
  if (m_hWnd) return E_UNEXPECTED;
  if (!parent || !rect) return E_INVALIDARG;
  if (!Create(CWnd::FromHandle(parent))) return E_FAIL;
  // SetWindowPos takes a width and height, so the edges of the rectangle are subtracted.
  SetWindowPos(nullptr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return S_OK;
}

// Edits not yet applied are dropped. The objects and the site stay, so the page can be activated
// again.
HRESULT COlePropertyPage::Deactivate() {
  if (m_hWnd) DestroyWindow();
  m_bDirty = FALSE;
  ClearControlStatus();
  return S_OK;
}

HRESULT COlePropertyPage::GetPageInfo(PROPPAGEINFO* info) {
  if (!info) return E_POINTER;
  info->title = m_caption;
  info->size = SIZE{m_resource.width, m_resource.height};
  return S_OK;
}

HRESULT COlePropertyPage::SetObjects(ULONG count, IUnknown** objects) {
  if (count && !objects) return E_POINTER;
  // The new list replaces the old one, and a count of 0 empties it. Objects that are null or have
  // no IDispatch are left out without an error.
  m_objects.clear();
  for (ULONG i = 0; i < count; ++i) {
    CComPtr<IDispatch> d;
    if (objects[i] && SUCCEEDED(objects[i]->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d.p))) && d)
      m_objects.push_back(d);
  }
  // A page shown over other objects reads them again.
  if (m_hWnd && count) {
    // Filling the controls sends the same notifications as typing does; the flag keeps OnCommand
    // from taking them for user edits.
    m_initializing = true;
    UpdateData(FALSE);
    m_initializing = false;
    SetModifiedFlag(FALSE);
    ClearControlStatus();
  }
  return S_OK;
}

HRESULT COlePropertyPage::Show(UINT cmdShow) {
  if (!m_hWnd) return E_UNEXPECTED;
  ShowWindow(static_cast<int>(cmdShow));
  return S_OK;
}

HRESULT COlePropertyPage::IsPageDirty() { return m_bDirty ? S_OK : S_FALSE; }

HRESULT COlePropertyPage::Apply() {
  if (!m_hWnd || !m_bDirty) return S_OK;
  // On failure the dirty flag and the control marks stay, so a later Apply tries the same
  // properties again.
  if (!UpdateData(TRUE)) return E_FAIL;
  SetModifiedFlag(FALSE);
  ClearControlStatus();
  return S_OK;
}

void COlePropertyPage::SetControlStatus(int id, BOOL dirty) {
  if (dirty)
    m_changed.insert(id);
  else
    m_changed.erase(id);
}

BOOL COlePropertyPage::GetControlStatus(int id) const { return m_changed.count(id) ? TRUE : FALSE; }

void COlePropertyPage::ClearControlStatus() { m_changed.clear(); }

void COlePropertyPage::SetModifiedFlag(BOOL modified) {
  m_bDirty = modified;
  // The site hears only of a change to dirty; clearing the flag is silent.
  if (modified && m_pSite) m_pSite->OnStatusChange(PROPPAGESTATUS_DIRTY);
}

BOOL COlePropertyPage::OnInitDialog() {
  // The base call fills the controls for the first time, which must not make the page dirty.
  m_initializing = true;
  const BOOL result = CDialog::OnInitDialog();
  m_initializing = false;
  return result;
}

BOOL COlePropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT code = static_cast<UINT>((wParam >> 16) & 0xFFFF);
  // lParam is the control's window and is 0 for menus and accelerators, whose codes 0 and 1 equal
  // BN_CLICKED and CBN_SELCHANGE.
  if (lParam && !m_initializing && (code == BN_CLICKED || code == EN_CHANGE || code == CBN_SELCHANGE)) {
    SetControlStatus(static_cast<int>(wParam & 0xFFFF), TRUE);
    SetModifiedFlag(TRUE);
  }
  return CDialog::OnCommand(wParam, lParam);
}

namespace {
// Null when the exchange belongs to another kind of dialog; the DDP functions then do nothing.
COlePropertyPage* PageOf(CDataExchange* dx) { return dx ? dynamic_cast<COlePropertyPage*>(dx->m_pDlgWnd) : nullptr; }

// Looked up by name for the object at hand, since two objects may give the same property different
// ids.
DISPID PropertyId(IDispatch* object, const char* property) {
  std::wstring name = ZorWideFromUtf8(property);
  LPOLESTR names[] = {name.data()};
  DISPID id = DISPID_UNKNOWN;
  return SUCCEEDED(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) ? id : DISPID_UNKNOWN;
}

// The first object's property as `vt`; false when no object answers.
bool ReadProperty(COlePropertyPage* page, const char* property, VARTYPE vt, VARIANT* out) {
  // Initialised before any early return, so callers can clear it whatever the result.
  VariantInit(out);
  if (page->GetObjectArray().empty()) return false;
  IDispatch* object = page->GetObjectArray().front();
  const DISPID id = PropertyId(object, property);
  if (id == DISPID_UNKNOWN) return false;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT raw;
  VariantInit(&raw);
  if (FAILED(object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &raw, nullptr, nullptr))) return false;
  const HRESULT hr = VariantChangeType(out, &raw, 0, vt);
  VariantClear(&raw);
  return SUCCEEDED(hr);
}

// Keeps one entry per property name, the latest winning. The value is a function, run only in
// DDP_PostProcessing, so it sees what the variable holds by then, even if the control is read
// after the DDP call.
void Record(COlePropertyPage* page, const char* property, std::function<CComVariant()> value) {
  for (COlePropertyPage::PendingProperty& p : page->m_pending)
    if (p.name == property) {
      p.value = std::move(value);
      return;
    }
  page->m_pending.push_back({property, std::move(value)});
}
}  // namespace

void DDP_Check(CDataExchange* dx, int id, int& value, const char* property) {
  COlePropertyPage* page = PageOf(dx);
  if (!page || !property) return;
  if (!dx->m_bSaveAndValidate) {
    VARIANT v;
    // When the property cannot be read, the variable keeps its value.
    if (ReadProperty(page, property, VT_BOOL, &v)) value = v.boolVal != VARIANT_FALSE ? 1 : 0;
    VariantClear(&v);
    return;
  }
  // Untouched controls are not queued, so objects that differ in that property keep their own
  // values. The lambda holds a reference: the variable must live until DDP_PostProcessing.
  if (page->GetControlStatus(id)) Record(page, property, [&value] { return CComVariant(value != 0); });
}

void DDP_Text(CDataExchange* dx, int id, std::string& value, const char* property) {
  COlePropertyPage* page = PageOf(dx);
  if (!page || !property) return;
  if (!dx->m_bSaveAndValidate) {
    VARIANT v;
    if (ReadProperty(page, property, VT_BSTR, &v)) value = ZorUtf8FromBstr(v.bstrVal);
    VariantClear(&v);
    return;
  }
  if (page->GetControlStatus(id)) Record(page, property, [&value] { return CComVariant(value.c_str()); });
}

// Has to come after the DDP calls of the same exchange, as it writes only what they have queued.
void DDP_PostProcessing(CDataExchange* dx) {
  COlePropertyPage* page = PageOf(dx);
  if (!page || !dx->m_bSaveAndValidate) return;
  std::vector<COlePropertyPage::PendingProperty> pending;
  // Taking the list out first leaves the page's queue empty even if a write fails.
  pending.swap(page->m_pending);
  bool refused = false;
  for (const COlePropertyPage::PendingProperty& p : pending) {
    CComVariant value = p.value();
    for (IDispatch* object : page->GetObjectArray()) {
      const DISPID id = PropertyId(object, p.name.c_str());
      // A property put passes its new value as an argument named DISPID_PROPERTYPUT.
      DISPID named = DISPID_PROPERTYPUT;
      DISPPARAMS params{&value, &named, 1, 1};
      if (id == DISPID_UNKNOWN ||
          FAILED(object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr)))
        refused = true;
    }
  }
  // Reported after the loops, so one refusal does not stop the other writes, and those that
  // succeeded stay.
  if (refused) dx->Fail();
}
