#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TestImages.h"
#include "toolkit/CxImage.h"

using testimg::Bmp;
using testimg::Picture;

namespace {

RGBQUAD Quad(BYTE r, BYTE g, BYTE b) {
    RGBQUAD q = {b, g, r, 0};
    return q;
}

bool SameRgb(RGBQUAD a, RGBQUAD b) {
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

std::string TempPath(const char* name) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    return bytes;
}

unsigned U32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (unsigned(b[at + 3]) << 24);
}

}  // namespace

TEST(CxImage, ConstructionDefaults) {
    CxImage img(0);
    EXPECT_FALSE(img.IsValid());
    EXPECT_EQ(img.GetBits(), nullptr);
    EXPECT_EQ(img.GetWidth(), 0);
    EXPECT_EQ(img.GetDpiX(), 96);
    EXPECT_EQ(img.GetHeader().biXPelsPerMeter, 3780);
    EXPECT_EQ(img.GetHeader().biYPelsPerMeter, 3780);
    EXPECT_STREQ(img.GetLastError(), "");
    img.SetDpiX(0);
    EXPECT_EQ(img.GetDpiX(), 96);
    EXPECT_EQ(img.GetHeader().biXPelsPerMeter, 3780);
    img.SetDpiY(300);
    EXPECT_EQ(img.GetHeader().biYPelsPerMeter, 11811);
}

TEST(CxImage, CreateRejectsEmptySizeAndKeepsNothing) {
    CxImage img(0);
    ASSERT_NE(img.Create(4, 4, 24, 0), nullptr);
    EXPECT_EQ(img.Create(0, 10, 24, 0), nullptr);
    EXPECT_STREQ(img.GetLastError(),
                 "CxImage::Create : width and height must be greater than zero");
    EXPECT_FALSE(img.IsValid());
    EXPECT_EQ(img.GetBits(), nullptr);
    EXPECT_EQ(img.Create(10, 0, 24, 0), nullptr);
}

TEST(CxImage, CreateRefusesHugeSizesWithoutOverflow) {
    struct Case { unsigned w, h, bpp; };
    const Case cases[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu, 24},  // product overflows 64 bits with the bit count
        {0x80000000u, 1, 1},             // wider than the header can say
        {100000, 100000, 24},            // beyond the memory limit
        {0x10000u, 0x10000u, 8},         // 2^32 bytes: over the limit
        {46341, 46341, 24},              // fits 32-bit pixel count but not the byte size
    };
    for (const Case& c : cases) {
        CxImage img(0);
        EXPECT_EQ(img.Create(c.w, c.h, c.bpp, 0), nullptr) << c.w << "x" << c.h;
        EXPECT_STREQ(img.GetLastError(), "CXIMAGE_MAX_MEMORY exceeded");
        EXPECT_FALSE(img.IsValid());
    }
}

TEST(CxImage, BitDepthIsNormalisedAndRowsPadded) {
    struct Case { unsigned w, bpp, wantBpp, wantRow, wantColours; };
    const Case cases[] = {
        {10, 32, 24, 32, 0}, {10, 16, 24, 32, 0}, {1, 24, 24, 4, 0}, {5, 24, 24, 16, 0},
        {10, 2, 4, 8, 16},   {10, 3, 4, 8, 16},   {10, 0, 1, 4, 2},  {33, 1, 1, 8, 2},
        {3, 8, 8, 4, 256},   {5, 8, 8, 8, 256},
    };
    for (const Case& c : cases) {
        CxImage img(0);
        BYTE* block = static_cast<BYTE*>(img.Create(c.w, 3, c.bpp, 1));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(img.GetBpp(), c.wantBpp) << "bpp " << c.bpp;
        EXPECT_EQ(img.GetEffWidth(), c.wantRow) << "w " << c.w << " bpp " << c.bpp;
        EXPECT_EQ(img.GetHeader().biClrUsed, c.wantColours);
        EXPECT_EQ(img.GetHeader().biSizeImage, c.wantRow * 3);
        EXPECT_EQ(img.GetSize(), 40 + c.wantColours * 4 + c.wantRow * 3);
        EXPECT_EQ(img.IsIndexed(), c.wantColours != 0);
        EXPECT_EQ(img.GetType(), 1u);
        // The block holds the header, then the palette, then the rows.
        EXPECT_EQ(reinterpret_cast<BITMAPINFOHEADER*>(block)->biWidth, long(c.w));
        EXPECT_EQ(img.GetBits(0), block + 40 + c.wantColours * 4);
        EXPECT_EQ(img.GetBits(2), block + 40 + c.wantColours * 4 + 2 * c.wantRow);
        EXPECT_EQ(img.GetBits(3), nullptr);
    }
}

