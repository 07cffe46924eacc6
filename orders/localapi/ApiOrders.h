// The local API client's requests, carried out through the order client's
// own Submit, Cancel and Replace on the order module's queue thread. None
// answers the client: it learns the outcome from the order server's
// messages that are forwarded to it.
#pragma once
#include <cstdint>

class CZorOrderClient;
class ZORMessage;

// One message of a logged-in client; clientHostId is the host id its login
// gave (-1 none). A client of host id 10, or any client while the session's
// host id is 10, is served silently, for its own calls only.
void GotApiMessage(CZorOrderClient& client, ZORMessage& message, int32_t clientHostId);
void PlaceApiOrder(CZorOrderClient& client, ZORMessage& message, bool silent);
void PlaceApiCancel(CZorOrderClient& client, ZORMessage& message, bool silent);
void PlaceApiReplace(CZorOrderClient& client, ZORMessage& message, bool silent);
