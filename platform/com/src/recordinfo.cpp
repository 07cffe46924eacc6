// The process's record descriptions and their record-information objects.
// Objects live until the process ends, so the reference count only guards
// against misuse; the table's lock is held for look-ups and registration.
#include "com/recordinfo.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "com/dispatch.h"

namespace {

// Keeps a process-wide table of record layouts and serves each as an object that initialises,
// clears and copies such records. Registration checks the field list and adds an object; look-up
// hands out a pointer to it. The record operations walk the owning fields and treat the rest of
// the record as plain bytes. RecordCopy relies on RecordClear, which ends in RecordInit, so a
// change to one reaches the others.
class CRecordInfo final : public IRecordInfo {
 public:
  // Copies the name and the field list, so the caller's arrays may go after registration; a null
  // name is stored as empty.
  explicit CRecordInfo(const ZorRecordDescription& d)
      : m_libid(d.libid), m_major(d.major), m_minor(d.minor), m_guid(d.guid), m_name(d.name ? d.name : ""),
        m_size(d.size), m_fields(d.fields, d.fields + d.fieldCount) {}

  // The major version must be equal, while the stored minor version may be higher: a 1.3
  // description serves a request for 1.2, but not one for 1.4 or 2.0.
  bool Describes(REFGUID libid, ULONG major, ULONG minor, REFGUID guid) const {
    return m_libid == libid && m_major == major && m_minor >= minor && m_guid == guid;
  }
  // Unlike Describes, needs the same minor version, so 1.2 and 1.3 of one record are separate
  // entries.
  bool SameAs(const ZorRecordDescription& d) const {
    return m_libid == d.libid && m_major == d.major && m_minor == d.minor && m_guid == d.guid;
  }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid != IID_IUnknown && riid != IID_IRecordInfo) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = static_cast<IRecordInfo*>(this);
    return S_OK;
  }
  // The table keeps every object; counting is not needed to free them.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }

  // Overwrites the memory without freeing what it holds, so it suits raw storage; a record in use
  // goes through RecordClear.
  HRESULT RecordInit(void* pvNew) override {
    if (!pvNew) return E_INVALIDARG;
    std::memset(pvNew, 0, m_size);
    for (const ZorRecordField& f : m_fields)
      if (f.vt == VT_VARIANT) VariantInit(reinterpret_cast<VARIANT*>(static_cast<char*>(pvNew) + f.offset));
    return S_OK;
  }

  HRESULT RecordClear(void* pvExisting) override {
    if (!pvExisting) return E_INVALIDARG;
    char* base = static_cast<char*>(pvExisting);
    for (const ZorRecordField& f : m_fields) {
      void* field = base + f.offset;
      switch (f.vt) {
        case VT_BSTR: SysFreeString(*static_cast<BSTR*>(field)); break;
        case VT_VARIANT: VariantClear(static_cast<VARIANT*>(field)); break;
        // FieldFits admits only strings, VARIANTs and the two interface types, so what remains
        // here is an interface pointer.
        default: {
          IUnknown* p = *static_cast<IUnknown**>(field);
          if (p) p->Release();
        }
      }
    }
    // Leaves an empty record, so clearing it a second time frees nothing.
    return RecordInit(pvExisting);
  }

  HRESULT RecordCopy(void* pvExisting, void* pvNew) override {
    if (!pvExisting || !pvNew) return E_INVALIDARG;
    // Clearing the destination would destroy the source if both were the same record.
    if (pvExisting == pvNew) return S_OK;
    // The destination must already be an initialised record, since its old contents are freed
    // here.
    RecordClear(pvNew);
    const char* src = static_cast<const char*>(pvExisting);
    char* dst = static_cast<char*>(pvNew);
    std::memcpy(dst, src, m_size);
    // The plain copy shares what the source owns; each owning field is
    // first zeroed in the destination, then given its own copy, so a failure
    // part way leaves a record that clears cleanly.
    for (const ZorRecordField& f : m_fields) {
      if (f.vt == VT_VARIANT)
        VariantInit(reinterpret_cast<VARIANT*>(dst + f.offset));
      else
        std::memset(dst + f.offset, 0, sizeof(void*));
    }
    for (const ZorRecordField& f : m_fields) {
      HRESULT hr = CopyField(f, src + f.offset, dst + f.offset);
      if (FAILED(hr)) {
        // Fields not yet reached are still empty, so this frees just the copies made so far.
        RecordClear(pvNew);
        return hr;
      }
    }
    return S_OK;
  }

  HRESULT GetGuid(GUID* pguid) override {
    if (!pguid) return E_INVALIDARG;
    *pguid = m_guid;
    return S_OK;
  }
  HRESULT GetName(BSTR* pbstrName) override {
    if (!pbstrName) return E_INVALIDARG;
    *pbstrName = ZorBstrFromUtf8(std::string_view(m_name));
    return *pbstrName ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT GetSize(ULONG* pcbSize) override {
    if (!pcbSize) return E_INVALIDARG;
    *pcbSize = m_size;
    return S_OK;
  }

 private:
  static HRESULT CopyField(const ZorRecordField& f, const void* src, void* dst) {
    switch (f.vt) {
      case VT_BSTR: {
        BSTR s = *static_cast<const BSTR*>(src);
        if (!s) return S_OK;
        // Copying by byte length keeps embedded nulls and odd byte counts.
        BSTR copy = SysAllocStringByteLen(reinterpret_cast<const char*>(s), SysStringByteLen(s));
        if (!copy) return E_OUTOFMEMORY;
        *static_cast<BSTR*>(dst) = copy;
        return S_OK;
      }
      case VT_VARIANT: return VariantCopy(static_cast<VARIANT*>(dst), static_cast<const VARIANT*>(src));
      default: {
        IUnknown* p = *static_cast<IUnknown* const*>(src);
        if (p) p->AddRef();
        *static_cast<IUnknown**>(dst) = p;
        return S_OK;
      }
    }
  }

  const GUID m_libid;
  const WORD m_major;
  const WORD m_minor;
  const GUID m_guid;
  const std::string m_name;
  const ULONG m_size;
  const std::vector<ZorRecordField> m_fields;
};

