// The baskets' files in the test's basket folder: the list file and the
// folder's files read at the load, the list written at the save, a basket's
// file found by its stored name whatever its case, renamed with it, and no
// basket name that reaches outside the folder.
#include <zortest/file_text.h>

#include <filesystem>
#include <string>
#include <vector>

#include "prefs_lists_fixture.h"

namespace {
using zortest::PrefsListsTest;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

class PrefsBasketsTest : public PrefsListsTest {
 protected:
  // The base SetUp runs first because folder is built from dir. The folder is not created here, so
  // a test can start without one.
  void SetUp() override {
    PrefsListsTest::SetUp();
    folder = dir / "Baskets";
  }
  // A basket folder holding the list file of these entries and the files.
  void Folder(const Strings& listed, const Strings& files) {
    fs::create_directories(folder);
    std::string list = "<BSKTS>";
    for (const std::string& name : listed) list += "<BSKT>" + name + "</BSKT>";
    zortest::WriteFileText(folder + "/ZORBSKT.MXL", list + "</BSKTS>");
    // Each file holds its own name as its text, so the content still tells after a rename which
    // file was moved.
    for (const std::string& file : files) zortest::WriteFileText(folder + "/" + file, file);
  }
  bool Exists(const std::string& file) { return fs::exists(folder + "/" + file); }
  bool Has(const char* name) { return prefs->HasBasket(name); }

