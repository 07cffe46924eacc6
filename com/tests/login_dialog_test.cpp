// The login dialog as a user meets it, through the window driver: the
// remembered values it opens with, where the focus goes, when OK is
// enabled, the host list, what OK writes to the settings and Cancel does
// not, the stored password's form, and the Traditional Chinese labels.
#include <gtest/gtest.h>

#include <zortest/dialog_script.h>
#include <zortest/log_record.h>
#include <zortest/snapshot.h>
#include <zortest/temp_dir.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "CMainLoginDlg.h"
#include "ComResources.h"
#include "DisclaimerPage.h"
#include "ObfuscateString.h"
#include "testservers/test_key_pair.h"
#include "ui/driver.h"
#include "win/resource.h"
#include "win/timer_clock.h"
#include "zddll.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CRegistry.h"

namespace {

using Steps = std::function<void(HWND dialog)>;

// Each test gets its own registry folder, key pair and hand-driven clock. A test prepares the
// settings, runs the modal dialog with a script of steps, then checks the dialog's getters and
// what is left in the settings.
class LoginDialog : public ::testing::Test {
 protected:
  // The registry is redirected first, so that the settings made below land in the temporary
  // folder. The key file must be saved and named before a password is enciphered, by Remember or
  // by the dialog.
  void SetUp() override {
    dir.UseForRegistry();
    key.save(dir / "perms.key");
    zd_setStringValue("GlobalSettings", "EncryptionKeyFile", (dir / "perms.key").c_str());
    ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
    RegisterDisclaimerPage(AfxGetResourceHandle());
    SetTimerClock(clock);
  }
  // The clock and the login language are process-wide and would otherwise carry over into the next
  // test.
  void TearDown() override {
    SetTimerClock(nullptr);
    CBrandedResources::SetLoginLanguage(0);
  }

  static std::unique_ptr<CZorRegistry> Settings() {
    auto reg = std::make_unique<CZorRegistry>();
    EXPECT_TRUE(reg->Open());
    return reg;
  }
  // What a user finds in the settings after a login that saved this password.
  void Remember(const std::string& user, const std::string& password) {
    auto reg = Settings();
    reg->SetString("UserName", user.c_str());
    char cipher[512] = {};
    // Takes the same two steps as the dialog's OK, encipher and then scramble, so that the dialog
    // can undo them when it opens.
    const int n = zor_encryptString(password.c_str(), cipher, sizeof cipher);
    ASSERT_EQ(n, 65);
    ObfuscateString(cipher);
    // Stores n + 1 bytes, 65 characters and the closing zero, 66 in all; the test of OK expects
    // the same size from the dialog.
    ASSERT_TRUE(reg->SetBinary("HostsPos", cipher, static_cast<DWORD>(n + 1)));
  }
  // The start-up timer's turn: the dialog takes the focus.
  static void StartUp(const std::shared_ptr<ManualTimerClock>& clock, HWND dialog) {
    // The clock moves only when told to, so the timer falls due at once instead of after a real
    // wait. The messages must still be pumped before the focus arrives.
    clock->Advance(CMainLoginDlg::kStartTimerMs);
    ASSERT_TRUE(zorui::PumpUntil([&] { return GetFocus() != nullptr && IsChild(dialog, GetFocus()); },
                                 std::chrono::seconds(10)));
  }
  // Runs the dialog with the steps; answers its result.
  static INT_PTR Run(CMainLoginDlg& dlg, Steps steps) {
    // DoModal does not return until the dialog ends, so the driver has to be in place before it is
    // called.
    zortest::DialogScript driver(std::move(steps));
    return dlg.DoModal();
  }
  static HWND Item(HWND dialog, int id) { return zorui::Find(dialog, id); }

