/*
 * Holds a picture as one heap block laid out as a DIB (header, palette, bottom-up pixel rows) and
 * writes it out as a BMP file. Create sizes and allocates the block from the member header
 * m_header, which stays in charge and is copied back into the block before GDI or the encoder
 * reads it. CreateFromHBITMAP fills the rows through GetDIBits, MakeBitmap turns them back into a
 * GDI bitmap, and the pixel accessors address rows through m_bits and m_rowBytes. Encoding goes
 * through a ghost CxImageBMP that shares the block and writes it through a CxIOFile over a C
 * stream.
 */
#include "toolkit/CxImage.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Rounds a bit depth up to a supported one: 2 becomes 4, 5 to 8 become 8, and anything above 8,
// such as 16 or 32, becomes 24, so screen bitmaps are stored as 24-bit.
unsigned int NormaliseBpp(unsigned int bpp) {
    if (bpp <= 1) return 1;
    if (bpp <= 4) return 4;
    if (bpp <= 8) return 8;
    return 24;
}

// Converts dots per inch to pixels per metre, rounded to nearest: 96 dpi gives 96 * 10000 / 254 =
// 3779.53, stored as 3780.
long PelsPerMetre(long dpi) {
    return static_cast<long>(std::floor(dpi * 10000.0 / 254.0 + 0.5));
}

}  // namespace

// ---------------------------------------------------------------- CxIOFile

bool CxIOFile::Close() {
    // Only an owned stream is closed; a borrowed one stays open and stays set, and Close still
    // reports success.
    if (m_file && m_ownsFile) {
        int r = fclose(m_file);
        m_file = nullptr;
        return r == 0;
    }
    return true;
}

size_t CxIOFile::Read(void* buffer, size_t size, size_t count) {
    return m_file ? fread(buffer, size, count, m_file) : 0;
}

size_t CxIOFile::Write(const void* buffer, size_t size, size_t count) {
    return m_file ? fwrite(buffer, size, count, m_file) : 0;
}

bool CxIOFile::Seek(long offset, int origin) {
    return m_file ? fseek(m_file, offset, origin) == 0 : false;
}

long CxIOFile::Tell() { return m_file ? ftell(m_file) : 0; }

// Measures by seeking to the end and back, so the position is the same after the call; -1 without
// a stream.
long CxIOFile::Size() {
    if (!m_file) return -1;
    long pos = ftell(m_file);
    fseek(m_file, 0, SEEK_END);
    long size = ftell(m_file);
    fseek(m_file, pos, SEEK_SET);
    return size;
}

bool CxIOFile::Flush() { return m_file ? fflush(m_file) == 0 : false; }

bool CxIOFile::Eof() { return m_file ? feof(m_file) != 0 : true; }

long CxIOFile::Error() { return m_file ? ferror(m_file) : -1; }

// fputc returns the written byte as an unsigned value, so success compares equal to c and EOF
// never does.
bool CxIOFile::PutC(unsigned char c) { return m_file ? fputc(c, m_file) == c : false; }

long CxIOFile::GetC() { return m_file ? fgetc(m_file) : -1; }

// ------------------------------------------------------------------ CxImage

CxImage::CxImage(unsigned int imageType)
    : m_dib(nullptr),
      m_header(),
      m_rowBytes(0),
      m_bits(nullptr),
      m_ghostOf(nullptr),
      m_type(imageType),
      m_lastError(),
      m_backgroundIndex(-1),
      m_backgroundColour(),
      m_quality(90),
      m_dpiX(0),
      m_dpiY(0),
      m_selectionBox(),
      m_alphaMax(255),
      m_enabled(1),
      m_lastColour(),
      m_lastColourIndex(0),
      m_lastColourValid(false),
      m_layerCount(0),
      m_selection(nullptr),
      m_alpha(nullptr),
      m_layers(nullptr) {
    // Fills the header's pixels-per-metre fields; m_dib is still null here, so only the member
    // header changes.
    SetDpiX(96);
    SetDpiY(96);
}

CxImage::~CxImage() { Destroy(); }

