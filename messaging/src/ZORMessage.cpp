// The message model: fields, groups, clients and execution instructions.
#include "ZORMessage.h"

#include <algorithm>

ZORMessage::ZORMessage(const char* text, int32_t length) { ParseMessage(text, length); }

ZORMessage::ZORMessage(const ZORMessage& other) : ZORFieldMap() { *this = other; }

ZORMessage& ZORMessage::operator=(const ZORMessage& other) {
  if (this == &other) return *this;
  Empty();
  m_type = other.m_type;
  // SetClient drops any list and stores the plain id. The SetClients call after it keeps that id
  // when the other message has no list, and replaces it with the list marker when it has one.
  SetClient(other.m_client);
  SetClients(other.m_clients.get());
  ZORFieldMap::operator=(other);
  return *this;
}

ZORMessage::~ZORMessage() = default;

// Fields of the other message overwrite those with the same fid, a group being replaced as a whole
// rather than extended. Other fields, the type and the clients of this message stay.
ZORMessage& ZORMessage::operator+=(const ZORMessage& other) {
  POSITION pos = other.GetStartPosition();
  while (pos) {
    int32_t fid;
    ZORField* field;
    other.GetNextAssoc(pos, fid, field);
    Slot(fid) = *field;
  }
  return *this;
}

void ZORMessage::Empty() {
  // The field objects are kept as spares, so refilling an emptied message can reuse them.
  RemoveAll();
  m_type = 0;
  SetClient(0);
}

// A group fid is ignored without notice, since groups are created through SetZORRepGroup.
void ZORMessage::SetMessageField(int32_t fid, const std::string& value) {
  if (!IsGroupId(fid)) SetAt(fid, value);
}

void ZORMessage::SetMessageField(int32_t fid, const char* value) {
  if (!IsGroupId(fid)) SetAt(fid, value);
}

void ZORMessage::SetMessageField(int32_t fid, int32_t value) {
  if (!IsGroupId(fid)) SetAt(fid, value);
}

// Unsigned values travel as their 32-bit pattern (2^31 and above read back
// negative), as the peers expect.
void ZORMessage::SetMessageField(int32_t fid, uint32_t value) {
  if (!IsGroupId(fid)) SetAt(fid, static_cast<int32_t>(value));
}

void ZORMessage::SetMessageField(int32_t fid, const double& value) { SetAt(fid, value); }

// The fid is not checked here, so a whole group field can be stored under its group fid.
void ZORMessage::SetMessageField(int32_t fid, const ZORField& value) { SetAt(fid, value); }

namespace {
// Shared by the typed reads below. On false, whether for a group fid, an absent field or one
// without a plain value, out keeps what it had.
template <class T>
bool ReadField(const ZORMessage& m, int32_t fid, T& out) {
  ZORField* field;
  return !ZORMessage::IsGroupId(fid) && m.Lookup(fid, field) && field->GetValue(out);
}
}  // namespace

bool ZORMessage::GetMessageField(int32_t fid, std::string& out) const { return ReadField(*this, fid, out); }
bool ZORMessage::GetMessageField(int32_t fid, double& out) const { return ReadField(*this, fid, out); }
bool ZORMessage::GetMessageField(int32_t fid, int32_t& out) const { return ReadField(*this, fid, out); }

bool ZORMessage::GetMessageField(int32_t fid, char* buffer, int32_t size) const {
  ZORField* field;
  return !IsGroupId(fid) && Lookup(fid, field) && field->GetValue(buffer, size);
}

void ZORMessage::GetAllFids(std::vector<int32_t>& fids) const {
  fids.clear();
  POSITION pos = GetStartPosition();
  while (pos) {
    int32_t fid;
    ZORField* field;
    GetNextAssoc(pos, fid, field);
    fids.push_back(fid);
  }
}

int32_t ZORMessage::SetZORRepGroup(int32_t gfid) {
  if (!IsGroupId(gfid)) return 0;
  // Replaces whatever the fid held, so a second call discards the instances added since the first.
  SetAt(gfid, ZORField(true));
  return 1;
}

namespace {
// Null for a fid outside the group range, an absent field or one of another type. The group
// methods below turn that into no action, 0 or false, so SetZORRepGroup has to come before
// AddGroup.
ZORField* GroupField(const ZORMessage& m, int32_t gfid) {
  ZORField* field;
  if (!ZORMessage::IsGroupId(gfid) || !m.Lookup(gfid, field) || field->GetType() != ZORField::ftGroup) return nullptr;
  return field;
}
}  // namespace

