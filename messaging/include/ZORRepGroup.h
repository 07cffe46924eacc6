// ZORRepGroup: the instances of one repeating group, in the order added. The
// group owns its instance messages; the cursor serves Start/GetNext.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class ZORMessage;

class ZORRepGroup {
 public:
  ZORRepGroup();
  ZORRepGroup(const ZORRepGroup& other);
  ZORRepGroup& operator=(const ZORRepGroup&) = delete;
  ~ZORRepGroup();

  int32_t GetNumGroups() const { return static_cast<int32_t>(m_instances.size()); }
  bool GetGroup(int32_t index, ZORMessage*& instance) const;
  void Start() { m_cursor = 0; }
  // Hands out the instance at the cursor and advances; true when another
  // instance follows. With none left the pointer is untouched and the result
  // is false.
  bool GetNext(ZORMessage*& instance);
  // Appends a copy; returns the new count.
  int32_t AddGroup(const ZORMessage& instance);
  // Appends copies of every instance of other, walking it with its cursor.
  void Copy(ZORRepGroup* other);
  // Appends an empty instance and returns it (the codecs fill it in place).
  ZORMessage& AddNew();

 private:
  int32_t m_cursor = 0;
  std::vector<std::unique_ptr<ZORMessage>> m_instances;
};
