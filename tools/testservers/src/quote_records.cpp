#include "testservers/quote_records.h"

#include <variant>
#include <vector>

namespace testservers {

namespace {

// Each record is a table of line keys and members, read and written alike.
template <class R>
struct Field {
  const char* key;
  std::variant<std::string R::*, double R::*, int32_t R::*> member;
};

template <class R>
FeedLine write(const R& record, const std::vector<Field<R>>& fields, const std::string& verb) {
  FeedLine line(verb);
  for (const Field<R>& f : fields) std::visit([&](auto m) { line.add(f.key, record.*m); }, f.member);
  return line;
}

template <class R>
R read(const FeedLine& line, const std::vector<Field<R>>& fields) {
  R record;
  for (const Field<R>& f : fields) {
    if (auto m = std::get_if<std::string R::*>(&f.member)) record.**m = line.text(f.key);
    if (auto m = std::get_if<double R::*>(&f.member)) record.**m = line.number(f.key).value_or(0);
    if (auto m = std::get_if<int32_t R::*>(&f.member)) record.**m = line.integer(f.key).value_or(0);
  }
  return record;
}

using Q = QuoteRecord;
const std::vector<Field<Q>> kQuoteFields{
    {"sym", &Q::symbol},     {"mkt", &Q::market},       {"last", &Q::last},     {"bid", &Q::bid},
    {"ask", &Q::ask},        {"close", &Q::close},      {"high", &Q::high},     {"low", &Q::low},
    {"open", &Q::open},      {"strike", &Q::strike},    {"bidsz", &Q::bidSize}, {"asksz", &Q::askSize},
    {"lastsz", &Q::lastSize}, {"vol", &Q::volume},      {"flags", &Q::flags},   {"expm", &Q::expiryMonth},
    {"expy", &Q::expiryYear}, {"time", &Q::time},       {"tick", &Q::tick}};

using P = PrintRecord;
const std::vector<Field<P>> kPrintFields{
    {"sym", &P::symbol}, {"mkt", &P::market},           {"price", &P::price},   {"size", &P::size},
    {"type", &P::type},  {"cond", &P::condition},       {"xcond", &P::conditionOffset},
    {"status", &P::status}, {"time", &P::time}};

using D = DepthRecord;
const std::vector<Field<D>> kDepthFields{
    {"sym", &D::symbol}, {"side", &D::side}, {"price", &D::price}, {"size", &D::size}};

}  // namespace

FeedLine QuoteRecord::toLine(const std::string& verb) const { return write(*this, kQuoteFields, verb); }
QuoteRecord QuoteRecord::fromLine(const FeedLine& line) { return read(line, kQuoteFields); }
FeedLine PrintRecord::toLine() const { return write(*this, kPrintFields, "T"); }
PrintRecord PrintRecord::fromLine(const FeedLine& line) { return read(line, kPrintFields); }
FeedLine DepthRecord::toLine() const { return write(*this, kDepthFields, "D"); }
DepthRecord DepthRecord::fromLine(const FeedLine& line) { return read(line, kDepthFields); }

}  // namespace testservers