TEST(CxImage, ScreenBitmapBecomes24Bit) {
    Picture p(100, 50, RGB(1, 2, 3));
    p.at(0, 0) = RGB(200, 100, 50);   // top-left
    p.at(0, 49) = RGB(10, 20, 30);    // bottom-left
    Bmp bmp(testimg::MakeScreenBitmap(p));
    ASSERT_NE(bmp.get(), nullptr);
    CxImage img(0);
    ASSERT_TRUE(img.CreateFromHBITMAP(bmp));
    EXPECT_EQ(img.GetBpp(), 24u);
    EXPECT_EQ(img.GetEffWidth(), 300u);
    EXPECT_EQ(img.GetSize(), 40u + 15000u);
    // Memory row 0 is the bottom row.
    EXPECT_TRUE(SameRgb(img.GetPixelColor(0, 0), Quad(10, 20, 30)));
    EXPECT_TRUE(SameRgb(img.GetPixelColor(0, 49), Quad(200, 100, 50)));
    // Reads outside give pixel (0, 0), the bottom-left one.
    EXPECT_TRUE(SameRgb(img.GetPixelColor(-1, 0), Quad(10, 20, 30)));
    EXPECT_TRUE(SameRgb(img.GetPixelColor(100, 49), Quad(10, 20, 30)));
    // Writes outside are ignored; inside they land.
    img.SetPixelColor(100, 0, RGB(9, 9, 9));
    img.SetPixelColor(5, 5, RGB(7, 8, 9));
    EXPECT_TRUE(SameRgb(img.GetPixelColor(5, 5), Quad(7, 8, 9)));
    // Back to a GDI bitmap: the same pixels.
    Bmp back(img.MakeBitmap());
    ASSERT_NE(back.get(), nullptr);
    Picture q = testimg::Read(back);
    EXPECT_EQ(q.at(0, 0), RGB(200, 100, 50));
    EXPECT_EQ(q.at(5, 44), RGB(7, 8, 9));
    EXPECT_EQ(q.at(50, 20), RGB(1, 2, 3));
}

TEST(CxImage, CreateFromHBITMAPFailures) {
    CxImage img(0);
    EXPECT_FALSE(img.CreateFromHBITMAP(nullptr));
    EXPECT_FALSE(img.IsValid());
    EXPECT_FALSE(img.CreateFromHBITMAP(reinterpret_cast<HBITMAP>(GetStockObject(WHITE_BRUSH))));
    // A handle that no longer names a bitmap reads as 0 x 0: Create's refusal.
    HBITMAP gone = testimg::MakeBitmap32(Picture(3, 3, RGB(1, 2, 3)));
    ASSERT_NE(gone, nullptr);
    DeleteObject(gone);
    CxImage stale(0);
    EXPECT_FALSE(stale.CreateFromHBITMAP(gone));
    EXPECT_FALSE(stale.IsValid());
    EXPECT_STREQ(stale.GetLastError(),
                 "CxImage::Create : width and height must be greater than zero");
}

