// The order types the order server knows only in a simpler form: a new order
// or a replace goes out with the base type and a text naming the original
// (the inbound direction maps the texts back). Read-only tables; any thread.
#pragma once
#include <cstdint>
#include <span>

class ZORMessage;

struct OrderTypeFold {
  int32_t given;      // 1007 as the caller set it
  int32_t sent;       // 1007 on the wire
  int32_t textField;  // 1011 or 1016
  const char* text;
};

// Every folded type; any other 1007 goes out unchanged.
std::span<const OrderTypeFold> OrderTypeFolds();

// For 'O' and 'T' messages with 1007: the folding above, in place.
void FoldOrderTypeForServer(ZORMessage& message);

// The account on the wire: 1012 with ':' between its parts, taken from 1012
// (';' replaced) or, when 1012 is absent, from 5000-5003 joined by ':'.
void WriteAccountForServer(ZORMessage& message);
