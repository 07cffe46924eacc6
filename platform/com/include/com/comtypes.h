// Automation base types (OLECHAR, BSTR, VARIANT_BOOL, DATE, DISPID, ...) and
// the COM/OLE result codes module code tests for. Builds on win/wintypes.h.
#pragma once
#include "com/guid.h"
#include "win/wintypes.h"

using OLECHAR = wchar_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
// Length-prefixed wide string from the SysAllocString family; null means "".
using BSTR = OLECHAR*;
using VARIANT_BOOL = int16_t;
using VARTYPE = uint16_t;
// OLE automation date: days since 30 December 1899, time of day as the fraction.
using DATE = double;
using DISPID = int32_t;
using MEMBERID = DISPID;
using LCID = uint32_t;
using SCODE = int32_t;
using FLOAT = float;
using DOUBLE = double;
using CHAR = char;

// All 16 bits are set, so ~VARIANT_TRUE is VARIANT_FALSE. A C++ true converts to 1, which does not
// equal this; convert explicitly and test against VARIANT_FALSE.
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Nonzero, so VarBstrCmp collates by locale with it, whereas lcid 0 compares code points.
constexpr LCID LOCALE_USER_DEFAULT = 0x400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;

// GetIDsOfNames stores this for a name it cannot resolve.
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
// Names the new value among a property put's arguments in rgdispidNamedArgs.
constexpr DISPID DISPID_PROPERTYPUT = -3;
// The member that hands out a collection's enumerator.
constexpr DISPID DISPID_NEWENUM = -4;

// Class, activation and registration results.
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
// The cast turns an unsigned literal with its top bit set into a negative HRESULT, which is what
// FAILED tests for.
constexpr HRESULT OLE_E_INVALIDHWND = static_cast<HRESULT>(0x80040064u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT REGDB_E_IIDNOTREG = static_cast<HRESULT>(0x80040155u);
constexpr HRESULT REGDB_E_READREGDB = static_cast<HRESULT>(0x80040150u);
constexpr HRESULT REGDB_E_WRITEREGDB = static_cast<HRESULT>(0x80040151u);
// Shares 0x80040201 with CONNECT_E_ADVISELIMIT. Codes from 0x80040200 up in this facility take
// their meaning from the interface that returned them, so the two cannot both be cases of one
// switch.
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);
constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8u);
constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9u);
constexpr HRESULT CO_E_OBJNOTCONNECTED = static_cast<HRESULT>(0x800401FDu);
// The thread is already initialized for COM with a different concurrency model.
constexpr HRESULT RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106u);
constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108u);
constexpr HRESULT RPC_E_WRONG_THREAD = static_cast<HRESULT>(0x8001010Eu);

// Dispatch results.
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
// Also carried as the scode of a VT_ERROR argument to mark an optional parameter the caller left
// out.
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
// The dispatch thunks return this for an argument they refuse, with its index in badArg, before
// the method is called.
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
// The member itself failed; the details are in the EXCEPINFO passed to Invoke.
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT DISP_E_ARRAYISLOCKED = static_cast<HRESULT>(0x8002000Du);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);

// Connection-point results.
constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200u);
// Same value as SELFREG_E_CLASS, so tell them apart by the call that failed.
constexpr HRESULT CONNECT_E_ADVISELIMIT = static_cast<HRESULT>(0x80040201u);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202u);
constexpr HRESULT CONNECT_E_OVERRIDDEN = static_cast<HRESULT>(0x80040203u);