TEST(CxImage, IndexedBitmapKeepsItsPalette) {
    std::vector<RGBQUAD> pal = {Quad(0, 0, 0), Quad(255, 0, 0), Quad(0, 255, 0)};
    Bmp bmp(testimg::MakeBitmap8(3, 2, pal, {0, 1, 2, 2, 1, 0}));
    CxImage img(0);
    ASSERT_TRUE(img.CreateFromHBITMAP(bmp));
    EXPECT_TRUE(img.IsIndexed());
    EXPECT_EQ(img.GetBpp(), 8u);
    // Top row (memory row 1): 0 1 2.
    EXPECT_EQ(img.GetPixelIndex(1, 1), 1);
    EXPECT_TRUE(SameRgb(img.GetPixelColor(2, 1), Quad(0, 255, 0)));
    EXPECT_TRUE(SameRgb(img.GetPixelColor(0, 0), Quad(0, 255, 0)));
    // Writes by colour go through the nearest palette entry.
    img.SetPixelColor(0, 1, RGB(250, 10, 10));
    EXPECT_EQ(img.GetPixelIndex(0, 1), 1);
}

TEST(CxImage, FourAndOneBitPixelPacking) {
    CxImage four(0);
    ASSERT_NE(four.Create(3, 1, 4, 0), nullptr);
    std::memset(four.GetBits(0), 0, four.GetEffWidth());
    four.SetPixelIndex(0, 0, 0xA);
    four.SetPixelIndex(1, 0, 0x15);  // only the low nibble is kept
    EXPECT_EQ(four.GetBits(0)[0], 0xA5);
    EXPECT_EQ(four.GetPixelIndex(0, 0), 0xA);
    EXPECT_EQ(four.GetPixelIndex(1, 0), 0x5);
    four.SetPixelIndex(5, 0, 3);  // outside: ignored
    EXPECT_EQ(four.GetBits(0)[1], 0);

    CxImage one(0);
    ASSERT_NE(one.Create(10, 1, 1, 0), nullptr);
    std::memset(one.GetBits(0), 0, one.GetEffWidth());
    one.SetPixelIndex(0, 0, 1);
    one.SetPixelIndex(9, 0, 3);
    EXPECT_EQ(one.GetBits(0)[0], 0x80);
    EXPECT_EQ(one.GetBits(0)[1], 0x40);
    EXPECT_EQ(one.GetPixelIndex(9, 0), 1);
    EXPECT_EQ(one.GetPixelIndex(8, 0), 0);
    // A fresh palette is zeroed.
    EXPECT_TRUE(SameRgb(one.GetPaletteColor(1), Quad(0, 0, 0)));
    EXPECT_TRUE(SameRgb(one.GetPaletteColor(200), Quad(0, 0, 0)));
}

TEST(CxImage, NearestIndexPrefersExactThenLowerIndex) {
    CxImage img(0);
    ASSERT_NE(img.Create(2, 2, 8, 0), nullptr);
    RGBQUAD* pal = img.GetPalette();
    ASSERT_NE(pal, nullptr);
    // Only four entries are meant; the rest stay black, far from the probes.
    pal[0] = Quad(0, 0, 0);
    pal[1] = Quad(100, 100, 100);
    pal[2] = Quad(120, 100, 100);
    pal[3] = Quad(120, 100, 100);
    for (int i = 4; i < 256; ++i) pal[i] = Quad(0, 0, 0);
    EXPECT_EQ(img.GetNearestIndex(Quad(110, 100, 100)), 1);  // tie between 1 and 2
    EXPECT_EQ(img.GetNearestIndex(Quad(120, 100, 100)), 2);  // exact, first of equals
    EXPECT_EQ(img.GetNearestIndex(Quad(1, 1, 1)), 0);
    EXPECT_EQ(img.GetNearestIndex(Quad(1, 1, 1)), 0);        // cached
    CxImage rgb(0);
    ASSERT_NE(rgb.Create(2, 2, 24, 0), nullptr);
    EXPECT_EQ(rgb.GetNearestIndex(Quad(1, 1, 1)), 0);        // no palette
}

