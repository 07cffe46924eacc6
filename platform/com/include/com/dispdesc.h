// A dispatch interface described without a type library: one row per member
// (dispatch id, name, kind, the automation type of each argument and of the
// [out, retval] result) and, for a dual interface, a thunk that calls the
// vtable method and the method's place in the vtable. An [out] or [in, out]
// argument other than the retval is by reference: its type is VT_BYREF with
// the pointed-to type. Interface declarations build their tables once, at
// compile time; ZorDispDescribe refuses a table whose ids or names clash,
// and a row whose types do not fit the method it names does not compile.
// The tables serve Invoke and GetIDsOfNames (com/dispinvoke.h) and the event
// sinks' call descriptions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "com/dispatch.h"
#include "com/recordinfo.h"

constexpr int kZorDispMaxParams = 32;

struct ZorDispMember {
  DISPID dispid;
  const OLECHAR* name;
  WORD kind;                          // DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
  VARTYPE result;                     // type of the [out, retval] argument; VT_EMPTY for none
  int paramCount;                     // without the retval
  VARTYPE params[kZorDispMaxParams];  // first first
  // Calls the method on self (the interface) with args of exactly the
  // declared types (first first; a by-reference one as VT_BYREF of its type,
  // pointing at where its value is read and written) and, on success, writes
  // the retval into result. An argument it refuses sets *badArg to its
  // index. Null for an event, which the interface's user implements.
  HRESULT (*call)(void* self, VARIANT* args, VARIANT* result, UINT* badArg);
  // The method's index in the interface's vtable (IUnknown's first slot is
  // 0), as a type library's function description gives it. Null for an event.
  size_t (*slot)();
};

struct ZorDispInterface {
  const IID* iid;
  const ZorDispMember* members;
  size_t count;
};

// The description of interface I; null for an interface that has none.
template <class I>
inline constexpr const ZorDispInterface* ZorDispOf = nullptr;

namespace zor::disp {
// Case-insensitive as OLE compares member names; ASCII letters only, so the
// result never depends on the process locale.
constexpr OLECHAR Fold(OLECHAR c) { return c >= L'A' && c <= L'Z' ? static_cast<OLECHAR>(c - L'A' + L'a') : c; }
constexpr bool SameName(const OLECHAR* a, const OLECHAR* b) {
  for (; *a && *b; ++a, ++b)
    if (Fold(*a) != Fold(*b)) return false;
  return *a == *b;
}

// Whether a C++ parameter of type P carries an automation value of type vt.
template <class P>
consteval bool Fits(VARTYPE vt) {
  using Pointee = std::remove_pointer_t<P>;
  if constexpr (std::is_same_v<P, BSTR>) {
    return vt == VT_BSTR;
  } else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<IUnknown, Pointee>) {
    return vt == VT_UNKNOWN || (vt == VT_DISPATCH && std::is_base_of_v<IDispatch, Pointee>);
  } else if constexpr (std::is_pointer_v<P>) {
    return (vt & VT_BYREF) && Fits<Pointee>(static_cast<VARTYPE>(vt & ~VT_BYREF));
  } else if constexpr (ZorRecordId<P>::kDefined) {
    return vt == VT_RECORD;
  } else if constexpr (std::is_enum_v<P>) {
    return sizeof(P) == 4 && vt == VT_I4;
  } else if constexpr (std::is_same_v<P, double>) {
    return vt == VT_R8 || vt == VT_DATE;
  } else if constexpr (std::is_integral_v<P> && sizeof(P) == 4) {
    return vt == (std::is_signed_v<P> ? VT_I4 : VT_UI4);
  } else if constexpr (std::is_integral_v<P> && sizeof(P) == 2 && std::is_signed_v<P>) {
    return vt == VT_I2 || vt == VT_BOOL;
  } else {
    return false;
  }
}