void ZORMessage::AddGroup(int32_t gfid, const ZORMessage& instance) {
  if (ZORField* field = GroupField(*this, gfid)) field->AddGroup(instance);
}

int32_t ZORMessage::GetNumGroups(int32_t gfid) const {
  ZORField* field = GroupField(*this, gfid);
  return field ? field->GetNumGroups() : 0;
}

bool ZORMessage::GetGroup(int32_t gfid, int32_t index, ZORMessage*& instance) const {
  ZORField* field = GroupField(*this, gfid);
  return field && field->GetGroup(index, instance);
}

// The position of the walk is kept with the group, not by the caller, so two walks over the same
// group at once disturb each other.
void ZORMessage::StartGroup(int32_t gfid) {
  if (ZORField* field = GroupField(*this, gfid)) field->Start();
}

bool ZORMessage::GetNextGroup(int32_t gfid, ZORMessage*& instance) {
  ZORField* field = GroupField(*this, gfid);
  return field && field->GetNextGroup(instance);
}

void ZORMessage::SetClient(DWORD id) {
  m_clients.reset();
  m_client = id;
}

void ZORMessage::SetClients(const std::vector<DWORD>* clients) {
  if (!clients) {
    // Without a list the single id stays; with one, m_client is only the list marker and must go
    // with it.
    if (m_clients) m_client = 0;
    m_clients.reset();
    return;
  }
  // Lists shorter than two are stored as a plain id: an empty one gives 0 and {7} gives 7, while
  // {7, 8} is kept as a list.
  if (clients->size() < 2) {
    // Read before the reset, because clients may point to this message's own list.
    DWORD first = clients->empty() ? 0 : clients->front();
    m_clients.reset();
    m_client = first;
    return;
  }
  // Passing the message's own list keeps it as it is; any other is copied, so the caller's vector
  // may go away afterwards.
  if (clients != m_clients.get()) m_clients = std::make_unique<std::vector<DWORD>>(*clients);
  m_client = kClientList;
}

namespace {
constexpr int32_t kExecInstFid = 1037;
}

void ZORMessage::SetExecInst(char c) {
  std::string inst;
  if (!GetMessageField(kExecInstFid, inst)) {
    // The length is given because a lone char has no terminator.
    SetAt(kExecInstFid, std::string_view(&c, 1));
    return;
  }
  // A character already present is not added twice: adding B to "A" gives "A B", and adding it
  // again changes nothing.
  if (inst.find(c) != std::string::npos) return;
  inst += ' ';
  inst += c;
  SetAt(kExecInstFid, inst);
}

void ZORMessage::RemoveExecInst(char c) {
  std::string inst;
  if (!GetMessageField(kExecInstFid, inst) || inst.find(c) == std::string::npos) return;
  // Takes out the character but not the spaces around it: removing B from "A B C" leaves "A  C",
  // which the loop below folds to "A C".
  inst.erase(std::remove(inst.begin(), inst.end(), c), inst.end());
  // One pass over double spaces, left to right, as a text replace does.
  std::string folded;
  for (size_t i = 0; i < inst.size(); ++i) {
    folded += inst[i];
    // Steps over the second space of a pair, so three in a row become two, not one.
    if (inst[i] == ' ' && i + 1 < inst.size() && inst[i + 1] == ' ') ++i;
  }
  while (!folded.empty() && folded.back() == ' ') folded.pop_back();
  // With nothing left the field itself is removed, so the next SetExecInst starts it afresh
  // without a leading space.
  if (folded.empty())
    UnSetField(kExecInstFid);
  else
    SetAt(kExecInstFid, folded);
}

bool ZORMessage::ContainsExecInstValue(char c) const {
  std::string inst;
  return GetMessageField(kExecInstFid, inst) && inst.find(c) != std::string::npos;
}

bool ZORMessage::GetTarget(std::string& out) const {
  ZORField* field;
  // A number stored under this fid is refused rather than converted to text.
  if (!Lookup(132, field) || field->GetType() != ZORField::ftString) return false;
  field->GetValue(out);
  // An empty text also counts as no target, though out has been overwritten by then.
  return !out.empty();
}