TEST(CxImage, GhostSharesPixelsAndOwnsNothing) {
    auto* source = new CxImage(0);
    ASSERT_NE(source->Create(4, 4, 24, 0), nullptr);
    source->SetPixelColor(1, 1, RGB(10, 20, 30));
    {
        CxImage ghost(0);
        ghost.MakeGhost(source);
        EXPECT_TRUE(ghost.IsGhost());
        EXPECT_EQ(ghost.GetBits(0), source->GetBits(0));
        EXPECT_TRUE(SameRgb(ghost.GetPixelColor(1, 1), Quad(10, 20, 30)));
        ghost.SetPixelColor(2, 2, RGB(1, 2, 3));
        EXPECT_FALSE(ghost.Destroy());
        EXPECT_EQ(ghost.Create(2, 2, 24, 0), nullptr);
    }
    // The source still owns valid pixels after the ghost is gone.
    EXPECT_TRUE(SameRgb(source->GetPixelColor(2, 2), Quad(1, 2, 3)));
    EXPECT_TRUE(source->Destroy());
    EXPECT_EQ(source->GetBits(), nullptr);
    EXPECT_EQ(source->GetWidth(), 4);  // the header is kept
    delete source;
}

TEST(CxImage, AlphaAndSelectionHelpers) {
    CxImage img(0);
    ASSERT_NE(img.Create(6, 5, 24, 0), nullptr);
    img.SetAlpha(1, 1, 5);  // no alpha plane: nothing
    EXPECT_EQ(img.GetAlpha(1, 1), 0);
    img.FreeAlpha();
    EXPECT_TRUE(img.ResetSelection());
    EXPECT_TRUE(img.IsInside(0, 0));
    EXPECT_TRUE(img.IsInside(5, 4));
    EXPECT_FALSE(img.IsInside(6, 0));
    EXPECT_FALSE(img.IsInside(0, -1));
    EXPECT_TRUE(SameRgb(CxImage::ColourToQuad(RGB(1, 2, 3)), Quad(1, 2, 3)));
    EXPECT_EQ(CxImage::ColourToQuad(RGB(1, 2, 3)).rgbReserved, 0);
}

// ---------------------------------------------------------------- BMP output

