// The in-memory picture: a device-independent bitmap (header, palette, pixel
// rows) in one heap block, with pixel access, conversion from and to GDI
// bitmaps, and BMP file output.
//
// Rows are stored bottom-up: memory row 0 is the BOTTOM row of the picture.
// The pixel functions of CxImage take y in memory rows; a caller that walks
// the picture from the top reads memory row height - 1 - y.
#pragma once
#include <windows.h>
#include <cstdio>

// Image types: the file format an image belongs to. BMP is the only one.
enum : unsigned int { CXIMAGE_FORMAT_UNKNOWN = 0, CXIMAGE_FORMAT_BMP = 1 };

// Largest picture Create accepts: (width * height * bpp) >> 8 must not exceed it.
constexpr unsigned long long CXIMAGE_MAX_MEMORY = 256000000ULL;

// Abstract byte stream used by the encoder.
class CxFile {
public:
    virtual ~CxFile() {}
    virtual bool Close() = 0;
    virtual size_t Read(void* buffer, size_t size, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t size, size_t count) = 0;
    virtual bool Seek(long offset, int origin) = 0;
    virtual long Tell() = 0;
    virtual long Size() = 0;
    virtual bool Flush() = 0;
    virtual bool Eof() = 0;
    virtual long Error() = 0;
    virtual bool PutC(unsigned char c) { return Write(&c, 1, 1) == 1; }
    virtual long GetC() = 0;
};

// A CxFile over a C runtime FILE stream. It closes the stream only when it
// owns it, and it owns it only when it was given none (so never, in practice:
// a stream handed in stays the caller's).
class CxIOFile : public CxFile {
public:
    explicit CxIOFile(FILE* fp = nullptr) : m_file(fp), m_ownsFile(fp == nullptr) {}
    ~CxIOFile() override { Close(); }

    bool Close() override;
    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    bool Seek(long offset, int origin) override;
    long Tell() override;
    long Size() override;
    bool Flush() override;
    bool Eof() override;
    long Error() override;
    bool PutC(unsigned char c) override;
    long GetC() override;

protected:
    FILE* m_file;
    bool m_ownsFile;
};

class CxImage {
public:
    explicit CxImage(unsigned int imageType = CXIMAGE_FORMAT_UNKNOWN);
    virtual ~CxImage();

    CxImage(const CxImage&) = delete;
    CxImage& operator=(const CxImage&) = delete;

    // Frees the owned parts; false (and nothing freed) for a ghost. The
    // header is kept: GetWidth/GetHeight still report the old size.
    bool Destroy();
    // Makes an empty image (pixel rows uninitialised, palette zeroed).
    // Returns the DIB block, or null with the reason in GetLastError().
    void* Create(unsigned int width, unsigned int height, unsigned int bpp,
                 unsigned int imageType);
    // Copies a GDI bitmap's pixels in (bitmaps above 8 bpp become 24-bit).
    bool CreateFromHBITMAP(HBITMAP bitmap, HPALETTE palette = nullptr);
    // A GDI bitmap of the image: a DIB section when dc is null, else a
    // device-dependent bitmap of dc. The caller deletes it.
    HBITMAP MakeBitmap(HDC dc = nullptr);

    BYTE* GetBits(unsigned int row = 0) const;
    unsigned int GetSize() const;
    long GetWidth() const { return m_header.biWidth; }
    long GetHeight() const { return m_header.biHeight; }
    unsigned int GetEffWidth() const { return m_rowBytes; }
    unsigned int GetBpp() const { return m_header.biBitCount; }
    bool IsIndexed() const { return m_header.biClrUsed != 0; }
    bool IsValid() const { return m_dib != nullptr; }
    unsigned int GetType() const { return m_type; }
    const char* GetLastError() const { return m_lastError; }
    const BITMAPINFOHEADER& GetHeader() const { return m_header; }
    bool IsInside(long x, long y) const;

    void SetDpiX(long dpi);
    void SetDpiY(long dpi);
    long GetDpiX() const { return m_dpiX; }
    long GetDpiY() const { return m_dpiY; }

    unsigned int GetPaletteSize() const;
    RGBQUAD* GetPalette() const;
    RGBQUAD GetPaletteColor(BYTE index) const;
    BYTE GetPixelIndex(long x, long y) const;
    void SetPixelIndex(long x, long y, BYTE index);
    RGBQUAD GetPixelColor(long x, long y, bool withAlpha = true) const;
    void SetPixelColor(long x, long y, RGBQUAD colour, bool setAlpha = false);
    void SetPixelColor(long x, long y, COLORREF colour);
    BYTE GetNearestIndex(RGBQUAD colour);
    static RGBQUAD ColourToQuad(COLORREF colour);

    // Shadows the source: shares its pixels and optional parts; Destroy on a
    // ghost frees nothing.
    void MakeGhost(const CxImage* source);
    bool IsGhost() const { return m_ghostOf != nullptr; }

    void FreeAlpha();
    void SetAlpha(long x, long y, BYTE value);
    BYTE GetAlpha(long x, long y) const;
    bool ResetSelection();

    // BMP output.
    bool Save(const char* fileName, unsigned int imageType);
    bool Encode(FILE* stream, unsigned int imageType);
    bool Encode(CxFile* file, unsigned int imageType);
    // True when encoding must not proceed (null file or no pixels).
    bool EncodeSafeCheck(CxFile* file);

protected:
    void SetLastError(const char* text);

    void* m_dib;
    BITMAPINFOHEADER m_header;
    unsigned int m_rowBytes;
    BYTE* m_bits;
    const CxImage* m_ghostOf;
    unsigned int m_type;
    char m_lastError[256];
    long m_backgroundIndex;
    RGBQUAD m_backgroundColour;
    BYTE m_quality;
    long m_dpiX;
    long m_dpiY;
    RECT m_selectionBox;
    BYTE m_alphaMax;
    BYTE m_enabled;
    RGBQUAD m_lastColour;
    BYTE m_lastColourIndex;
    bool m_lastColourValid;
    long m_layerCount;
    BYTE* m_selection;
    BYTE* m_alpha;
    CxImage** m_layers;
};

// The BMP encoder.
class CxImageBMP : public CxImage {
public:
    CxImageBMP() : CxImage(CXIMAGE_FORMAT_BMP) {}
    using CxImage::Encode;
    bool Encode(CxFile* file);
};

// Writes a GDI bitmap as a BMP file (24-bit for screen bitmaps).
bool SaveBitmapAsBmp(HBITMAP bitmap, const char* fileName);