void CxImage::SetLastError(const char* text) {
    // At most 255 characters are copied and the text is always terminated, so longer messages are
    // cut.
    std::strncpy(m_lastError, text, sizeof(m_lastError) - 1);
    m_lastError[sizeof(m_lastError) - 1] = '\0';
}

bool CxImage::Destroy() {
    // A ghost shares its source's block and parts, so it refuses and frees nothing; Create on a
    // ghost therefore fails as well.
    if (m_ghostOf) return false;
    if (m_layers) {
        // Each layer is an owned object deleted on its own before the pointer array is freed.
        for (long i = 0; i < m_layerCount; ++i) delete m_layers[i];
        std::free(m_layers);
        m_layers = nullptr;
    }
    std::free(m_selection);
    m_selection = nullptr;
    std::free(m_alpha);
    m_alpha = nullptr;
    std::free(m_dib);
    m_dib = nullptr;
    // m_bits points into m_dib, so it is cleared with it; the header keeps its old values.
    m_bits = nullptr;
    return true;
}

void* CxImage::Create(unsigned int width, unsigned int height, unsigned int bpp,
                      unsigned int imageType) {
    // Any previous block is released first; a ghost returns null here without touching its source.
    if (!Destroy()) return nullptr;
    if (width == 0 || height == 0) {
        SetLastError("CxImage::Create : width and height must be greater than zero");
        return nullptr;
    }
    bpp = NormaliseBpp(bpp);

    // All sizes in 64 bits: the product of two 32-bit sizes and a bit count
    // can exceed 64 bits only when one factor alone is absurd, which the
    // first test catches before the multiplication.
    const unsigned long long pixels =
        static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height);
    // Only the indexed depths get a palette, of 2, 16 or 256 entries; 24-bit gets none, which
    // makes IsIndexed false.
    const unsigned int colours = bpp == 1 ? 2 : bpp == 4 ? 16 : bpp == 8 ? 256 : 0;
    // Rows are padded to a multiple of 4 bytes: width 10 at 24 bpp is 240 bits, (240 + 31) / 32 =
    // 8 words, 32 bytes; at 1 bpp it is 4 bytes.
    const unsigned long long rowBytes =
        ((static_cast<unsigned long long>(width) * bpp + 31) / 32) * 4;
    // With bpp at most 24 the first test keeps pixels * bpp from wrapping; the second caps the
    // picture at CXIMAGE_MAX_MEMORY after a shift by 8, and the last two keep the sizes valid as
    // signed LONG header fields.
    bool tooBig = pixels > ~0ULL / 24 || ((pixels * bpp) >> 8) > CXIMAGE_MAX_MEMORY ||
                  width > 0x7FFFFFFFu || height > 0x7FFFFFFFu;
    if (!tooBig) {
        // The block's size must be representable as a 32-bit size.
        const unsigned long long total =
            sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD) + rowBytes * height;
        // The header stores the image size as a DWORD and GetSize returns an unsigned int, so a
        // block over 4 GiB is refused.
        tooBig = total > 0xFFFFFFFFull;
    }
    if (tooBig) {
        SetLastError("CXIMAGE_MAX_MEMORY exceeded");
        return nullptr;
    }

    m_rowBytes = static_cast<unsigned int>(rowBytes);
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biWidth = static_cast<LONG>(width);
    m_header.biHeight = static_cast<LONG>(height);
    m_header.biPlanes = 1;
    m_header.biBitCount = static_cast<WORD>(bpp);
    m_header.biCompression = BI_RGB;
    // biSizeImage covers every padded row: 32 bytes times 10 rows gives 320 for the example above.
    m_header.biSizeImage = static_cast<DWORD>(rowBytes * height);
    m_header.biClrUsed = colours;
    m_header.biClrImportant = 0;
    m_type = imageType;

    // GetSize reads the header just filled: 40 header bytes, then the palette, then the image
    // bytes.
    m_dib = std::malloc(GetSize());
    if (!m_dib) {
        SetLastError("CxImage::Create can't allocate memory");
        return nullptr;
    }
    if (colours) std::memset(static_cast<BYTE*>(m_dib) + sizeof(BITMAPINFOHEADER), 0,
                             GetPaletteSize());
    // The header goes into the block so the block can be handed to GDI as a BITMAPINFO.
    std::memcpy(m_dib, &m_header, sizeof(BITMAPINFOHEADER));
    m_bits = GetBits(0);
    m_lastColourValid = false;
    return m_dib;
}

