// The order-event sounds on a sound object made in this process without a
// session manager (its file is "-ZorSounds.xml" in the test's data
// folder), heard through a recording output.
#include <gtest/gtest.h>

#include <zortest/file_text.h>
#include <zortest/sound_recorder.h>
#include <zortest/temp_dir.h>

#include "CZorSounds.h"
#include "zddll.h"
#include "zorcommon/DataPath.h"

namespace {
using zortest::SoundRecorder;

// Gives each test a fresh object and an empty folder of its own, so neither settings nor the
// permission to save pass from one test to the next.
class SoundsObject : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.UseForRegistry();
    // Set before the object is made, so its file is looked for in the temporary folder.
    zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_EQ(CComObject<CZorSounds>::CreateInstance(&sounds), S_OK);
    // CreateInstance hands out an object with a count of zero; this reference is the test's own,
    // given back in TearDown.
    sounds->AddRef();
  }
  void TearDown() override {
    // Released while COM is still initialised, as the object holds a marshaler made by COM.
    sounds->Release();
    CoUninitialize();
  }
  // Checks the call's S_OK apart from its outcome, which comes back as the result.
  bool Serialize(bool save) {
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(sounds->Serialize(save ? VARIANT_TRUE : VARIANT_FALSE, &done), S_OK);
    return done == VARIANT_TRUE;
  }
  CSoundArray Array() {
    BOOL on = FALSE;
    CSoundArray out;
    sounds->CopySettings(on, out);
    return out;
  }
  static std::string File() { return GetDataPath("-ZorSounds.xml"); }
  // The path goes in without XML escaping, so it must not hold characters such as & or <.
  static std::string Sound(LONG event, int enabled, const std::string& path) {
    return "<CSound><Event>" + std::to_string(event) + "</Event><Enabled>" + std::to_string(enabled) +
           "</Enabled><Path>" + path + "</Path></CSound>";
  }

  zortest::TempDir dir;
  CComObject<CZorSounds>* sounds = nullptr;
};

TEST_F(SoundsObject, ANewUserHasEightSilentEventsAndSavesOnlyOnceLoaded) {
  EXPECT_FALSE(Serialize(true)) << "before the first load nothing is written";
  EXPECT_FALSE(std::filesystem::exists(File()));
  // No file is there, so the load reports failure, yet it also permits saving; without this step
  // the save further down would be refused like the first one.
  EXPECT_FALSE(Serialize(false));
  CSoundArray defaults = Array();
  ASSERT_EQ(defaults.size(), 8u);
  for (LONG i = 0; i < 8; ++i) {
    EXPECT_EQ(defaults[static_cast<size_t>(i)].m_lEvent, i);
    EXPECT_EQ(defaults[static_cast<size_t>(i)].m_strName, CSoundArray::kNames[i]);
    EXPECT_FALSE(defaults[static_cast<size_t>(i)].m_bEnabled);
  }
  EXPECT_EQ(std::string(CSoundArray::kNames[6]), "Order Partially Filled");
  VARIANT_BOOL on = VARIANT_TRUE;
  sounds->get_Enabled(&on);
  EXPECT_EQ(on, VARIANT_FALSE);

  CSoundArray edited = defaults;
  // The ampersand has to be escaped in the XML and come back unchanged.
  edited[5].m_strPath = dir / "fill & more.wav";
  edited[5].m_bEnabled = TRUE;
  EXPECT_TRUE(sounds->UpdateSettings(TRUE, edited));
  EXPECT_FALSE(sounds->UpdateSettings(TRUE, edited)) << "nothing changed";
  EXPECT_TRUE(Serialize(true));

  // A second object can know the edits only from the file, so equality below proves the round trip
  // and not just what the first object holds in memory.
  CComObject<CZorSounds>* again = nullptr;
  ASSERT_EQ(CComObject<CZorSounds>::CreateInstance(&again), S_OK);
  // Takes the first reference to the new object and frees it at the end of the test.
  CComPtr<IZorSounds> holder(again);
  VARIANT_BOOL done = VARIANT_FALSE;
  again->Serialize(VARIANT_FALSE, &done);
  EXPECT_EQ(done, VARIANT_TRUE);
  BOOL enabled = FALSE;
  CSoundArray read;
  again->CopySettings(enabled, read);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(read, edited);
  // Checked apart, because comparing sounds leaves their names out.
  EXPECT_EQ(read[5].m_strName, "Order Filled");
}

TEST_F(SoundsObject, ASixEventFileSpreadsItsPlacedSoundAndShiftsTheRest) {
  std::string six;
  // Even events are enabled and odd ones are not, so a wrong shift shows in the flags as well as
  // in the paths: old event 1, disabled, must turn up in slot 3.
  for (LONG i = 0; i < 6; ++i) six += Sound(i, i % 2 == 0, "/s/" + std::to_string(i) + ".wav");
  zortest::WriteFileText(File(), "<CZorSounds><Enabled>1</Enabled><CSoundArray>" + six + "</CSoundArray></CZorSounds>");
  EXPECT_TRUE(Serialize(false));
  CSoundArray read = Array();
  const char* paths[] = {"/s/0.wav", "/s/0.wav", "/s/0.wav", "/s/1.wav", "/s/2.wav", "/s/3.wav", "/s/4.wav", "/s/5.wav"};
  const BOOL enabled[] = {TRUE, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE, FALSE};
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].m_strPath, paths[i]);
    EXPECT_EQ(read[i].m_bEnabled, enabled[i]);
    EXPECT_EQ(read[i].m_lEvent, static_cast<LONG>(i));
    EXPECT_EQ(read[i].m_strName, CSoundArray::kNames[i]);
  }
}

