// A fixed-capacity text under construction on the stack; appending past its
// capacity cuts the text instead of overflowing. Owned by one caller.
#pragma once
#include <cstring>
#include <string_view>

namespace zddll {

class TextBuilder {
 public:
  void Append(std::string_view s) {
    const size_t n = s.size() < kCapacity - len_ ? s.size() : kCapacity - len_;
    std::memcpy(buf_ + len_, s.data(), n);
    len_ += n;
  }
  // Digits with `separator` before every third digit counted from the right.
  void AppendGrouped(std::string_view digits, std::string_view separator) {
    for (size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) Append(separator);
      Append(digits.substr(i, 1));
    }
  }
  std::string_view View() const { return {buf_, len_}; }

 private:
  static constexpr size_t kCapacity = 1024;
  char buf_[kCapacity];
  size_t len_ = 0;
};

}  // namespace zddll
