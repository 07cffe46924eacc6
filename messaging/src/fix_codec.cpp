// The FIX 4.1 text form: header (8, 9), body (35, 56, fields, 52, 60),
// trailer (10), then "\n".
#include <cstring>
#include <date/date.h>

#include "ZORMessage.h"
#include "codec.h"
#include "eastern_time.h"
#include "fix_tables.h"
#include "number_text.h"
#include "text_writer.h"

namespace zormsg {
namespace {

// Writes value with at least width digits at p; returns the end.
char* PutDigits(char* p, int value, int width) {
  char digits[16];
  size_t n = FormatInt(digits, value);
  for (size_t i = n; i < static_cast<size_t>(width); ++i) *p++ = '0';
  std::memcpy(p, digits, n);
  return p + n;
}

// "%d%02d%02d-%02d:%02d:%02d.%03d" of the UTC time, into out (room for 32);
// returns its length. Each thread formats the text up to the seconds once
// per second; a message adds only its milliseconds.
size_t FormatUtcTime(char* out, std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  struct Second {
    sys_seconds at = sys_seconds::min();
    char text[32];
    size_t size = 0;  // through the "."
  };
  thread_local Second second;
  const auto ms = floor<milliseconds>(now);
  const auto at = floor<seconds>(ms);
  if (at != second.at) {
    const auto day = floor<date::days>(at);
    const date::year_month_day ymd{day};
    const date::hh_mm_ss<seconds> time{at - day};
    char* p = PutDigits(second.text, static_cast<int>(ymd.year()), 1);
    p = PutDigits(p, static_cast<int>(static_cast<unsigned>(ymd.month())), 2);
    p = PutDigits(p, static_cast<int>(static_cast<unsigned>(ymd.day())), 2);
    *p++ = '-';
    p = PutDigits(p, static_cast<int>(time.hours().count()), 2);
    *p++ = ':';
    p = PutDigits(p, static_cast<int>(time.minutes().count()), 2);
    *p++ = ':';
    p = PutDigits(p, static_cast<int>(time.seconds().count()), 2);
    *p++ = '.';
    second.at = at;
    second.size = static_cast<size_t>(p - second.text);
  }
  std::memcpy(out, second.text, second.size);
  return static_cast<size_t>(PutDigits(out + second.size, static_cast<int>((ms - at).count()), 3) - out);
}

uint32_t Checksum(std::string_view text) {
  uint32_t sum = 0;
  for (char c : text) sum += static_cast<unsigned char>(c);
  return sum % 256;
}

// The body, from 35 through 60.
bool WriteBody(ZORMessage& m, const char* type, TextWriter& body, bool redact) {
  body.Put("35=");
  body.Put(type);
  body.Put(kSOH);
  ZORField* target;  // 56 from field 132 when it is a non-empty string
  if (m.Lookup(132, target) && target->GetType() == ZORField::ftString && !target->StringValue().empty()) {
    if (!Carries(kFix, target->StringValue())) return false;
    body.Put("56=");
    body.Put(target->StringValue());
    body.Put(kSOH);
  }
  ZORFieldMap::POSITION pos = m.GetStartPosition();
  while (pos) {
    int32_t fid;
    ZORField* field;
    m.GetNextAssoc(pos, fid, field);
    const FixWrite* write = FixWriteFor(fid);
    if (!write) continue;
    const int32_t type = field->GetType();
    if (type == ZORField::ftGroup) {
      if (!ZORMessage::GetGroupMembers(fid)) return false;
      if (field->GetNumGroups() == 0) continue;
      if (!WriteGroup(kFix, *field->GetRepGroup(), fid, body, redact)) return false;
      body.Put(kSOH);
      continue;
    }
    const bool secret = redact && IsPasswordFid(fid);
    // A value without text is left out, key and all (no table turns an
    // empty text into one).
    if (!secret && (type == ZORField::ftUnset || (type == ZORField::ftString && field->StringValue().empty())))
      continue;
    body.PutKey(*write);
    if (secret)
      body.Put(kRedacted);
    else if (!PutFixValue(m, write->conversion, *field, body))
      return false;
    body.Put(kSOH);
  }
  char time[32];
  const std::string_view now(time, FormatUtcTime(time, Now()));
  body.Put("52=");
  body.PutShort(now);
  body.Put(kSOH);
  body.Put("60=");
  body.PutShort(now);
  body.Put(kSOH);
  return true;
}

}  // namespace

bool EncodeFix(ZORMessage& m, std::string& text, bool redact) {
  text.clear();
  const char* type = m.GetMessageTypeZORFix();
  if (!type || m.IsEmpty()) return false;
  UnfoldOrderType(m);
  // The body goes after room for the header, which is written in front of it
  // once its length is known: the text is built in place and copied once.
  constexpr size_t kHeaderRoom = 32;
  TextWriter body(ZORMessage::TLSBuffer::Get().scratch, kHeaderRoom);
  if (!WriteBody(m, type, body, redact)) return false;
  char header[kHeaderRoom];
  char* h = header;
  for (std::string_view part : {std::string_view("8=FIX."), std::string_view(ZORMessage::GetFixVersion())}) {
    std::memcpy(h, part.data(), part.size());
    h += part.size();
  }
  *h++ = kSOH;
  *h++ = '9';
  *h++ = '=';
  h += FormatInt(h, static_cast<int32_t>(body.Size()));
  *h++ = kSOH;
  const size_t headerSize = static_cast<size_t>(h - header);
  body.Room(8);  // the trailer: no growth may move the text once it starts
  char* start = body.Front() + kHeaderRoom - headerSize;
  std::memcpy(start, header, headerSize);
  char checksum[8];
  CalculateChecksum(std::string_view(start, headerSize + body.Size()), checksum);
  body.Put(std::string_view(checksum, 6));
  body.Put(kSOH);
  body.Put('\n');
  text.assign(start, headerSize + body.Size());
  return true;
}

}  // namespace zormsg

void CalculateChecksum(std::string_view text, char* out) {
  uint32_t sum = zormsg::Checksum(text);
  out[0] = '1';
  out[1] = '0';
  out[2] = '=';
  out[3] = static_cast<char>('0' + sum / 100);
  out[4] = static_cast<char>('0' + sum / 10 % 10);
  out[5] = static_cast<char>('0' + sum % 10);
  out[6] = '\0';
}

const std::string& ZORMessage::GetMessageZORFixDirect() {
  TLSBuffer& tls = TLSBuffer::Get();
  if (!zormsg::EncodeFix(*this, tls.output, false)) tls.output.clear();
  return tls.output;
}

bool ZORMessage::GetMessageZORFix(std::string& out) {
  out = GetMessageZORFixDirect();
  return !out.empty();
}