// Reads or writes the union member of a variant of type vt as T.
template <class T>
T Read(const VARIANT& v) {
  if constexpr (std::is_same_v<T, BSTR>) {
    return v.bstrVal;
  } else if constexpr (std::is_same_v<T, IDispatch*>) {
    return v.pdispVal;
  } else if constexpr (std::is_same_v<T, IUnknown*>) {
    return v.punkVal;
  } else if constexpr (std::is_same_v<T, double>) {
    return v.vt == VT_DATE ? v.date : v.dblVal;
  } else if constexpr (sizeof(T) == 2) {
    return static_cast<T>(v.iVal);
  } else {
    return static_cast<T>(v.lVal);
  }
}
template <class T>
void Write(VARIANT& v, VARTYPE vt, T value) {
  v.vt = vt;
  if constexpr (std::is_same_v<T, BSTR>) {
    v.bstrVal = value;
  } else if constexpr (std::is_pointer_v<T>) {
    v.punkVal = value;  // one chain of single inheritance: the same address as IDispatch
  } else if constexpr (std::is_same_v<T, double>) {
    v.dblVal = value;
  } else if constexpr (sizeof(T) == 2) {
    v.iVal = static_cast<SHORT>(value);
  } else {
    v.lVal = static_cast<LONG>(value);
  }
}

template <class T>
void Drop(T value) {
  if constexpr (std::is_same_v<T, BSTR>)
    SysFreeString(value);
  else if constexpr (std::is_pointer_v<T>)
    if (value) value->Release();
}

template <class P>
inline constexpr bool kIsInterfacePointer = std::is_pointer_v<P> && std::is_base_of_v<IUnknown, std::remove_pointer_t<P>>;

// One argument handed to the method. An interface other than IUnknown and
// IDispatch is queried for, and held for the length of the call. A
// by-reference argument points where the dispatcher keeps its value; an
// [out] interface starts null and, once the method succeeded, is stored
// there as the automation type says (Finish). A record is the caller's own,
// taken only when what describes it names the method's record type.
template <class P>
class Arg {
 public:
  explicit Arg(VARIANT& v) {
    if constexpr (kQueried) {
      IUnknown* given = v.punkVal;
      if (given &&
          FAILED(given->QueryInterface(ZorIIDOf<std::remove_pointer_t<P>>(), reinterpret_cast<void**>(&m_value))))
        m_refused = true;
    } else if constexpr (kOutInterface) {
      m_target = &v;
    } else if constexpr (kRecord) {
      m_value = static_cast<P>(v.record.pvRecord);
      m_refused = !m_value || !IsRecordOf(v.record.pRecInfo);
    } else if constexpr (kByRef) {
      m_value = static_cast<P>(v.byref);
    } else {
      m_value = Read<P>(v);
    }
  }
  ~Arg() {
    if constexpr (kQueried)
      if (m_value) m_value->Release();
  }
  Arg(const Arg&) = delete;
  Arg& operator=(const Arg&) = delete;
  bool Refused() const { return m_refused; }
  P Get() {
    if constexpr (kOutInterface)
      return &m_out;
    else
      return m_value;
  }
  // After the call: an [out] interface goes to its place or, when the
  // method failed, is let go.
  void Finish([[maybe_unused]] bool succeeded) {
    if constexpr (kOutInterface) {
      if (!succeeded) {
        if (m_out) m_out->Release();
        return;
      }
      using I = std::remove_pointer_t<std::remove_pointer_t<P>>;
      if constexpr (std::is_base_of_v<IDispatch, I>)
        if ((m_target->vt & VT_TYPEMASK) == VT_DISPATCH) {
          *m_target->ppdispVal = m_out;
          return;
        }
      *m_target->ppunkVal = m_out;
    }
  }