TEST(BmpOutput, TwoByTwoFileLayout) {
    CxImage img(0);
    ASSERT_NE(img.Create(2, 2, 24, 0), nullptr);
    std::memset(img.GetBits(0), 0xEE, img.GetHeader().biSizeImage);
    img.SetPixelColor(0, 0, RGB(1, 2, 3));   // bottom-left
    img.SetPixelColor(1, 1, RGB(4, 5, 6));   // top-right
    const std::string path = TempPath("korr_2x2.bmp");
    ASSERT_TRUE(img.Save(path.c_str(), CXIMAGE_FORMAT_BMP));
    auto b = ReadFile(path);
    ASSERT_EQ(b.size(), 70u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(U32(b, 2), 70u);
    EXPECT_EQ(U32(b, 6), 0u);
    EXPECT_EQ(U32(b, 10), 54u);
    EXPECT_EQ(U32(b, 14), 40u);
    EXPECT_EQ(U32(b, 18), 2u);
    EXPECT_EQ(U32(b, 22), 2u);
    EXPECT_EQ(b[28], 24);
    EXPECT_EQ(U32(b, 34), 16u);
    EXPECT_EQ(U32(b, 38), 3780u);
    // First file row = bottom row: blue, green, red.
    EXPECT_EQ(b[54], 3);
    EXPECT_EQ(b[55], 2);
    EXPECT_EQ(b[56], 1);
    EXPECT_EQ(b[62 + 3], 6);
    EXPECT_EQ(b[62 + 5], 4);
    std::remove(path.c_str());
}

TEST(BmpOutput, SaveBitmapAsBmpWritesPaddedRows) {
    Picture p(3, 1, RGB(10, 20, 30));
    Bmp bmp(testimg::MakeBitmap32(p));
    const std::string path = TempPath("korr_3x1.bmp");
    ASSERT_TRUE(SaveBitmapAsBmp(bmp, path.c_str()));
    auto b = ReadFile(path);
    ASSERT_EQ(b.size(), 66u);
    EXPECT_EQ(U32(b, 2), 66u);
    EXPECT_EQ(U32(b, 34), 12u);
    EXPECT_EQ(b[54 + 6], 30);
    EXPECT_EQ(b[54 + 8], 10);
    std::remove(path.c_str());
}

TEST(BmpOutput, IndexedImageCarriesItsPalette) {
    CxImage img(0);
    ASSERT_NE(img.Create(2, 1, 8, 0), nullptr);
    img.GetPalette()[1] = Quad(9, 8, 7);
    img.SetPixelIndex(1, 0, 1);
    img.SetPixelIndex(0, 0, 0);
    const std::string path = TempPath("korr_idx.bmp");
    ASSERT_TRUE(img.Save(path.c_str(), CXIMAGE_FORMAT_BMP));
    auto b = ReadFile(path);
    ASSERT_EQ(b.size(), 14u + 40u + 1024u + 4u);
    EXPECT_EQ(U32(b, 10), 14u + 40u + 1024u);
    EXPECT_EQ(U32(b, 46), 256u);
    EXPECT_EQ(b[54 + 4 + 2], 9);  // palette entry 1: red byte
    EXPECT_EQ(b[54 + 1024 + 1], 1);
    std::remove(path.c_str());
}

TEST(BmpOutput, Failures) {
    CxImage img(0);
    ASSERT_NE(img.Create(2, 2, 24, 0), nullptr);
    const std::string path = TempPath("korr_fail.bmp");
    std::remove(path.c_str());
    // Unknown type: false, message, nothing written (the file is made empty).
    EXPECT_FALSE(img.Save(path.c_str(), 0));
    EXPECT_STREQ(img.GetLastError(), "Encode: Unknown format");
    EXPECT_EQ(ReadFile(path).size(), 0u);
    // A folder that does not exist.
    EXPECT_FALSE(img.Save(TempPath("no_such_folder_korr\\x.bmp").c_str(), 1));
    // Null stream and empty image.
    EXPECT_FALSE(img.Encode(static_cast<CxFile*>(nullptr), 1));
    EXPECT_STREQ(img.GetLastError(), "null file handler");
    struct StreamCase { unsigned type; const char* error; };
    for (StreamCase c : {StreamCase{1, "null file handler"}, StreamCase{0, "Encode: Unknown format"}}) {
        img.Encode(static_cast<CxFile*>(nullptr), 7);  // a different message first
        EXPECT_FALSE(img.Encode(static_cast<FILE*>(nullptr), c.type)) << "type " << c.type;
        EXPECT_STREQ(img.GetLastError(), c.error) << "type " << c.type;
    }
    CxImage empty(0);
    EXPECT_FALSE(empty.Save(path.c_str(), 1));
    EXPECT_STREQ(empty.GetLastError(), "null image!!!");
    // A null bitmap gives an empty file and false.
    EXPECT_FALSE(SaveBitmapAsBmp(nullptr, path.c_str()));
    EXPECT_EQ(ReadFile(path).size(), 0u);
    std::remove(path.c_str());
}

TEST(BmpOutput, IOFileDoesNotCloseAStreamItWasGiven) {
    const std::string path = TempPath("korr_io.bin");
    FILE* fp = std::fopen(path.c_str(), "w+b");
    ASSERT_NE(fp, nullptr);
    {
        CxIOFile f(fp);
        EXPECT_TRUE(f.PutC('a'));
        EXPECT_EQ(f.Write("bcd", 1, 3), 3u);
        EXPECT_EQ(f.Tell(), 4);
        EXPECT_EQ(f.Size(), 4);
        EXPECT_EQ(f.Tell(), 4);
        EXPECT_TRUE(f.Seek(1, SEEK_SET));
        EXPECT_EQ(f.GetC(), 'b');
        EXPECT_TRUE(f.Flush());
        EXPECT_TRUE(f.Close());  // not owned: nothing closed
    }
    // Still open: usable after the wrapper is gone.
    ASSERT_EQ(std::fseek(fp, 0, SEEK_END), 0);
    EXPECT_EQ(std::fputc('e', fp), 'e');
    std::fclose(fp);
    CxIOFile none(nullptr);
    EXPECT_EQ(none.Write("x", 1, 1), 0u);
    EXPECT_EQ(none.Size(), -1);
    EXPECT_TRUE(none.Eof());
    EXPECT_EQ(none.Error(), -1);
    EXPECT_EQ(none.GetC(), -1);
    EXPECT_FALSE(none.PutC('x'));
    std::remove(path.c_str());
}
