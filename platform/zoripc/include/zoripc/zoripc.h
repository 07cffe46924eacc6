// The transport library: TCP client connections, listeners, FIX-framed
// connections and multicast receivers, known to callers by non-zero handles
// (never reused). Every data callback delivers exactly one whole message,
// followed by a NUL byte that `length` does not count: on native connections
// one "\n"-terminated line (the "\n" included), on FIX connections one message
// framed by its BodyLength and CheckSum fields, on multicast receivers one line
// of a datagram. A message longer than the size limit closes its connection
// with a log line. Callbacks run on the library's threads (one per connection
// and listener), so several connections may call at once; the connection
// callback of an accepted client comes before its data. The disconnect
// callback comes exactly once per connection, also after a local close, and
// the handle is invalid from then on. Any thread may call any entry point,
// also from inside a callback. The caller keeps its IPCCallbacks record alive
// while a handle that uses it is open.
#pragma once
#include <sys/socket.h>

#include <cstdint>

#include "win/wintypes.h"

struct IPCCallbacks {
  // An accepted client: its handle, address ("a.b.c.d") and port.
  void (*connection)(uint32_t handle, const char* address, int port);
  void (*data)(uint32_t handle, void* bytes, int length);
  void (*disconnect)(uint32_t handle);
};

// Default size limit of one message, in bytes (its "\n" counted).
constexpr uint32_t ZORIPC_DEFAULT_MAX_MESSAGE = 1u << 20;
// The most a stream connection reads from its socket at once.
constexpr uint32_t ZORIPC_READ_SIZE = 64 * 1024;

extern "C" {
// Listens on every address of the port, reusing it even while old
// connections linger. 0 on failure.
ZOR_PLATFORM_API uint32_t OpenListener(int port, IPCCallbacks* callbacks);
// Listens on 127.0.0.1 only: no other host can reach it.
ZOR_PLATFORM_API uint32_t OpenLoopbackListener(int port, IPCCallbacks* callbacks);
// Stops accepting; accepted connections stay open.
ZOR_PLATFORM_API bool CloseListener(uint32_t listener);

// Sends the bytes as they are, whole, before it returns; concurrent sends on
// one connection never interleave. False on a closed connection or a failed
// send (which closes the connection).
ZOR_PLATFORM_API bool SendData(uint32_t connection, void* bytes, int length);

// Flow control of a stream connection. While paused, the connection's
// socket is not read and no data callback comes, so the peer's sends wait on
// TCP's flow control; whole messages already read (at most one read) wait
// too, in order. A pause asked inside a data callback holds from the next
// message on; one asked elsewhere, once the callback under way has
// returned. Sending and closing go on as ever (a close while paused ends the
// connection at once, with its disconnect callback); the peer's end is seen
// once reading goes on, after every message that came before it. False for
// an unknown or closed handle, a listener or a multicast receiver.
ZOR_PLATFORM_API bool PauseReading(uint32_t connection);
ZOR_PLATFORM_API bool ResumeReading(uint32_t connection);
// A stream connection's socket receive buffer, in bytes (the system keeps
// up to twice that, and no longer sizes it itself): the most of the peer's
// data that waits unread while reading is paused. False for an unknown or
// closed handle, a listener or a multicast receiver, or a size refused.
ZOR_PLATFORM_API bool SetReceiveBuffer(uint32_t connection, int bytes);

// Connect at once, or answer 0.
ZOR_PLATFORM_API uint32_t OpenConnection(const char* host, int port, IPCCallbacks* callbacks);
ZOR_PLATFORM_API uint32_t OpenFIXConnection(const char* host, int port, IPCCallbacks* callbacks);
// The disconnect callback follows on the library's thread.
ZOR_PLATFORM_API bool CloseConnection(uint32_t connection);
// The address of a stream connection's peer, as its socket has it; false
// for a closed or unknown handle.
ZOR_PLATFORM_API bool GetPeerAddress(uint32_t connection, sockaddr_storage* address);

// Receivers of a multicast group's datagrams on the port; the Ex form joins
// on the local interface address `interfaceAddress`.
ZOR_PLATFORM_API uint32_t OpenMulticastConnection(const char* group, int port, IPCCallbacks* callbacks);
ZOR_PLATFORM_API uint32_t OpenMulticastConnectionEx(const char* interfaceAddress, const char* group, int port,
                                                    IPCCallbacks* callbacks);
ZOR_PLATFORM_API bool CloseMulticastConnection(uint32_t connection);

// Counted: each InitIPC is matched by one CloseIPC.
ZOR_PLATFORM_API void InitIPC();
ZOR_PLATFORM_API void CloseIPC();
// True: closing a connection resets it (no lingering) instead of the
// orderly end.
ZOR_PLATFORM_API void SetAbortiveCloseMode(bool abortive);
ZOR_PLATFORM_API bool IsValidConnection(uint32_t connection);
// True while a handle that uses the record is open or a callback through it
// may still run (a closed connection's disconnect notice included): a module
// that owns the record must not unload before this turns false.
ZOR_PLATFORM_API bool IsIPCCallbacksInUse(const IPCCallbacks* callbacks);

// Size limit for messages received from now on (0 restores the default).
ZOR_PLATFORM_API void SetMaxMessageSize(uint32_t bytes);
}