struct Table {
  std::mutex lock;
  // Held by pointer so that objects keep their address when the vector grows; callers hold raw
  // pointers to them.
  std::vector<std::unique_ptr<CRecordInfo>> records;  // guarded by lock
};

Table& TheTable() {
  static Table* table = new Table;  // never freed: modules may still hold its objects at exit
  return *table;
}

// The offset is compared first so that the subtraction cannot wrap. With 8-byte pointers, a string
// at offset 16 fits a 24-byte record, while one at 20 has 4 bytes left and is refused.
bool FieldFits(const ZorRecordField& f, ULONG size) {
  size_t width = f.vt == VT_VARIANT ? sizeof(VARIANT) : sizeof(void*);
  bool owning = f.vt == VT_BSTR || f.vt == VT_VARIANT || f.vt == VT_UNKNOWN || f.vt == VT_DISPATCH;
  return owning && f.offset <= size && width <= size - f.offset;
}

}  // namespace

HRESULT ZorRegisterRecordDescription(const ZorRecordDescription& d) {
  if (d.size == 0 || (d.fieldCount && !d.fields)) return E_INVALIDARG;
  for (size_t i = 0; i < d.fieldCount; ++i)
    if (!FieldFits(d.fields[i], d.size)) return E_INVALIDARG;
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  // A repeated registration succeeds but keeps the first description, even if the new one lists
  // other fields.
  for (const auto& r : t.records)
    if (r->SameAs(d)) return S_OK;
  t.records.push_back(std::make_unique<CRecordInfo>(d));
  return S_OK;
}

HRESULT GetRecordInfoFromGuids(REFGUID libid, ULONG major, ULONG minor, LCID, REFGUID guid,
                               IRecordInfo** ppRecInfo) {
  if (!ppRecInfo) return E_INVALIDARG;
  *ppRecInfo = nullptr;
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  // The first match in registration order wins: with minor versions 5 and 2 registered in that
  // order, a request for 2 gets 5.
  for (const auto& r : t.records)
    if (r->Describes(libid, major, minor, guid)) {
      *ppRecInfo = r.get();
      return S_OK;
    }
  return TYPE_E_ELEMENTNOTFOUND;
}
