/*
 * Reads the product version stamped into a 64-bit ELF file. Load walks the section headers to find
 * .zor_stamp and keeps the text that follows its key. A read error or an unexpected layout makes
 * it return false with an empty version.
 */
#include "zorcommon/CXVersionInfo.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace {
template <class T>
bool ReadAt(std::ifstream& in, uint64_t offset, T& out) {
  in.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&out), sizeof out));
}

bool ReadBytes(std::ifstream& in, uint64_t offset, uint64_t size, std::vector<char>& out) {
  // The limit applies to the section name table too.
  if (size > (1u << 20)) return false;  // a stamp section is a few bytes
  out.resize(size);
  in.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(size)));
}

// The bytes of the named section of a 64-bit ELF file.
bool FindSection(const char* path, const char* wanted, std::vector<char>& out) {
  std::ifstream in(path, std::ios::binary);
  Elf64_Ehdr eh{};
  // The header entry size must equal the struct's, because the offsets below are computed with
  // sizeof.
  if (!in || !ReadAt(in, 0, eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
      eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shstrndx == SHN_UNDEF || eh.e_shstrndx >= eh.e_shnum)
    return false;
  Elf64_Shdr names{};
  std::vector<char> table;
  // e_shstrndx is the index of the section that holds the names: index 30 with 64-byte headers
  // lies 1920 bytes past e_shoff.
  if (!ReadAt(in, eh.e_shoff + uint64_t{eh.e_shstrndx} * sizeof(Elf64_Shdr), names) ||
      !ReadBytes(in, names.sh_offset, names.sh_size, table))
    return false;
  for (uint16_t i = 0; i < eh.e_shnum; ++i) {
    Elf64_Shdr sh{};
    if (!ReadAt(in, eh.e_shoff + uint64_t{i} * sizeof(Elf64_Shdr), sh)) return false;
    if (sh.sh_name >= table.size()) continue;
    const char* name = table.data() + sh.sh_name;
    // A name with no terminator before the table's end is skipped, as strcmp would read past the
    // buffer.
    if (strnlen(name, table.size() - sh.sh_name) == table.size() - sh.sh_name) continue;
    if (std::strcmp(name, wanted) == 0 && sh.sh_type == SHT_PROGBITS) return ReadBytes(in, sh.sh_offset, sh.sh_size, out);
  }
  return false;
}
}  // namespace

bool CXVersionInfo::Load(const char* path) {
  m_productVersion.clear();
  std::vector<char> stamp;
  if (!path || !FindSection(path, ".zor_stamp", stamp)) return false;
  static constexpr const char kKey[] = "ProductVersion=";
  std::string text(stamp.data(), strnlen(stamp.data(), stamp.size()));
  if (text.compare(0, sizeof kKey - 1, kKey) != 0) return false;
  // sizeof counts the terminator, so 15 characters are removed: "ProductVersion=1.2" leaves "1.2".
  m_productVersion = text.substr(sizeof kKey - 1);
  return true;
}
