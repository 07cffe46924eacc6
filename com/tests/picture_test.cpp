// The session module's pictures and the picture holder that loads them:
// PNG pictures from the module's resources, from memory and files; what is
// no PNG picture leaves none.
#include <gtest/gtest.h>

#include <fstream>

#include <zortest/temp_dir.h>
#include "CPictureHolderEx.h"
#include "ComResources.h"
#include "mfc/afxfile.h"

namespace {

TEST(PictureHolder, LoadsPngPicturesOnly) {
  CPictureHolderEx picture;
  EXPECT_FALSE(picture.HasPicture());
  CSize size;
  EXPECT_FALSE(picture.GetDimensions(size));
  ASSERT_TRUE(picture.OleLoadPictureFromResource(IDI_ZORCOMMON_ICON, RT_ICON));
  EXPECT_TRUE(picture.IsBitmap());
  ASSERT_TRUE(picture.GetDimensions(size));
  EXPECT_EQ(size.cx, 32);
  EXPECT_EQ(size.cy, 32);
  const char notAPicture[] = "GIF89a";
  EXPECT_FALSE(picture.OleLoadPictureFromMemory(notAPicture, sizeof notAPicture));
  EXPECT_FALSE(picture.HasPicture()) << "a failed load leaves no picture";
  EXPECT_FALSE(picture.OleLoadPictureFromFile("/no/such/picture.png"));
  EXPECT_FALSE(picture.CreateFromEnhMetafile(nullptr, FALSE));
  ASSERT_TRUE(picture.OleLoadPictureFromResource(IDB_LOGIN_BANNER, RT_BITMAP, AfxGetResourceHandle()));
  ASSERT_TRUE(picture.GetDimensions(size));
  EXPECT_GT(size.cx, size.cy);
  EXPECT_FALSE(picture.OleLoadPictureFromResource(IDB_LOGIN_BANNER, RT_ICON)) << "not of that type";
}

// The same picture from a file by name, from an open file at its position,
// and from the resource's bytes.
TEST(PictureHolder, LoadsTheSamePictureFromAFileAnOpenFileAndMemory) {
  zortest::TempDir dir;
  CPictureHolderEx splash;
  ASSERT_TRUE(splash.OleLoadPictureFromResource(IDB_SPLASH, kPictureResourceType));
  const std::string path = dir / "splash.png";
  ASSERT_TRUE(splash.GetHandle()->WritePng(path));
  CPictureHolderEx fromFile, fromOpenFile;
  ASSERT_TRUE(fromFile.OleLoadPictureFromFile(path.c_str()));
  {
    // After a prefix the file's reader already took.
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(dir / "prefixed.bin", std::ios::binary) << "HEAD" << bytes;
  }
  CFile file((dir / "prefixed.bin").c_str(), CFile::modeRead);
  file.Seek(4, CFile::begin);
  ASSERT_TRUE(fromOpenFile.OleLoadPictureFromCFile(file));
  CSize a, b, c;
  ASSERT_TRUE(splash.GetDimensions(a) && fromFile.GetDimensions(b) && fromOpenFile.GetDimensions(c));
  EXPECT_EQ(a.cx, b.cx);
  EXPECT_EQ(a.cy, b.cy);
  EXPECT_EQ(a.cx, c.cx);
  EXPECT_EQ(a.cy, c.cy);
  for (auto [x, y] : {std::pair{0, 0}, {a.cx / 2, a.cy / 2}, {a.cx - 1, a.cy - 1}}) {
    EXPECT_EQ(fromFile.GetHandle()->Pixel(x, y), splash.GetHandle()->Pixel(x, y));
    EXPECT_EQ(fromOpenFile.GetHandle()->Pixel(x, y), splash.GetHandle()->Pixel(x, y));
  }
  file.Seek(0, CFile::begin);
  EXPECT_FALSE(fromOpenFile.OleLoadPictureFromCFile(file)) << "the prefix is no picture";
}

}  // namespace
