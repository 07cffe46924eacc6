// Messages in the log: the native text, the validation dump, and no
// password value anywhere.
#include <gtest/gtest.h>

#include <zortest/log_capture.h>
#include "variant.h"

namespace {

ZORMessage Login() {
  ZORMessage m;
  m.SetMessageType('L');
  m.SetMessageField(100, "joe");
  m.SetMessageField(101, "secret");
  m.SetMessageField(133, "Psecret");
  m.SetMessageField(102, 0.5);
  return m;
}

TEST(ZSUITE(Log), NativeTextWithPasswordsRedacted) {
  // Lines logged earlier are taken out first, so the counts below cover this test alone.
  TakeLoggedLines();
  ZORMessage m = Login();
  m.Log("Sending", 3);
  // With a null prefix the text starts at the message type, without a leading space.
  m.Log(nullptr, 2);
  auto lines = TakeLoggedLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].severity, 3);
  EXPECT_EQ(lines[0].text, "Sending L|100=joe;101=***;133=***;102=.5");
  EXPECT_EQ(lines[1].severity, 2);
  EXPECT_EQ(lines[1].text, "L|100=joe;101=***;133=***;102=.5");
  EXPECT_EQ(m.GetMessageDirect(), "L|100=joe;101=secret;133=Psecret;102=.5\n");  // the wire keeps them
}

TEST(ZSUITE(Log), ValidationDump) {
  TakeLoggedLines();
  ZORMessage m = Login();
  m.DoValidationTest();
  auto lines = TakeLoggedLines();
  // Heading, msg and fix lines, one line for each of the four fields, and the closing stars: 3 + 4
  // + 1 = 8.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0].text, "ZORMessage::DoValidationTest" + std::string(35, '*'));
  EXPECT_EQ(lines[1].text, "msg=[L|100=joe;101=***;133=***;102=.5]");
  EXPECT_EQ(lines[2].text.substr(0, 5), "fix=[");
  // The \x01 ends the FIX field, so the match proves the stars are the whole value.
  EXPECT_NE(lines[2].text.find("554=***\x01"), std::string::npos);
  EXPECT_EQ(lines[3].text, "fid=[100] CString=[joe] char=[joe] int=[0] double=[0]");
  // The numeric forms are masked as well, not just the text.
  EXPECT_EQ(lines[4].text, "fid=[101] CString=[***] char=[***] int=[***] double=[***]");
  EXPECT_EQ(lines[6].text, "fid=[102] CString=[.5] char=[.5] int=[0] double=[0.5]");
  EXPECT_EQ(lines[7].text, std::string(64, '*'));
  for (const LoggedLine& line : lines) {
    EXPECT_EQ(line.severity, 2);
    EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
  }
}

TEST(ZSUITE(Log), FixWireTextRedacted) {
  // The literals are split after each \x01 because a hex escape would otherwise swallow following
  // digits, as in \x019. Fields 9 and 10 must come back unchanged although the masked value is one
  // character shorter.
  std::string wire = "8=FIX.4.1\x01" "9=20\x01" "35=A\x01" "49=joe\x01" "554=hash\x01" "10=123\x01\n";
  EXPECT_EQ(ZORMessage::RedactForLog(wire),
            "8=FIX.4.1\x01" "9=20\x01" "35=A\x01" "49=joe\x01" "554=***\x01" "10=123\x01\n");
}

}  // namespace
