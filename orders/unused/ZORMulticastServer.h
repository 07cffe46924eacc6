// Sends texts and messages as UDP datagrams to an IPv4 multicast group
// (time-to-live 2), from the given interface or the default one. Started by
// the constructor, ended by the destructor; sends may come from any thread.
#pragma once
#include <netinet/in.h>

#include <string>

class ZORMessage;

class ZORMulticastServer {
 public:
  // address: "group:port".
  ZORMulticastServer(const char* address, const char* interfaceAddress);
  ZORMulticastServer(const char* group, const char* interfaceAddress, int port);
  ~ZORMulticastServer();
  ZORMulticastServer(const ZORMulticastServer&) = delete;
  ZORMulticastServer& operator=(const ZORMulticastServer&) = delete;

  // One datagram each; false (logged) when it was not sent.
  bool SendMessageA(const std::string& text);
  bool SendMessageA(const char* text);
  bool SendMessageA(const ZORMessage& message);  // its native text

 private:
  void StartMulticast();
  void EndMulticast();
  bool Send(const char* data, size_t size);

  int m_socket = -1;  // -1 when not started
  sockaddr_in m_destination{};
  int m_port = 0;
  int m_ttl = 2;
  std::string m_strGroup;
  std::string m_strInterface;  // empty: the default interface
};
