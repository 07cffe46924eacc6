/*
 * Moves one position through the text: "a;b\nc" cut at ';' gives "a", "b", then empty fields, and
 * "\nc" remains.
 */
#include "Parser.h"

Parser::Parser(const char* text, char separator) : m_separator(separator), m_text(text ? text : "") {}

std::string Parser::GetNext() {
  const size_t end = m_text.find_first_of(std::string{m_separator, '\n'}, m_position);
  const size_t stop = end == std::string::npos ? m_text.size() : end;
  std::string field = m_text.substr(m_position, stop - m_position);
  m_position = stop;
  if (stop < m_text.size() && m_text[stop] == m_separator) ++m_position;
  return field;
}

std::string Parser::GetRemaining() {
  // At the end the position equals the size, which substr accepts and answers with an empty text.
  std::string rest = m_text.substr(m_position);
  m_position = m_text.size();
  return rest;
}