bool CxImage::CreateFromHBITMAP(HBITMAP bitmap, HPALETTE palette) {
    if (!Destroy()) return false;
    if (!bitmap) return false;
    // A handle that is no (longer a) bitmap reads as a 0 x 0 one, which
    // Create refuses with its message.
    BITMAP bm = {};
    if (!GetObjectA(bitmap, sizeof(bm), &bm)) bm = BITMAP{};
    // A top-down bitmap reports a negative height; the copy is always bottom-up, so only the
    // magnitude is used.
    const long height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    if (!Create(static_cast<unsigned int>(bm.bmWidth), static_cast<unsigned int>(height),
                bm.bmBitsPixel, CXIMAGE_FORMAT_UNKNOWN))
        return false;
    // GetDIBits converts to the block's depth, which is 24-bit for any source above 8 bpp.
    HDC dc = GetDC(nullptr);
    if (!dc) {
        // The rows were never filled: leave them defined.
        std::memset(m_bits, 0, m_header.biSizeImage);
        return false;
    }
    HPALETTE oldPalette = nullptr;
    // With a palette realised on the DC, the colour table of an indexed copy is filled from it.
    if (palette) {
        oldPalette = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), m_bits,
                          static_cast<BITMAPINFO*>(m_dib), DIB_RGB_COLORS);
    // The earlier palette is put back before the DC is released.
    if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
    ReleaseDC(nullptr, dc);
    if (lines == 0) {
        // Never leave uninitialised rows to be read or written out.
        std::memset(m_bits, 0, m_header.biSizeImage);
        SetLastError("GetDIBits failed");
        return false;
    }
    // GetDIBits may rewrite fields of the block's header; ours stays in charge.
    std::memcpy(m_dib, &m_header, sizeof(BITMAPINFOHEADER));
    return true;
}

HBITMAP CxImage::MakeBitmap(HDC dc) {
    // Null without a block; the header copy keeps the BITMAPINFO in the block matching m_header.
    if (!m_dib) return nullptr;
    std::memcpy(m_dib, &m_header, sizeof(BITMAPINFOHEADER));
    const BITMAPINFO* info = static_cast<const BITMAPINFO*>(m_dib);
    if (dc) {
        return CreateDIBitmap(dc, &m_header, CBM_INIT, m_bits, info, DIB_RGB_COLORS);
    }
    // Without a DC a DIB section is made on a memory DC and the rows are copied into its own
    // storage, which outlives the deleted DC.
    HDC memDC = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(memDC, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section && bits) std::memcpy(bits, m_bits, m_header.biSizeImage);
    if (memDC) DeleteDC(memDC);
    return section;
}

BYTE* CxImage::GetBits(unsigned int row) const {
    if (!m_dib) return nullptr;
    // Rows at or beyond the height give null rather than a pointer past the block.
    if (row >= static_cast<unsigned int>(m_header.biHeight)) return nullptr;
    // Row r starts after the header and the palette, r * m_rowBytes further in.
    return static_cast<BYTE*>(m_dib) + m_header.biSize + GetPaletteSize() +
           static_cast<size_t>(row) * m_rowBytes;
}

unsigned int CxImage::GetSize() const {
    return m_header.biSize + m_header.biSizeImage + GetPaletteSize();
}

bool CxImage::IsInside(long x, long y) const {
    return 0 <= x && x < m_header.biWidth && 0 <= y && y < m_header.biHeight;
}

void CxImage::SetDpiX(long dpi) {
    // Values below 1 fall back to 96; the block's header is kept in step when a block exists.
    if (dpi < 1) dpi = 96;
    m_dpiX = dpi;
    m_header.biXPelsPerMeter = PelsPerMetre(dpi);
    if (m_dib) static_cast<BITMAPINFOHEADER*>(m_dib)->biXPelsPerMeter = m_header.biXPelsPerMeter;
}