  // Declared first, so the folder outlives the other members.
  zortest::TempDir dir;
  testservers::TestKeyPair key = testservers::TestKeyPair::generate();
  std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>();
};

TEST_F(LoginDialog, OpensWithTheRememberedValuesAndTheFocusOnTheSelectedUserName) {
  Remember("alice", "s3cret pw");
  CMainLoginDlg dlg;
  ZorWindowState user, password, save, ok;
  DWORD selection = 0;
  std::string caption;
  const INT_PTR result = Run(dlg, [&](HWND dialog) {
    // Without the timer's turn the focus would not be set yet, and the focus and selection read
    // below would mean nothing.
    StartUp(clock, dialog);
    user = zorui::State(Item(dialog, CMainLoginDlg::IDC_USERNAME));
    password = zorui::State(Item(dialog, CMainLoginDlg::IDC_PASSWORD));
    save = zorui::State(Item(dialog, CMainLoginDlg::IDC_SAVE_PASSWORD));
    // States are copied out while the dialog is open; its windows are gone once DoModal returns,
    // and the checks come after that.
    ok = zorui::State(Item(dialog, IDOK));
    // EM_GETSEL returns the start in the low word and the end in the high word: 0 and 5 for
    // "alice", hence 5 << 16 below.
    selection = static_cast<DWORD>(SendMessage(Item(dialog, CMainLoginDlg::IDC_USERNAME), EM_GETSEL, 0, 0));
    caption = ZorGetWindowText(dialog);
    zorui::Click(Item(dialog, IDOK));
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(user.text, "alice");
  EXPECT_TRUE(user.focused);
  EXPECT_EQ(selection, (5u << 16)) << "the whole user name is selected";
  EXPECT_EQ(password.text, "s3cret pw");
  EXPECT_EQ(save.checked, 1);
  EXPECT_TRUE(ok.enabled);
  EXPECT_EQ(caption, CBrandedResources::GetAppName() + " Login");
  EXPECT_EQ(dlg.GetUserNameA(), "alice");
  EXPECT_EQ(dlg.GetPassword(), "s3cret pw");
  // Opening the dialog with a stored password and pressing OK must not put any of its text in the
  // log.
  for (const LoggedLine& line : zortest::AllLoggedLines())
    EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << "logged: " << line.text;
}

TEST_F(LoginDialog, TheFocusGoesToThePasswordOnlyWhenTheUserNameIsKnownAndThePasswordIsNot) {
  struct Case {
    const char* user;
    const char* password;
    int focused;
  };
  // With a known user and no password the password field gets the focus. With neither, or with
  // both, it is the user name field.
  for (const Case& c : {Case{"alice", nullptr, CMainLoginDlg::IDC_PASSWORD},
                        Case{nullptr, nullptr, CMainLoginDlg::IDC_USERNAME},
                        Case{"alice", "secret", CMainLoginDlg::IDC_USERNAME}}) {
    {
      // Clears what the case before left, so that each one starts from exactly its own values; the
      // inner block closes this handle before the dialog opens.
      auto reg = Settings();
      reg->DeleteValue("UserName");
      reg->DeleteValue("HostsPos");
    }
    // Remember writes the user and the password; a case with only a user must write the name
    // alone, or the password would count as known.
    if (c.password) Remember(c.user, c.password);
    else if (c.user) Settings()->SetString("UserName", c.user);
    CMainLoginDlg dlg;
    int focused = 0;
    Run(dlg, [&](HWND dialog) {
      StartUp(clock, dialog);
      focused = GetDlgCtrlID(GetFocus());
    });
    EXPECT_EQ(focused, c.focused) << (c.user ? c.user : "(no user)") << " / " << (c.password ? "password" : "none");
  }
}

TEST_F(LoginDialog, OKIsEnabledOnlyWithAUserNameAndAPasswordThatAreNotBlank) {
  CMainLoginDlg dlg;
  std::vector<bool> enabled;
  const INT_PTR result = Run(dlg, [&](HWND dialog) {
    HWND ok = Item(dialog, IDOK);
    // OK is sampled four times: on opening, with a user only, with a password of blanks, and with
    // a real one. Only the last may enable it.
    enabled.push_back(IsWindowEnabled(ok));
    zorui::Type(Item(dialog, CMainLoginDlg::IDC_USERNAME), "  bob ");
    enabled.push_back(IsWindowEnabled(ok));
    zorui::Type(Item(dialog, CMainLoginDlg::IDC_PASSWORD), "   ");
    enabled.push_back(IsWindowEnabled(ok));
    zorui::Type(Item(dialog, CMainLoginDlg::IDC_PASSWORD), " hunter2 ");
    enabled.push_back(IsWindowEnabled(ok));
    // Enter goes to the dialog as a key instead of a click on OK, so the default button is tested
    // too.
    zorui::Key(VK_RETURN);
  });
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(result, IDOK) << "Enter presses the default button";
  EXPECT_EQ(dlg.GetUserNameA(), "bob");
  EXPECT_EQ(dlg.GetPassword(), "hunter2");
}

// A host list of three elements, one without tabs.
struct HostList {
  // An element is name, id and version, parted by tabs, with commas inside the version:
  // "Alpha\t25\t1,5" gives Alpha, 25 and "1.5". "Gamma" has the name alone and gives id 0 and an
  // empty version.
  HostList() {
    hosts = SafeArrayCreateVector(VT_BSTR, 0, 3);
    const char* texts[] = {"Alpha\t25\t1,5", "Beta\t7\t2,0,1", "Gamma"};
    for (LONG i = 0; i < 3; ++i) {
      BSTR text = ZorBstrFromUtf8(texts[i]);
      // SafeArrayPutElement stores its own copy of the string, so the one made here is freed right
      // after.
      SafeArrayPutElement(hosts, &i, text);
      SysFreeString(text);
    }
  }
  ~HostList() { SafeArrayDestroy(hosts); }
  SAFEARRAY* hosts;
};

TEST_F(LoginDialog, HostsAreNamedFromTheirElementsAndTheChosenOneGivesIdVersionAndIndex) {
  Settings()->SetDWORD("HostsIdx", 7);  // out of range: the first host
  struct Case {
    int pick;
    LONG id;
    const char* version;
  };
  // A pick of -1 leaves the selection alone. In that first case the stored 7 is beyond the three
  // hosts, so host 0 is selected and written back; the later cases start from the index the case
  // before saved.
  for (const Case& c : {Case{-1, 25, "1.5"}, Case{1, 7, "2.0.1"}, Case{2, 0, ""}}) {
    // Declared before the dialog, so the array is still there for as long as the dialog exists.
    HostList list;
    Remember("alice", "secret");
    CMainLoginDlg dlg;
    dlg.SetHosts(list.hosts);
    ZorWindowState combo;
    Run(dlg, [&](HWND dialog) {
      HWND box = Item(dialog, CMainLoginDlg::IDC_HOSTS);
      combo = zorui::State(box);
      if (c.pick >= 0) zorui::Select(box, c.pick);
      zorui::Click(Item(dialog, IDOK));
    });
    EXPECT_EQ(combo.items, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_TRUE(combo.visible);
    EXPECT_EQ(dlg.GetHostId(), c.id);
    EXPECT_EQ(dlg.GetHostVersion(), c.version);
    EXPECT_EQ(dlg.GetHostsIndex(), c.pick < 0 ? 0 : c.pick);
    // 99 is no index of this list, so a read that left it untouched would show.
    DWORD saved = 99;
    EXPECT_TRUE(Settings()->GetDWORD("HostsIdx", saved));
    EXPECT_EQ(saved, static_cast<DWORD>(c.pick < 0 ? 0 : c.pick));
  }
  // Without a host list the host controls are hidden and the caller's id stays.
  CMainLoginDlg dlg;
  dlg.SetHostId(25);
  // Starts as true, so the check also fails if the steps never ran.
  bool hostShown = true;
  Run(dlg, [&](HWND dialog) { hostShown = IsWindowVisible(Item(dialog, CMainLoginDlg::IDC_HOSTS)); });
  EXPECT_FALSE(hostShown);
  EXPECT_EQ(dlg.GetHostId(), 25);
}

TEST_F(LoginDialog, OKStoresThePasswordEncipheredAndScrambledOrRemovesItAndAlwaysRemovesTheOldForm) {
  // A value in the old form is planted so that its removal can be seen.
  Settings()->SetString("PW", "old");
  CMainLoginDlg first;
  Run(first, [&](HWND dialog) {
    zorui::Type(Item(dialog, CMainLoginDlg::IDC_USERNAME), "carol");
    zorui::Type(Item(dialog, CMainLoginDlg::IDC_PASSWORD), "pa55");
    // Nothing is remembered yet, so the box starts unchecked and this click checks it.
    zorui::Click(Item(dialog, CMainLoginDlg::IDC_SAVE_PASSWORD));
    zorui::Click(Item(dialog, IDOK));
  });
  auto reg = Settings();
  EXPECT_FALSE(reg->HasValue("PW"));
  std::string user;
  EXPECT_TRUE(reg->GetString("UserName", user));
  EXPECT_EQ(user, "carol");
  std::vector<BYTE> stored;
  ASSERT_TRUE(reg->GetBinary("HostsPos", stored));
  ASSERT_EQ(stored.size(), 66u) << "65 characters of cipher text and the zero";
  EXPECT_EQ(stored.back(), 0);
  EXPECT_EQ(std::memchr(stored.data(), 0, 65), nullptr) << "the scrambled text holds no zero before its end";
  // Leaves out the closing zero, as the key is asked to decrypt the 65 characters alone.
  std::string cipher(stored.begin(), stored.end() - 1);
  EXPECT_NE(cipher[0], 'P') << "scrambled";
  // Scrambling is its own inverse: a second pass over the stored text gives the cipher text, which
  // begins with 'P'.
  ObfuscateString(cipher.data());
  EXPECT_EQ(cipher[0], 'P');
  // Decrypting with the test's private key shows that the dialog enciphered with the key file
  // named in the settings.
  EXPECT_EQ(key.decrypt(cipher), std::optional<std::string>("pa55")) << "the permission server's cipher";

  // The next dialog restores it; unchecking "Save password" removes it.
  reg->SetString("PW", "old");
  CMainLoginDlg second;
  int saveChecked = -1;
  Run(second, [&](HWND dialog) {
    saveChecked = zorui::State(Item(dialog, CMainLoginDlg::IDC_SAVE_PASSWORD)).checked;
    // The box opens checked because a password was restored, so one click unchecks it. The
    // password stays usable for this login, and only the stored copy goes.
    zorui::Click(Item(dialog, CMainLoginDlg::IDC_SAVE_PASSWORD));
    zorui::Click(Item(dialog, IDOK));
  });
  EXPECT_EQ(saveChecked, 1);
  EXPECT_EQ(second.GetPassword(), "pa55");
  EXPECT_FALSE(reg->HasValue("HostsPos"));
  EXPECT_FALSE(reg->HasValue("PW"));
}

// The name is typed before Cancel, so there is something that could wrongly be saved; the old "PW"
// value shows that removal, too, belongs to OK alone.
TEST_F(LoginDialog, CancelWritesNothing) {
  Settings()->SetString("PW", "old");
  CMainLoginDlg dlg;
  const INT_PTR result = Run(dlg, [&](HWND dialog) {
    zorui::Type(Item(dialog, CMainLoginDlg::IDC_USERNAME), "dave");
    zorui::Click(Item(dialog, IDCANCEL));
  });
  EXPECT_EQ(result, IDCANCEL);
  auto reg = Settings();
  EXPECT_TRUE(reg->HasValue("PW"));
  EXPECT_FALSE(reg->HasValue("UserName"));
}

TEST_F(LoginDialog, APasswordThatCannotBeReadBackLeavesTheFieldEmptyAndSaveUnchecked) {
  Settings()->SetString("UserName", "alice");
  const char garbage[] = "not a cipher text";
  // The bytes are neither scrambled nor cipher text, so reading them back must fail quietly: the
  // dialog still opens, just without a password.
  Settings()->SetBinary("HostsPos", garbage, sizeof garbage);
  CMainLoginDlg dlg;
  ZorWindowState password, save;
  Run(dlg, [&](HWND dialog) {
    password = zorui::State(Item(dialog, CMainLoginDlg::IDC_PASSWORD));
    save = zorui::State(Item(dialog, CMainLoginDlg::IDC_SAVE_PASSWORD));
  });
  EXPECT_EQ(password.text, "");
  EXPECT_EQ(save.checked, 0);
}

// The box is shown only if the setting already exists, and pressing OK does not create it.
TEST_F(LoginDialog, TheOnDemandChoiceShowsWhereItIsSetAndHostTenAlwaysStoresItOff) {
  struct Case {
    bool present;
    const char* host;
    DWORD stored;
  };
  // In turn: no setting, so the box is hidden and nothing is written; a setting and host 25, which
  // stores the checked box as 1; and host 10, which stores 0 although the box is checked just the
  // same.
  for (const Case& c : {Case{false, "Plain\t25\t1", 0}, Case{true, "Plain\t25\t1", 1}, Case{true, "Ten\t10\t1", 0}}) {
    auto reg = Settings();
    reg->DeleteValue("OnDemand");
    if (c.present) reg->SetDWORD("OnDemand", 1);
    SAFEARRAY* hosts = SafeArrayCreateVector(VT_BSTR, 0, 1);
    LONG index = 0;
    BSTR text = ZorBstrFromUtf8(c.host);
    SafeArrayPutElement(hosts, &index, text);
    SysFreeString(text);
    Remember("alice", "secret");
    CMainLoginDlg dlg;
    dlg.SetHosts(hosts);
    ZorWindowState box;
    Run(dlg, [&](HWND dialog) {
      box = zorui::State(Item(dialog, CMainLoginDlg::IDC_ON_DEMAND));
      zorui::Click(Item(dialog, IDOK));
    });
    // The array belongs to the test, and it is destroyed only once the dialog has run.
    SafeArrayDestroy(hosts);
    EXPECT_EQ(box.visible, c.present);
    // Holds for the hidden box as well, so visibility has to be checked apart from the check mark.
    EXPECT_EQ(box.checked, 1) << "on demand starts on";
    DWORD stored = 99;
    EXPECT_EQ(reg->GetDWORD("OnDemand", stored), c.present);
    // Where the setting was absent the read fails, and there is no stored value to compare.
    if (c.present) {
      EXPECT_EQ(stored, c.stored) << c.host;
    }
  }
}

TEST_F(LoginDialog, TheTraditionalChineseLabelsUseTheBig5CharacterSet) {
  // Set before the dialog is made, as the labels are looked at as soon as it is open; TearDown
  // sets the language back to 0.
  CBrandedResources::SetLoginLanguage(1);
  CMainLoginDlg dlg;
  std::vector<std::string> texts;
  std::vector<LOGFONT> fonts;
  Run(dlg, [&](HWND dialog) {
    for (int id : {CMainLoginDlg::IDC_USERNAME_LABEL, CMainLoginDlg::IDC_PASSWORD_LABEL, CMainLoginDlg::IDC_HOSTS_LABEL}) {
      HWND label = Item(dialog, id);
      texts.push_back(ZorGetWindowText(label));
      LOGFONT lf{};
      // If a label had no font, lf would stay zeroed and the checks on face name and weight below
      // would fail.
      if (CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(label, WM_GETFONT, 0, 0))))
        font->GetLogFont(&lf);
      fonts.push_back(lf);
    }
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"\u7528\u6236\u540d", "\u5bc6\u78bc", "\u4e3b\u6a5f"}));
  ASSERT_EQ(fonts.size(), 3u);
  for (const LOGFONT& lf : fonts) {
    EXPECT_EQ(lf.lfCharSet, CHINESEBIG5_CHARSET);
    EXPECT_STREQ(lf.lfFaceName, "MingLiU");
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  }
}

TEST_F(LoginDialog, APictureOfTheDialogWithHostsAndTheSupportLine) {
  const std::map<UINT, std::string> brand = {{CMainLoginDlg::kSupportPhoneString, "call 1-800-555-0134"}};
  // The table is handed over by address, so brand must live until the pointer is reset after the
  // dialog.
  CBrandedResources::SetStringTable(&brand);
  Remember("alice", "secret");
  HostList list;
  CMainLoginDlg dlg;
  dlg.SetHosts(list.hosts);
  ::testing::AssertionResult picture = ::testing::AssertionFailure();
  ZorWindowState phone;
  Run(dlg, [&](HWND dialog) {
    phone = zorui::State(Item(dialog, CMainLoginDlg::IDC_SUPPORT_PHONE));
    // Taken while the dialog is open. The result was set to failure beforehand, so steps that
    // never ran cannot pass.
    picture = zortest::Snapshot(dialog, "login-dialog");
  });
  CBrandedResources::SetStringTable(nullptr);
  EXPECT_TRUE(picture);
  EXPECT_TRUE(phone.visible);
  EXPECT_EQ(phone.text, "call 1-800-555-0134") << "no web link before it";
}

TEST(ObfuscateString, GivesTheTextBackAndNeverZeroesACipherCharacter) {
  // Every character a cipher text may hold, at every position a 512-byte buffer has.
  const std::string alphabet = "P0123456789abcdef";
  for (char c : alphabet) {
    // 511 characters and the closing zero fill the 512 bytes that Remember uses for its buffer.
    std::string text(511, c);
    std::string scrambled = text;
    ObfuscateString(scrambled.data());
    // The length must survive, because a zero byte inside would cut the text short for code that
    // reads it as a C string.
    ASSERT_EQ(std::strlen(scrambled.c_str()), text.size()) << "a zero byte for '" << c << "'";
    // A position that leaves its character unchanged would not scramble it at all, so each one is
    // checked.
    for (size_t i = 0; i < text.size(); ++i) ASSERT_NE(scrambled[i], text[i]) << "key byte 0 at " << i;
    ObfuscateString(scrambled.data());
    EXPECT_EQ(scrambled, text);
  }
}

}  // namespace
