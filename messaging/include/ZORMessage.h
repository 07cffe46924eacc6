// ZORMessage: one server message: a one-character type, the fid -> field map,
// and an optional client id or client list. A plain value without a lock: one
// thread uses a message at a time; a component that hands a message to another
// thread queues a heap copy. The static tables are built when the module loads
// and are read-only afterwards, so any thread may encode and parse at once.
//
// Encoders write into the calling thread's buffers (TLSBuffer): the text that
// GetMessageDirect / GetMessageZORFixDirect return stays valid until the same
// thread encodes again. A message that cannot be encoded whole (a group without
// a definition, a value holding a character the encoding cannot carry, for FIX
// a type without a FIX form or no fields at all) yields an empty text and a
// false result: never send it.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "ZORFieldMap.h"
#include "ZORRepGroup.h"
#include "win/wintypes.h"

// Which build of the library this is: the order module carries an older one.
#ifndef ZORMSG_ORDER_MODULE
#define ZORMSG_ORDER_MODULE 0
#endif

class ZORMessage : public ZORFieldMap {
 public:
  // The per-thread codec buffers, created on a thread's first encode or parse
  // and freed when the thread ends, or when the module unloads for the threads
  // still running.
  struct TLSBuffer {
    static constexpr size_t kSize = 65536;
    TLSBuffer();
    // The parse copy starts on a cache line, so its copy and scans cost the
    // same whatever the heap's layout.
    struct AlignedFree {
      void operator()(char* p) const { ::operator delete[](p, std::align_val_t{64}); }
    };
    std::unique_ptr<char[], AlignedFree> parse;  // private copy of a text below kSize
    std::string output;             // result of the Direct encoders
    std::string scratch;            // room the encoders write a text in, kept at its length
    static TLSBuffer& Get() { return t_cached ? *t_cached : Create(); }

   private:
    static TLSBuffer& Create();
    // The thread's buffers, cached from the module's slot: a plain pointer,
    // so no thread's end waits on the module.
    static constinit thread_local TLSBuffer* t_cached;
    friend void FreeTLSBufferSlot(void*);
  };

  // The client id that stands for "a list of two or more ids is attached".
  static constexpr DWORD kClientList = static_cast<DWORD>(-100);

  ZORMessage() noexcept {}
  // Empty message, then ParseMessage(text, length); length < 0: up to the NUL.
  ZORMessage(const char* text, int32_t length);
  ZORMessage(const ZORMessage& other);
  ZORMessage& operator=(const ZORMessage& other);
  ~ZORMessage();
  void Copy(const ZORMessage& other) { *this = other; }
  // Copies every field of other over this one; type and clients unchanged.
  ZORMessage& operator+=(const ZORMessage& other);
  void Empty();

  bool SetMessageType(char type) {
    m_type = type;
    return true;
  }
  char GetMessageType() const { return static_cast<char>(m_type); }

  // Ignored when fid is a group id.
  void SetMessageField(int32_t fid, const std::string& value);
  void SetMessageField(int32_t fid, const char* value);
  void SetMessageField(int32_t fid, int32_t value);
  void SetMessageField(int32_t fid, uint32_t value);
  // No group-id test for these two.
  void SetMessageField(int32_t fid, const double& value);
  void SetMessageField(int32_t fid, const ZORField& value);

  // False for a group id, an absent fid, or an unset or group value.
  bool GetMessageField(int32_t fid, std::string& out) const;
  bool GetMessageField(int32_t fid, double& out) const;
  bool GetMessageField(int32_t fid, int32_t& out) const;
  bool GetMessageField(int32_t fid, char* buffer, int32_t size) const;

  void UnSetField(int32_t fid) { RemoveKey(fid); }
  void GetAllFids(std::vector<int32_t>& fids) const;
  POSITION GetStartPositon() const { return GetStartPosition(); }
  void GetNextField(POSITION& pos, int32_t& fid, ZORField*& field) const {
    GetNextAssoc(pos, fid, field);
  }

  // Repeating groups (gfid must be a group id).
  int32_t SetZORRepGroup(int32_t gfid);
  void AddGroup(int32_t gfid, const ZORMessage& instance);
  int32_t GetNumGroups(int32_t gfid) const;
  bool GetGroup(int32_t gfid, int32_t index, ZORMessage*& instance) const;
  void StartGroup(int32_t gfid);
  // True when another instance follows the one handed out; with none left the
  // pointer is untouched and the result is false.
  bool GetNextGroup(int32_t gfid, ZORMessage*& instance);