void CxImage::SetDpiY(long dpi) {
    if (dpi < 1) dpi = 96;
    m_dpiY = dpi;
    m_header.biYPelsPerMeter = PelsPerMetre(dpi);
    if (m_dib) static_cast<BITMAPINFOHEADER*>(m_dib)->biYPelsPerMeter = m_header.biYPelsPerMeter;
}

unsigned int CxImage::GetPaletteSize() const { return m_header.biClrUsed * sizeof(RGBQUAD); }

RGBQUAD* CxImage::GetPalette() const {
    if (m_dib && m_header.biClrUsed)
        return reinterpret_cast<RGBQUAD*>(static_cast<BYTE*>(m_dib) + sizeof(BITMAPINFOHEADER));
    return nullptr;
}

RGBQUAD CxImage::GetPaletteColor(BYTE index) const {
    RGBQUAD c = {0, 0, 0, 0};
    RGBQUAD* pal = GetPalette();
    // Indexes at or beyond the palette size give black with alpha 0.
    if (pal && index < m_header.biClrUsed) c = pal[index];
    return c;
}

BYTE CxImage::GetPixelIndex(long x, long y) const {
    if (!m_dib || !IsIndexed()) return 0;
    if (!IsInside(x, y)) {
        // Outside the picture the background index is used when set, else the first byte of the
        // pixel rows.
        if (m_backgroundIndex != -1) return static_cast<BYTE>(m_backgroundIndex);
        return *m_bits;
    }
    // y is a memory row, so y = 0 is the bottom row of the picture.
    const BYTE* row = m_bits + static_cast<size_t>(y) * m_rowBytes;
    switch (m_header.biBitCount) {
    case 8:
        return row[x];
    case 4:
        // At 4 bpp an even x is the high nibble and an odd x the low one: x = 3 reads byte 1 with
        // shift 0.
        return static_cast<BYTE>((row[x >> 1] >> (4 * (1 - x % 2))) & 0x0F);
    case 1:
        // At 1 bpp the leftmost pixel is the top bit: x = 10 reads byte 1 with shift 7 - 2 = 5.
        return static_cast<BYTE>((row[x >> 3] >> (7 - x % 8)) & 1);
    default:
        return 0;
    }
}

void CxImage::SetPixelIndex(long x, long y, BYTE index) {
    if (!m_dib || !IsIndexed() || !IsInside(x, y)) return;
    BYTE* row = m_bits + static_cast<size_t>(y) * m_rowBytes;
    switch (m_header.biBitCount) {
    case 8:
        row[x] = index;
        break;
    case 4: {
        const int shift = 4 * (1 - x % 2);
        BYTE& b = row[x >> 1];
        // Only this pixel's nibble is cleared and rewritten, leaving its neighbour in the same
        // byte; the higher bits of index are dropped.
        b = static_cast<BYTE>((b & ~(0x0F << shift)) | ((index & 0x0F) << shift));
        break;
    }
    case 1: {
        const int shift = 7 - x % 8;
        BYTE& b = row[x >> 3];
        b = static_cast<BYTE>((b & ~(1 << shift)) | ((index & 1) << shift));
        break;
    }
    default:
        break;
    }
}

RGBQUAD CxImage::GetPixelColor(long x, long y, bool withAlpha) const {
    // The background colour is the result for outside points and for an image without a block.
    RGBQUAD c = m_backgroundColour;
    if (m_dib && IsInside(x, y)) {
        if (IsIndexed()) {
            c = GetPaletteColor(GetPixelIndex(x, y));
        } else {
            // 24-bit pixels are stored blue, green, red, three bytes each.
            const BYTE* p = m_bits + static_cast<size_t>(y) * m_rowBytes + x * 3;
            c.rgbBlue = p[0];
            c.rgbGreen = p[1];
            c.rgbRed = p[2];
        }
        // The alpha plane overrides rgbReserved only when present and asked for.
        if (m_alpha && withAlpha) c.rgbReserved = GetAlpha(x, y);
        return c;
    }
    if (m_backgroundIndex != -1) {
        if (m_header.biBitCount < 24) return GetPaletteColor(static_cast<BYTE>(m_backgroundIndex));
        return m_backgroundColour;
    }
    // With no background index an outside point reads as the pixel at (0, 0), the bottom-left
    // corner, which Create guarantees exists.
    if (m_dib) return GetPixelColor(0, 0, true);
    return m_backgroundColour;
}

