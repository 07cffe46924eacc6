// The order client's route collection: made at the client's construction,
// handed the preferences the client is given, handed out as its Routes.
#include <gtest/gtest.h>

#include "CZorOrderClient.h"
#include "CZorRoutes.h"
#include <zortest/fake_settings.h>

namespace {
using zortest::CFakePrefs;

TEST(OrderClientRoutes, TheCollectionDescribesRoutesFromTheClientsPreferences) {
  CComObject<CFakePrefs>* prefs = nullptr;
  ASSERT_EQ(CComObject<CFakePrefs>::CreateInstance(&prefs), S_OK);
  CComPtr<IUnknown> holdPrefs(prefs->GetUnknown());
  prefs->routeInfo["ZORR"] = "3,NAS";
  CComObject<CZorOrderClient>* client = nullptr;
  ASSERT_EQ(CComObject<CZorOrderClient>::CreateInstance(&client), S_OK);
  client->AddRef();
  ASSERT_EQ(client->SetPrefs(prefs->GetUnknown()), S_OK);
  CComPtr<IZorRoutes> handedOut;
  ASSERT_EQ(client->get_Routes(&handedOut), S_OK);
  ASSERT_TRUE(handedOut);
  // The order client itself adds the routes the server names.
  static_cast<CZorRoutes*>(handedOut.p)->Add("ZORR");
  client->Release();
  // The collection stays whole for whoever still holds it.
  CComPtr<IZorRoute> route;
  CComBSTR name("ZORR"), exchange("NAS");
  ASSERT_EQ(handedOut->Find(name, &route), S_OK);
  ASSERT_TRUE(route);
  VARIANT_BOOL stop = VARIANT_FALSE, nas = VARIANT_FALSE;
  route->get_AllowStop(&stop);
  route->IsExchangeSupported(exchange, &nas);
  EXPECT_EQ(stop, VARIANT_TRUE);
  EXPECT_EQ(nas, VARIANT_TRUE);
}
}  // namespace