 private:
  using Pointee = std::remove_pointer_t<P>;
  static bool IsRecordOf(IRecordInfo* info) {
    GUID guid = GUID_NULL;
    ULONG size = 0;
    return info && SUCCEEDED(info->GetGuid(&guid)) && guid == ZorRecordId<Pointee>::value &&
           SUCCEEDED(info->GetSize(&size)) && size == sizeof(Pointee);
  }
  static constexpr bool kRecord = std::is_pointer_v<P> && ZorRecordId<Pointee>::kDefined;
  static constexpr bool kQueried =
      kIsInterfacePointer<P> && !std::is_same_v<P, IUnknown*> && !std::is_same_v<P, IDispatch*>;
  static constexpr bool kOutInterface = std::is_pointer_v<P> && kIsInterfacePointer<Pointee>;
  static constexpr bool kByRef = std::is_pointer_v<P> && !kIsInterfacePointer<P> && !std::is_same_v<P, BSTR>;
  P m_value{};
  std::conditional_t<kOutInterface, Pointee, void*> m_out{};  // the [out] interface
  VARIANT* m_target = nullptr;
  bool m_refused = false;
};

template <class M>
struct MemberOf;
template <class I, class... A>
struct MemberOf<HRESULT (I::*)(A...)> {
  using Interface = I;
  using Args = std::tuple<A...>;
};

// The call of method F with arguments of types V... and a retval of type R.
template <auto F, VARTYPE R, VARTYPE... V>
struct Thunk {
  using Interface = typename MemberOf<decltype(F)>::Interface;
  using Args = typename MemberOf<decltype(F)>::Args;
  static constexpr size_t kIn = sizeof...(V);
  static constexpr bool kRetval = R != VT_EMPTY;
  static_assert(std::tuple_size_v<Args> == kIn + (kRetval ? 1 : 0), "row's argument count differs from the method's");

  static HRESULT Call(void* self, VARIANT* args, VARIANT* result, UINT* badArg) {
    return Apply(static_cast<Interface*>(self), args, result, badArg, std::make_index_sequence<kIn>{});
  }

 private:
  template <size_t... K>
  static HRESULT Apply(Interface* self, [[maybe_unused]] VARIANT* args, [[maybe_unused]] VARIANT* result,
                       [[maybe_unused]] UINT* badArg, std::index_sequence<K...>) {
    static_assert((Fits<std::tuple_element_t<K, Args>>(V) && ...), "row's argument type does not fit the method's");
    [[maybe_unused]] std::tuple<Arg<std::tuple_element_t<K, Args>>...> in{args[K]...};
    bool refused = false;
    ((!refused && std::get<K>(in).Refused() ? (refused = true, *badArg = static_cast<UINT>(K)) : 0U), ...);
    if (refused) return DISP_E_TYPEMISMATCH;
    HRESULT hr;
    if constexpr (kRetval) {
      using Out = std::remove_pointer_t<std::tuple_element_t<kIn, Args>>;
      static_assert(Fits<Out>(R), "row's result type does not fit the method's");
      Out out{};
      hr = (self->*F)(std::get<K>(in).Get()..., &out);
      if (SUCCEEDED(hr))
        Write(*result, R, out);
      else
        Drop(out);  // what a failing method left behind
    } else {
      hr = (self->*F)(std::get<K>(in).Get()...);
    }
    (std::get<K>(in).Finish(SUCCEEDED(hr)), ...);
    return hr;
  }
};

// The vtable index of virtual member function F. Its pointer holds the
// entry's byte offset (plus 1 where the C++ ABI marks a virtual function in
// the pointer's low bit, minus nothing where it marks it in the adjustment).
template <auto F>
size_t SlotOf() {
  struct Representation {
    uintptr_t ptr;
    ptrdiff_t adj;
  };
  static_assert(sizeof(F) == sizeof(Representation), "a member pointer of the Itanium C++ ABI");
  Representation r;
  const auto f = F;
  std::memcpy(&r, &f, sizeof r);
#if defined(__arm__) || defined(__aarch64__)
  return r.ptr / sizeof(void*);
#else
  return (r.ptr - 1) / sizeof(void*);
#endif
}