  std::string folder;
};

// Zeta and Alpha come from the list, ZETA being the first name again in another case. Of the
// files, Alpha.xml and zeta.xml belong to names already taken, beta.XML counts despite the case of
// its extension, and notes.txt and ZORBSKT.xml.bak do not count. "G" comes before "b" in byte
// order, so Gamma precedes beta.
TEST_F(PrefsBasketsTest, TheLoadTakesTheListedNamesThenTheFolderFilesAndRefusesNamesThatActAsPaths) {
  Folder({"Zeta", "../Outside", "..", "", "sub\\x", "ZETA", "Alpha", "c:d"},
         {"Alpha.xml", "beta.XML", "Gamma.xml", "zeta.xml", "notes.txt", "ZORBSKT.xml.bak"});
  // A directory with a fitting name must not become a basket. Outside.xml really exists, so
  // "../Outside" is refused for its form and not for want of a file.
  fs::create_directories(folder + "/sub.xml");
  zortest::WriteFileText(dir / "Outside.xml", "outside");
  ASSERT_TRUE(Load(Document("")));
  EXPECT_EQ(Baskets(), "Zeta,Alpha,Gamma,beta") << "the folder's files in byte order of their names";
  EXPECT_TRUE(Has("ALPHA"));
  EXPECT_FALSE(Has("../Outside"));
  EXPECT_FALSE(Has(".."));
  EXPECT_TRUE(journal.Take().empty()) << "a load announces no basket";
}

TEST_F(PrefsBasketsTest, WithoutBasketsTheLoadMakesOneAndASaveKeepsTheListInMemoryAndInTheListFile) {
  ASSERT_TRUE(Load(Document("")));
  EXPECT_EQ(Baskets(), "Basket1") << "no folder yet";
  EXPECT_EQ(NewBasket("Orders"), "Orders");
  prefs->put_BasketOrder(CComBSTR("Orders,Basket1"));
  ASSERT_TRUE(Save());
  EXPECT_EQ(Baskets(), "Orders,Basket1") << "the save keeps the list";
  // A second save writes the list from memory again, so the file would lose its names if the first
  // save had emptied the list.
  ASSERT_TRUE(Save());
  EXPECT_EQ(zortest::ReadFileText(folder + "/ZORBSKT.MXL"), "<BSKTS><BSKT>Orders</BSKT><BSKT>Basket1</BSKT></BSKTS>");

  CComObject<CZorPrefs>* next = nullptr;
  ASSERT_EQ(CComObject<CZorPrefs>::CreateInstance(&next), S_OK);
  // CreateInstance hands out an object with a reference count of zero; held takes the first
  // reference, and its release at the end of the test frees the object.
  CComPtr<IZorPrefs> held(next);
  // The document text names no baskets, so the order expected below has to come from the list
  // file.
  next->InitPrefsXML(Document("").c_str());
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(next->Serialize(VARIANT_FALSE, VARIANT_FALSE, &done), S_OK);
  BSTR names = nullptr;
  next->GetBasketNames(&names);
  EXPECT_EQ(Text(names), "Orders,Basket1") << "the next session's order";
}

// Beta.xml and BETA.xml have to be two files, so this needs a file system that tells case apart.
// The names passed to RemoveBasket differ in case from the stored ones, while the events carry the
// stored names.
TEST_F(PrefsBasketsTest, ARemovalDeletesTheFileOfTheStoredNameWhateverItsCaseAndNothingOutsideTheFolder) {
  Folder({"Alpha", "Beta"}, {"ALPHA.xml", "Beta.xml", "BETA.xml"});
  zortest::WriteFileText(dir / "Alpha.xml", "outside");
  ASSERT_TRUE(Load(Document("<ConfirmBasket>0</ConfirmBasket>")));
  ASSERT_EQ(Baskets(), "Alpha,Beta");
  // Joined to the folder, "../Alpha" would lead to the Alpha.xml written beside it, which must
  // still be there at the end.
  prefs->RemoveBasket(CComBSTR("../Alpha"));
  EXPECT_EQ(Baskets(), "Alpha,Beta") << "no such basket";
  prefs->RemoveBasket(CComBSTR("alpha"));
  EXPECT_FALSE(Exists("ALPHA.xml"));
  prefs->RemoveBasket(CComBSTR("BETA"));
  EXPECT_FALSE(Exists("Beta.xml"));
  EXPECT_TRUE(Exists("BETA.xml")) << "the file of the stored name's own case goes first";
  EXPECT_TRUE(fs::exists(dir / "Alpha.xml"));
  EXPECT_EQ(Baskets(), "");
  EXPECT_EQ(journal.Take(), (Strings{"BasketRemoved(Alpha)", "BasketRemoved(Beta)"}));
}

TEST_F(PrefsBasketsTest, ARenameTakesTheFileAlongAndAFileThatCannotMoveKeepsTheName) {
  Folder({"Zeta", "Beta", "Orders"}, {"zeta.xml", "Beta.xml"});
  ASSERT_TRUE(Load(Document("")));
  EXPECT_EQ(prefs->RenameBasket(CComBSTR("ZETA"), CComBSTR("Omega")), S_OK);
  EXPECT_TRUE(Exists("Omega.xml"));
  EXPECT_FALSE(Exists("zeta.xml"));
  EXPECT_EQ(prefs->RenameBasket(CComBSTR("Orders"), CComBSTR("Desk")), S_OK) << "a basket without a file yet";
  // An unknown name is not an error, but it raises no event either.
  EXPECT_EQ(prefs->RenameBasket(CComBSTR("Nothing"), CComBSTR("Else")), S_OK);
  EXPECT_EQ(journal.Take(), (Strings{"BasketRenamed(Zeta,Omega)", "BasketRenamed(Orders,Desk)"}));

  // Beta.xml is there already, so the move fails: the call still returns S_OK, one message box
  // appears, and the name and both files stay as they were.
  EXPECT_EQ(prefs->RenameBasket(CComBSTR("Omega"), CComBSTR("Beta")), S_OK);
  EXPECT_EQ(boxes.Texts().size(), 1u) << "the file's error is shown";
  EXPECT_EQ(Baskets(), "Omega,Beta,Desk");
  EXPECT_EQ(zortest::ReadFileText(folder + "/Beta.xml"), "Beta.xml") << "never written over";
  EXPECT_EQ(zortest::ReadFileText(folder + "/Omega.xml"), "zeta.xml");
  for (const char* path : {"../Beta", "a/b", "a\\b", "..", ""})
    EXPECT_EQ(prefs->RenameBasket(CComBSTR("Beta"), CComBSTR(path)), E_INVALIDARG) << path;
  EXPECT_EQ(Baskets(), "Omega,Beta,Desk");
  EXPECT_TRUE(journal.Take().empty());

  BSTR path = nullptr;
  ASSERT_EQ(prefs->get_BasketDir(&path), S_OK);
  EXPECT_EQ(Text(path), folder);
}

}  // namespace
