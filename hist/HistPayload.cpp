#include "HistPayload.h"

template <class Record>
enumHistErrorType DecodeHistPayload(const uint8_t*, size_t, std::vector<Record>& out) {
  out.clear();
  return errClientSideParsing;
}

template enumHistErrorType DecodeHistPayload<Kq_TICK>(const uint8_t*, size_t, std::vector<Kq_TICK>&);
template enumHistErrorType DecodeHistPayload<Kq_MINBAR>(const uint8_t*, size_t, std::vector<Kq_MINBAR>&);
template enumHistErrorType DecodeHistPayload<Kq_DAYBAR>(const uint8_t*, size_t, std::vector<Kq_DAYBAR>&);