// Three children are not the six-event form, so 7 stays 7. The later loads run on the same object,
// which shows what each one replaces and what it leaves.
TEST_F(SoundsObject, EventsOutsideTheEightAreIgnoredAndMissingPartsKeepTheDefaults) {
  zortest::WriteFileText(File(), "<CZorSounds><Enabled>1</Enabled><CSoundArray>" + Sound(9, 1, "/nine.wav") +
                                     Sound(-1, 1, "/minus.wav") + Sound(7, 1, "/seven.wav") +
                                     "</CSoundArray></CZorSounds>");
  EXPECT_TRUE(Serialize(false));
  CSoundArray expected;
  expected[7].m_strPath = "/seven.wav";
  expected[7].m_bEnabled = TRUE;
  EXPECT_EQ(Array(), expected);
  zortest::WriteFileText(File(), "<CZorSounds><Enabled>0</Enabled></CZorSounds>");
  EXPECT_TRUE(Serialize(false));
  // The sound in slot 7 from the load before must be gone.
  EXPECT_EQ(Array(), CSoundArray()) << "no CSoundArray: the defaults";
  zortest::WriteFileText(File(), "<Other/>");
  // The previous load switched the sounds off. Switching them on by hand makes a load that touches
  // the switch visible.
  sounds->put_Enabled(VARIANT_TRUE);
  EXPECT_TRUE(Serialize(false));
  VARIANT_BOOL on = VARIANT_FALSE;
  sounds->get_Enabled(&on);
  EXPECT_EQ(on, VARIANT_TRUE) << "no CZorSounds: the settings stay";
}

// The text breaks off inside an element, so it does not parse. As the file exists, the failed load
// does not permit saving, and the second call must leave the text as it is.
TEST_F(SoundsObject, AFileThatDoesNotReadIsNeverOverwritten) {
  zortest::WriteFileText(File(), "<CZorSounds><Enabled>");
  EXPECT_FALSE(Serialize(false));
  EXPECT_FALSE(Serialize(true));
  EXPECT_EQ(zortest::ReadFileText(File()), "<CZorSounds><Enabled>");
}

// Each case stops at a different gate: the object's switch, the event's own flag, the file's
// presence, its format, and the index range at both ends.
TEST_F(SoundsObject, PlayHandsOnlyAnEnabledEventsWaveFileToTheOutput) {
  SoundRecorder recorder;
  const std::string wave = dir / "ding.wav", text = dir / "text.wav";
  SoundRecorder::WriteWave(wave);
  zortest::WriteFileText(text, "not a sound file, but long enough");
  CSoundArray settings;
  settings[0].m_strPath = wave;
  settings[0].m_bEnabled = TRUE;
  settings[1].m_strPath = wave;  // disabled
  settings[2].m_strPath = dir / "missing.wav";
  settings[2].m_bEnabled = TRUE;
  settings[3].m_strPath = text;
  settings[3].m_bEnabled = TRUE;
  struct Case {
    const char* what;
    BOOL on;
    int index;
    VARIANT_BOOL played;
  } cases[] = {
      {"the switch off", FALSE, 0, VARIANT_FALSE},
      {"an enabled wave", TRUE, 0, VARIANT_TRUE},
      {"a disabled event", TRUE, 1, VARIANT_FALSE},
      {"a missing file", TRUE, 2, VARIANT_FALSE},
      {"not a wave file", TRUE, 3, VARIANT_FALSE},
      {"index 8", TRUE, 8, VARIANT_FALSE},
      {"index -1", TRUE, -1, VARIANT_FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sounds->UpdateSettings(c.on, settings);
    // Emptied for each case, or the one wave that plays would still be heard in the cases after
    // it.
    recorder.Clear();
    // Starts as true, so the cases that stay silent prove that Play writes the answer itself.
    VARIANT_BOOL played = VARIANT_TRUE;
    EXPECT_EQ(sounds->Play(static_cast<enumSound>(c.index), &played), S_OK);
    EXPECT_EQ(played, c.played);
    EXPECT_EQ(recorder.Heard(), c.played ? std::vector<std::string>{"play " + wave} : std::vector<std::string>{});
  }
  recorder.Clear();
  // Called on the sound and not on the object, so neither the object's switch nor the event's
  // disabled flag holds it back.
  EXPECT_TRUE(settings[1].Play(TRUE)) << "forced, as the page's test plays it";
  EXPECT_EQ(recorder.Heard(), std::vector<std::string>{"play " + wave});
}

}  // namespace