// Whether a table is sound: no two rows of one dispatch id and kind, one
// dispatch id per name (get and put share theirs), puts with their value.
consteval bool Valid(const ZorDispMember* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const ZorDispMember& a = rows[i];
    if (a.paramCount < 0 || a.paramCount > kZorDispMaxParams) return false;
    if (a.kind == DISPATCH_PROPERTYPUT && (a.paramCount < 1 || a.result != VT_EMPTY)) return false;
    for (size_t j = i + 1; j < count; ++j) {
      const ZorDispMember& b = rows[j];
      bool sameId = a.dispid == b.dispid;
      if (sameId && a.kind == b.kind) return false;          // one dispatch id, one member of each kind
      if (sameId != SameName(a.name, b.name)) return false;  // one name, one dispatch id
    }
  }
  return true;
}
}  // namespace zor::disp

// A row of a dual interface: method F called with arguments of types V...,
// its last parameter the retval of type R (VT_EMPTY when it has none).
template <auto F, VARTYPE R, VARTYPE... V>
consteval ZorDispMember ZorDispRow(DISPID dispid, const OLECHAR* name, WORD kind) {
  return {dispid, name, kind, R, static_cast<int>(sizeof...(V)), {V...}, &zor::disp::Thunk<F, R, V...>::Call,
          &zor::disp::SlotOf<F>};
}
// A row of an event interface: its arguments' types.
template <VARTYPE... V>
consteval ZorDispMember ZorDispEvent(DISPID dispid, const OLECHAR* name) {
  return {dispid, name, DISPATCH_METHOD, VT_EMPTY, static_cast<int>(sizeof...(V)), {V...}, nullptr, nullptr};
}

template <size_t N>
consteval ZorDispInterface ZorDispDescribe(const IID& iid, const ZorDispMember (&rows)[N]) {
  if (!zor::disp::Valid(rows, N)) throw "dispatch ids or names clash";
  return {&iid, rows, N};
}

// Declares kDisp<I>, the description of dual interface I from its rows, and
// ties it to I for IDispatchImpl.
#define ZOR_DISP_INTERFACE(I, rows)                                             \
  inline constexpr ZorDispInterface kDisp##I = ZorDispDescribe(IID_##I, rows); \
  template <>                                                                   \
  inline constexpr const ZorDispInterface* ZorDispOf<I> = &kDisp##I

// The index of the row of that dispatch id and a kind among kinds; -1 when
// there is none. (An index, not a pointer: a constant expression may not
// compare the address of an inline table with null.)
constexpr int ZorDispIndex(const ZorDispInterface& d, DISPID dispid, WORD kinds = DISPATCH_METHOD) {
  for (size_t i = 0; i < d.count; ++i)
    if (d.members[i].dispid == dispid && (d.members[i].kind & kinds)) return static_cast<int>(i);
  return -1;
}

#define ZOR_DISP_WIDE_(text) L##text
#define ZOR_DISP_WIDE(text) ZOR_DISP_WIDE_(text)
// Rows of interface I's method Name and its properties' get_Name / put_Name.
#define ZOR_DISP_METHOD(I, dispid, Name, R, ...) \
  ZorDispRow<&I::Name, R __VA_OPT__(, ) __VA_ARGS__>(dispid, ZOR_DISP_WIDE(#Name), DISPATCH_METHOD)
#define ZOR_DISP_GET(I, dispid, Name, R, ...) \
  ZorDispRow<&I::get_##Name, R __VA_OPT__(, ) __VA_ARGS__>(dispid, ZOR_DISP_WIDE(#Name), DISPATCH_PROPERTYGET)
#define ZOR_DISP_PUT(I, dispid, Name, ...) \
  ZorDispRow<&I::put_##Name, VT_EMPTY, __VA_ARGS__>(dispid, ZOR_DISP_WIDE(#Name), DISPATCH_PROPERTYPUT)
#define ZOR_DISP_EVENT(dispid, Name, ...) ZorDispEvent<__VA_ARGS__>(dispid, ZOR_DISP_WIDE(#Name))
