// IRecordInfo: what a VT_RECORD array knows of its records: their size, id
// and name, and how to zero, free and copy one. The records are described
// to the process by the module that carries their type library
// (ZorRegisterRecordDescription, usually from its idl header); the layer
// keeps its own copy of each description and one record-information object
// per description for the life of the process. Any thread.
#pragma once
#include <cstddef>

#include "com/bstr.h"
#include "com/unknwn.h"
#include "com/variant.h"

struct IRecordInfo : IUnknown {
  // Zeroes the record.
  virtual HRESULT RecordInit(void* pvNew) = 0;
  // Frees the record's strings, variants and interface references, then zeroes it.
  virtual HRESULT RecordClear(void* pvExisting) = 0;
  // Clears pvNew (a zeroed or valid record), then copies pvExisting into it:
  // new strings and variants, one more reference on each interface. On a
  // failure pvNew is left cleared.
  virtual HRESULT RecordCopy(void* pvExisting, void* pvNew) = 0;
  virtual HRESULT GetGuid(GUID* pguid) = 0;
  // The record's name as a new BSTR.
  virtual HRESULT GetName(BSTR* pbstrName) = 0;
  virtual HRESULT GetSize(ULONG* pcbSize) = 0;

 protected:
  ~IRecordInfo() = default;
};
ZOR_DEFINE_IID(IRecordInfo, "0000002F-0000-0000-C000-000000000046");

// The id of a record type: specialised once per record by ZOR_DEFINE_RECORD.
template <class R>
struct ZorRecordId {
  static constexpr bool kDefined = false;
};

// Declares GUID_<name> and ties it to the record type <name>.
#define ZOR_DEFINE_RECORD(name, text)                   \
  inline constexpr GUID GUID_##name = ZorGuid(text);    \
  template <>                                           \
  struct ZorRecordId<name> {                            \
    static constexpr bool kDefined = true;              \
    static constexpr const GUID& value = GUID_##name;   \
  }

// A field of a record that owns something: a BSTR, a VARIANT, or an
// interface pointer (VT_UNKNOWN, VT_DISPATCH). Other fields are plain bytes.
struct ZorRecordField {
  size_t offset;
  VARTYPE vt;
};

// A record type of a type library: the library's id and version, the
// record's id, name and size, and its owning fields.
struct ZorRecordDescription {
  GUID libid;
  WORD major;
  WORD minor;
  GUID guid;
  const char* name;
  ULONG size;
  const ZorRecordField* fields;
  size_t fieldCount;
};

constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = static_cast<HRESULT>(0x8002802Bu);

// Makes the description known to the process; a second description of the
// same record in the same library version is ignored. E_INVALIDARG for a
// description that is empty or has a field outside the record.
ZOR_PLATFORM_API HRESULT ZorRegisterRecordDescription(const ZorRecordDescription& description);

// Describes record type `type` (its id GUID_type) of type library libid at
// version major.minor to the process when the module that holds this line
// loads, as registering the type library would: the description `name`,
// whose owning fields are the ZorRecordField rows that follow.
#define ZOR_DESCRIBE_RECORD(name, libid, major, minor, type, ...)                                                      \
  inline constexpr ZorRecordField name##OwnedFields[] = {__VA_ARGS__};                                                 \
  inline constexpr ZorRecordDescription name{libid, major, minor, GUID_##type, #type, sizeof(type), name##OwnedFields, \
                                             sizeof(name##OwnedFields) / sizeof(ZorRecordField)};                      \
  inline const HRESULT g_hr##name##Described = ZorRegisterRecordDescription(name)

extern "C" {
// The record-information object (an added reference) of the record guid
// described for library libid at version major.minor or a later minor
// version. The locale does not matter. TYPE_E_ELEMENTNOTFOUND when no such
// record was described.
ZOR_PLATFORM_API HRESULT GetRecordInfoFromGuids(REFGUID libid, ULONG major, ULONG minor, LCID lcid, REFGUID guid,
                                                IRecordInfo** ppRecInfo);
}
