/*
 * Sorts errno values into the few Winsock numbers with one switch; a broken pipe counts as a
 * reset.
 */
#include "socket_errors.h"

#include <cerrno>

namespace zorquotes {

int32_t WsaErrorFromErrno(int error) {
  switch (error) {
    case 0:
      return 0;
    case ECONNREFUSED:
      return kWsaEConnRefused;
    case ETIMEDOUT:
      return kWsaETimedOut;
    case ECONNRESET:
    case EPIPE:
      return kWsaEConnReset;
    case ENETUNREACH:
    case ENETDOWN:
      return kWsaENetUnreach;
    case EHOSTUNREACH:
    case EHOSTDOWN:
      return kWsaEHostUnreach;
    case EACCES:
    case EPERM:
      return kWsaEAccess;
    // Unlisted values land here, so a nonzero errno never turns into 0.
    default:
      return kWsaEConnAborted;
  }
}

}  // namespace zorquotes
