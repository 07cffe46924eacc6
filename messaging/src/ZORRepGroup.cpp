#include "ZORRepGroup.h"

#include "ZORMessage.h"

ZORRepGroup::ZORRepGroup() = default;

ZORRepGroup::ZORRepGroup(const ZORRepGroup& other) {
  m_instances.reserve(other.m_instances.size());
  for (const auto& instance : other.m_instances) m_instances.push_back(std::make_unique<ZORMessage>(*instance));
}

ZORRepGroup::~ZORRepGroup() = default;

bool ZORRepGroup::GetGroup(int32_t index, ZORMessage*& instance) const {
  if (index < 0 || index >= GetNumGroups()) return false;
  instance = m_instances[static_cast<size_t>(index)].get();
  return true;
}

bool ZORRepGroup::GetNext(ZORMessage*& instance) {
  if (m_cursor < 0 || m_cursor >= GetNumGroups()) return false;
  instance = m_instances[static_cast<size_t>(m_cursor++)].get();
  return m_cursor < GetNumGroups();
}

int32_t ZORRepGroup::AddGroup(const ZORMessage& instance) {
  m_instances.push_back(std::make_unique<ZORMessage>(instance));
  return GetNumGroups();
}

void ZORRepGroup::Copy(ZORRepGroup* other) {
  if (!other || other == this || other->GetNumGroups() == 0) return;
  other->Start();
  ZORMessage* instance = nullptr;
  for (int32_t i = 0, n = other->GetNumGroups(); i < n; ++i) {
    other->GetNext(instance);
    AddGroup(*instance);
  }
}

ZORMessage& ZORRepGroup::AddNew() {
  m_instances.push_back(std::make_unique<ZORMessage>());
  return *m_instances.back();
}
