// ServerClass: a listener of the transport library on 127.0.0.1 whose
// connection, data and disconnect callbacks reach the one live instance.
// The transport's threads run the callbacks, each under sm_sect; the
// instance starts receiving them at StartListening and stops at
// StopServing, both also under sm_sect, so a subclass that listens at the
// end of its constructor and stops first in its destructor is never called
// half-built or half-destroyed. A connection belongs to the instance that
// took its connection callback: its data and disconnect reach that instance
// only, never a later one, and nothing once that instance has stopped.
#pragma once
#include <cstdint>
#include <string>

#include "CSection.h"

class ZORMessage;

class ServerClass {
 public:
  explicit ServerClass(int port);
  virtual ~ServerClass();
  ServerClass(const ServerClass&) = delete;
  ServerClass& operator=(const ServerClass&) = delete;

  // One whole native message of an accepted connection.
  virtual void ReceiveMessage(uint32_t connection, ZORMessage& message);
  virtual void ReceiveConnection(uint32_t connection, const char* address, int port);
  virtual void ReceiveDisconnect(uint32_t connection);

  // Routes the callbacks here and opens the listener (0 kept when it fails).
  void StartListening();
  // Closes the listener and routes no more callbacks here, also none of the
  // connections it accepted, which stay open. Repeatable.
  void StopServing();

  // Texts shorter than 2 bytes or not native ("T|...") are ignored.
  void ReceiveData(uint32_t connection, void* bytes, int length);
  bool SendData(uint32_t connection, const std::string& text);
  bool CloseConnection(uint32_t connection);

  // While a callback through the servers' record may still come (the module
  // must not unload meanwhile).
  static bool TransportInUse();

 protected:
  static CSection sm_sect;

 private:
  static void ReceiveConnectionCallback(uint32_t connection, const char* address, int port);
  static void ReceiveDataCallback(uint32_t connection, void* bytes, int length);
  static void ReceiveDisconnectCallback(uint32_t connection);
  // The instance a connection belongs to, or null (under sm_sect).
  static ServerClass* OwnerOf(uint32_t connection);

  static ServerClass* sm_pStaticInstance;  // under sm_sect
  uint32_t m_hListener = 0;                // under sm_sect
  const int m_nPort;
};