  void SetClient(DWORD id);
  DWORD GetClient() const { return m_client; }
  const std::vector<DWORD>* GetClients() const { return m_clients.get(); }
  void SetClients(const std::vector<DWORD>* clients);

  // Field 1037: execution-instruction characters separated by single spaces.
  void SetExecInst(char c);
  void RemoveExecInst(char c);
  bool ContainsExecInstValue(char c) const;

  // Logging; password fields are written as "***".
  void Log(const char* prefix, int severity) const;
  void DoValidationTest();

  // Native text.
  bool GetMessage(std::string& out) const;
  const std::string& GetMessageDirect() const;
  // Adds the fields of text and sets the type; a text that is not native goes
  // to ParseMessageZORFix. length < 0: up to the terminating NUL.
  void ParseMessage(const char* text, int32_t length);
  // ParseMessage for a native text this library wrote and reads back (the
  // account journal): a value whose number would not be written as the same
  // text (leading zeros, beyond 32 bits, another spelling of a double) was a
  // string, and stays that text.
  void ParseMessageKeepingText(const char* text, int32_t length);

  // FIX 4.1 text. Encoding first unfolds the order type into this message.
  bool GetMessageZORFix(std::string& out);
  const std::string& GetMessageZORFixDirect();
  void ParseMessageZORFix(const char* text, int32_t length);

  // Either wire text (native or FIX, told apart as ParseMessage does) with the
  // password values replaced by "***", for every log of raw traffic.
  static std::string RedactForLog(std::string_view wireText);

  // The group definitions: members of a group id, head first and tail last.
  // The fids whose values are repeating groups (the legs); inline, as every
  // stored and read value asks.
  static constexpr int32_t kGroupIds[] = {1089};
  static constexpr bool IsGroupId(int32_t fid) {
    for (int32_t gfid : kGroupIds)
      if (gfid == fid) return true;
    return false;
  }
  static const std::vector<int32_t>* GetGroupMembers(int32_t gfid);

  // fid <-> FIX tag tables; -1 when there is no counterpart.
  static int32_t ConvertToZORFix(int32_t fid);
  static int32_t ConvertFromZORFix(int32_t isExecution, int32_t tag);
  // Write conversion of a value text, in place.
  static void ConvertToZORFixVal(int32_t fid, std::string& value);
  // Stores one value read from FIX, with the read conversions.
  void SetFidZORFixVal(int32_t fid, std::string_view value);
  // The FIX MsgType of this message's type, or null when it has none.
  const char* GetMessageTypeZORFix() const;
  static constexpr bool IsHeaderField(int32_t tag) { return tag == 8 || tag == 9 || tag == 56; }
  static constexpr bool IsFooterField(int32_t tag) { return tag == 10; }
  static constexpr bool IsBodyField(int32_t tag) { return !IsHeaderField(tag) && !IsFooterField(tag); }
  // Field 132 as a non-empty string.
  bool GetTarget(std::string& out) const;
  static const char* GetFixVersion();

  // US Eastern time, from the system time-zone database at the moment asked.
  // GetETOffset: hours behind UTC now (4 in daylight time, else 5), by the
  // platform's wall clock (GetSystemTime's).
  static int32_t GetETOffset();

  // Load-time set-up of the static tables; each runs once, later calls are
  // no-ops.
  static void InitETOffset();
  static void InitFidConvert();
  static void InitGroupTags();
  struct StaticInitializer;

 protected:
  // Stores one native item; a group id reads its instances from rest and
  // tells in skip how many characters of rest they took.
  void SetFidValPair(std::string_view item, uint32_t flags, std::string_view rest, size_t& skip);
  // The same for one FIX item.
  void SetZORFixFidValPair(std::string_view item, std::string_view rest, size_t& skip);
  // Both native parsers.
  void ParseNative(const char* text, int32_t length, bool keepText);

 private:
  int32_t m_type = 0;
  DWORD m_client = 0;
  std::unique_ptr<std::vector<DWORD>> m_clients;
};

// Writes "10=%03d" of the checksum of text (sum of its bytes modulo 256) into
// out, which holds at least 7 characters.
void CalculateChecksum(std::string_view text, char* out);