void CxImage::SetPixelColor(long x, long y, RGBQUAD colour, bool setAlpha) {
    if (!m_dib || !IsInside(x, y)) return;
    if (IsIndexed()) {
        // An indexed image cannot hold arbitrary colours, so the nearest palette entry is written
        // and setAlpha is ignored.
        SetPixelIndex(x, y, GetNearestIndex(colour));
    } else {
        BYTE* p = m_bits + static_cast<size_t>(y) * m_rowBytes + x * 3;
        p[0] = colour.rgbBlue;
        p[1] = colour.rgbGreen;
        p[2] = colour.rgbRed;
        if (setAlpha) SetAlpha(x, y, colour.rgbReserved);
    }
}

void CxImage::SetPixelColor(long x, long y, COLORREF colour) {
    SetPixelColor(x, y, ColourToQuad(colour), false);
}

BYTE CxImage::GetNearestIndex(RGBQUAD c) {
    if (!m_dib || !m_header.biClrUsed) return 0;
    // The last colour and its answer are cached; all four bytes, rgbReserved included, must match
    // for a hit.
    if (m_lastColourValid && *reinterpret_cast<DWORD*>(&m_lastColour) ==
                                 *reinterpret_cast<DWORD*>(&c))
        return m_lastColourIndex;
    m_lastColour = c;
    m_lastColourValid = true;
    // A nonzero biClrImportant limits the search to the first entries; Create sets it to 0, so the
    // whole palette is searched.
    const unsigned int entries = m_header.biClrImportant ? m_header.biClrImportant
                                                         : m_header.biClrUsed;
    const RGBQUAD* pal = GetPalette();
    // The largest squared distance is 3 * 255 * 255 = 195075, below the start value, so entry 0 is
    // always taken before any better one.
    long best = 200000;
    BYTE index = 0;
    for (unsigned int j = 0; j < entries && j < 256; ++j) {
        const long dg = pal[j].rgbGreen - c.rgbGreen;
        const long db = pal[j].rgbBlue - c.rgbBlue;
        const long dr = pal[j].rgbRed - c.rgbRed;
        const long d = dg * dg + db * db + dr * dr;
        // An exact match stops the scan; otherwise the first entry at the smallest distance wins
        // ties.
        if (d == 0) {
            index = static_cast<BYTE>(j);
            break;
        }
        if (d < best) {
            best = d;
            index = static_cast<BYTE>(j);
        }
    }
    m_lastColourIndex = index;
    return index;
}

RGBQUAD CxImage::ColourToQuad(COLORREF colour) {
    RGBQUAD q;
    q.rgbBlue = GetBValue(colour);
    q.rgbGreen = GetGValue(colour);
    q.rgbRed = GetRValue(colour);
    // COLORREF is 0x00BBGGRR; the three bytes are split out and alpha set to 0.
    q.rgbReserved = 0;
    return q;
}

void CxImage::MakeGhost(const CxImage* source) {
    if (!source) return;
    // Every field is copied and the pixel, selection, alpha and layer pointers are shared, not
    // duplicated, so the ghost is usable only while the source keeps its block.
    m_dib = source->m_dib;
    m_header = source->m_header;
    m_rowBytes = source->m_rowBytes;
    m_bits = source->m_bits;
    m_type = source->m_type;
    std::memcpy(m_lastError, source->m_lastError, sizeof(m_lastError));
    m_backgroundIndex = source->m_backgroundIndex;
    m_backgroundColour = source->m_backgroundColour;
    m_quality = source->m_quality;
    m_dpiX = source->m_dpiX;
    m_dpiY = source->m_dpiY;
    m_selectionBox = source->m_selectionBox;
    m_alphaMax = source->m_alphaMax;
    m_enabled = source->m_enabled;
    m_lastColour = source->m_lastColour;
    m_lastColourIndex = source->m_lastColourIndex;
    m_lastColourValid = source->m_lastColourValid;
    m_layerCount = source->m_layerCount;
    m_selection = source->m_selection;
    m_alpha = source->m_alpha;
    m_layers = source->m_layers;
    m_ghostOf = source;
}

void CxImage::FreeAlpha() {
    std::free(m_alpha);
    m_alpha = nullptr;
}

void CxImage::SetAlpha(long x, long y, BYTE value) {
    // The alpha plane has one unpadded byte per pixel, at width * y + x.
    if (m_alpha && IsInside(x, y)) m_alpha[static_cast<size_t>(m_header.biWidth) * y + x] = value;
}

BYTE CxImage::GetAlpha(long x, long y) const {
    if (m_alpha && IsInside(x, y)) return m_alpha[static_cast<size_t>(m_header.biWidth) * y + x];
    return 0;
}

bool CxImage::ResetSelection() {
    std::free(m_selection);
    m_selection = nullptr;
    // The box gets left = width and right = 0, so for any picture left lies beyond right.
    m_selectionBox.left = m_header.biWidth;
    m_selectionBox.top = 0;
    m_selectionBox.right = 0;
    m_selectionBox.bottom = m_header.biHeight;
    return true;
}

// --------------------------------------------------------------- BMP output

bool CxImage::Save(const char* fileName, unsigned int imageType) {
    // The stream is opened and closed here; Encode only borrows it.
    FILE* fp = std::fopen(fileName, "wb");
    if (!fp) return false;
    bool ok = Encode(fp, imageType);
    std::fclose(fp);
    return ok;
}

bool CxImage::Encode(FILE* stream, unsigned int imageType) {
    // No stream: refused like a missing file, not "written" to nowhere.
    if (!stream) return Encode(static_cast<CxFile*>(nullptr), imageType);
    // The wrapper does not own the stream, so its destructor leaves it open for Save to close.
    CxIOFile file(stream);
    return Encode(&file, imageType);
}

bool CxImage::Encode(CxFile* file, unsigned int imageType) {
    if (imageType != CXIMAGE_FORMAT_BMP) {
        SetLastError("Encode: Unknown format");
        return false;
    }
    // The ghost shares this picture's block, so the encoder writes it without a copy and its
    // destructor frees nothing.
    CxImageBMP ghost;
    ghost.MakeGhost(this);
    if (ghost.Encode(file)) return true;
    // The ghost's message is copied back so GetLastError on this image explains the failure.
    std::memcpy(m_lastError, ghost.GetLastError(), sizeof(m_lastError));
    return false;
}

// Returns true to mean stop: a null file or an image without a block.
bool CxImage::EncodeSafeCheck(CxFile* file) {
    if (!file) {
        SetLastError("null file handler");
        return true;
    }
    if (!m_dib) {
        SetLastError("null image!!!");
        return true;
    }
    return false;
}

bool CxImageBMP::Encode(CxFile* file) {
    if (EncodeSafeCheck(file)) return false;
    BITMAPFILEHEADER fh;
    static_assert(sizeof(fh) == 14, "the BMP file header is 14 bytes");
    fh.bfType = 0x4D42;
    // File header plus block: a 10 x 10 24-bit picture has 40 + 320 bytes, so bfSize is 374 and
    // bfOffBits 14 + 40 + 0 = 54.
    fh.bfSize = GetSize() + 14;
    fh.bfReserved1 = 0;
    fh.bfReserved2 = 0;
    fh.bfOffBits = GetPaletteSize() + m_header.biSize + 14;
    std::memcpy(m_dib, &m_header, sizeof(BITMAPINFOHEADER));
    file->Write(&fh, 14, 1);
    // The block already has BMP order (header, palette, bottom-up rows), so it is written in one
    // piece.
    file->Write(m_dib, GetSize(), 1);
    return true;
}

bool SaveBitmapAsBmp(HBITMAP bitmap, const char* fileName) {
    CxImage image(CXIMAGE_FORMAT_UNKNOWN);
    // When no block was made Save fails on the null image; when the rows could not be read they
    // were zeroed and that picture is written.
    image.CreateFromHBITMAP(bitmap, nullptr);
    return image.Save(fileName, CXIMAGE_FORMAT_BMP);
}
