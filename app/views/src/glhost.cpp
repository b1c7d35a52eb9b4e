/*
 * Supplies the OpenGL views and their preview with file paths, colours, glyph display lists,
 * captions and random numbers, taken from the frame and the OpenGL settings. Texts leave through
 * CNCopyText into buffers of the caller, cut to fit and ended with a zero. The font list methods
 * make OpenGL calls and so need a current context. When they fail early they leave the caller's
 * list bases unchanged, so the caller should set these to 0 beforehand.
 */
#include "appviews/glhost.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRawFont>
#include <QSurfaceFormat>

#include "appviews/viewtext.h"
#include "fonts/qfontrecord.h"
#include "lang/langpack.h"
#include "lang/stringids.h"
#include "views/cnglfont.h"

#include <GL/gl.h>

void CNCopyText(const std::string& text, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return;
    // One byte is kept for the final zero: "Hello" with size 4 is stored as "Hel" and a zero.
    const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

unsigned char CNUpperInLocale(unsigned char ch, unsigned long lcid)
{
    return UpperByte(ch, lcid);
}

// Has to run before the application object is created, because Qt honours context sharing only
// then. The default format likewise affects only surfaces and contexts made afterwards.
void CNSetOpenGLDefaults()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    // Fixed-function drawing: a core profile would refuse it.
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// ---------------------------------------------------------------------------
// Settings

namespace
{

bool IsFullPath(const std::string& name)
{
    return !name.empty() && name.front() == '/';
}

std::string WithSlash(std::string dir)
{
    // An empty directory stays empty, so a bare name remains relative and does not turn into a
    // path at the root.
    if (!dir.empty() && dir.back() != '/')
        dir.push_back('/');
    return dir;
}

} // namespace

void CGLHost::TexturePath(const std::string& name, char* buffer, int size, bool withDirectory)
{
    // A full path stays as it is; only a bare name lives in the data
    // directory.
    if (withDirectory && !name.empty() && !IsFullPath(name))
        CNCopyText(WithSlash(m_gl.DataDirectory()) + name, buffer, size);
    else
        CNCopyText(name, buffer, size);
}

void CGLHost::LabelFontFile(char* buffer, int size)
{
    const std::string& name = Settings().LabelFontFile;
    // A bare name is looked for in the data directory first. If no such file exists there, the
    // name is passed on unchanged.
    if (!name.empty() && !IsFullPath(name))
    {
        const std::string inData = WithSlash(m_gl.DataDirectory()) + name;
        // With an error code, a path that cannot be examined counts as not found and throws no
        // exception.
        std::error_code ec;
        if (std::filesystem::is_regular_file(inData, ec))
        {
            CNCopyText(inData, buffer, size);
            return;
        }
    }
    CNCopyText(name, buffer, size);
}

void CGLHost::Bytes(COLORREF c, unsigned char* rgb)
{
    rgb[0] = static_cast<unsigned char>(CNRed(c));
    rgb[1] = static_cast<unsigned char>(CNGreen(c));
    rgb[2] = static_cast<unsigned char>(CNBlue(c));
}

void CGLHost::Floats(COLORREF c, float* rgb)
{
    // Maps 0 to 0.0 and 255 to 1.0. The array must have room for three values, as in the other two
    // conversions.
    rgb[0] = static_cast<float>(CNRed(c)) / 255.0f;
    rgb[1] = static_cast<float>(CNGreen(c)) / 255.0f;
    rgb[2] = static_cast<float>(CNBlue(c)) / 255.0f;
}

void CGLHost::Ints(COLORREF c, int* rgb)
{
    rgb[0] = CNRed(c);
    rgb[1] = CNGreen(c);
    rgb[2] = CNBlue(c);
}

// ---------------------------------------------------------------------------
// Font lists

namespace
{

// The label font, or false when it cannot give outlines.
bool LabelQFont(CViewFrame& frame, QFont* font)
{
    *font = QFontFromRecord(frame.GetLabelFont());
    // *font is filled in either case; the result only says whether a raw font could be loaded for
    // it.
    return QRawFont::fromFont(*font).isValid();
}

} // namespace

void CGLHost::BuildFontLists(unsigned long lcid, unsigned* base, float* xOffsets, float* yOffsets)
{
    if (base == nullptr)
        return;
    const double deviation = CNFontDeviation(Settings().LabelFontQuality);
    QFont font;
    if (!LabelQFont(m_frame, &font))
        return;
    // One display list for each byte value, so the list for code c is base + c. glGenLists returns
    // 0 on failure. After success the caller owns the lists.
    const GLuint lists = glGenLists(256);
    if (lists == 0)
        return;
    *base = lists;
    CCNCodePage codePage;
    codePage.SetLCID(static_cast<std::uint32_t>(lcid));
    // All 256 codes get their glyph, the last one too.
    CNBuildOutlineLists(lists, font, codePage, deviation, 0.0, xOffsets, yOffsets, eOffsetsBox);
}

void CGLHost::BuildPreviewFontLists(unsigned long lcid, unsigned* baseA, unsigned* baseB,
                                    float* xOffsets, float* yOffsets)
{
    if (baseA == nullptr || baseB == nullptr)
        return;
    const double deviation = CNFontDeviation(Settings().LabelFontQuality);
    QFont label;
    if (!LabelQFont(m_frame, &label))
        return;
    // Both sets are needed together. If one cannot be had, the other is released again and neither
    // output is written.
    const GLuint b = glGenLists(256);
    const GLuint a = glGenLists(256);
    if (a == 0 || b == 0)
    {
        if (a != 0)
            glDeleteLists(a, 256);
        if (b != 0)
            glDeleteLists(b, 256);
        return;
    }
    *baseB = b;
    *baseA = a;
    CCNCodePage codePage;
    codePage.SetLCID(static_cast<std::uint32_t>(lcid));
    // The label set passes null for the offsets; the ones returned to the caller belong to the
    // Arial set below.
    CNBuildOutlineLists(b, label, codePage, deviation, 0.0, nullptr, nullptr);
    // This set has a fixed face and pixel size and does not follow the label font setting. Qt
    // substitutes another face where Arial is missing.
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    CNBuildOutlineLists(a, arial, codePage, deviation, 0.2, xOffsets, yOffsets, eOffsetsOrigin);
}

// ---------------------------------------------------------------------------
// Captions

int CGLHost::Caption(const std::string& text, char* buffer, int size)
{
    CNCopyText(text, buffer, size);
    // Returns the length after cutting, without the final zero, by the same limit as CNCopyText. A
    // size of 0 gives 0.
    return size > 0 ? static_cast<int>(std::min(text.size(), static_cast<size_t>(size) - 1)) : 0;
}

int CGLHost::TypeCaption(TCNType type, char* buffer, int size)
{
    std::string text = m_frame.Text(eStrCaptionType) + " ";
    // The type names must have consecutive string ids in the order of TCNType. A type outside the
    // range leaves just the prefix and its space.
    if (type >= eTypeClassic && type <= eTypeKreuz)
        text += m_frame.Text(eStrTypeName0 + static_cast<unsigned>(type));
    return Caption(text, buffer, size);
}

int CGLHost::SizeCaption(int x, int y, int z, char* buffer, int size)
{
    return Caption(CNFormat(m_frame.Text(eStrCaptionSize), {x, y, z}), buffer, size);
}

int CGLHost::TimeCaption(int seconds, char* buffer, int size)
{
    // Negative times count as 0. 3725 seconds give 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and
    // 3725 % 60 = 5 seconds.
    const int s = std::max(0, seconds);
    return Caption(CNFormat(m_frame.Text(eStrCaptionTime), {s / 3600, s / 60 % 60, s % 60}), buffer,
                   size);
}

int CGLHost::WordCountCaption(int words, char* buffer, int size)
{
    return Caption(CNFormat(m_frame.Text(eStrCaptionWords), {words}), buffer, size);
}

// ---------------------------------------------------------------------------
// The preview

CHostedPreview::CHostedPreview(CGLHost& host)
    : m_host(host), m_random(static_cast<std::mt19937::result_type>(
                        std::chrono::steady_clock::now().time_since_epoch().count()))
{
}

int CHostedPreview::Random()
{
    // Keeps the low 15 bits, so results run from 0 to 32767 and are never negative. The generator
    // is seeded from the clock, so the sequence differs from run to run.
    return static_cast<int>(m_random() & 0x7FFF);
}

void CHostedPreview::GetPreviewTextureTiling(int* x, int* y)
{
    // The limits match those of the settings page, so a stored 0 becomes 1 and a tile count is
    // never zero. Either pointer may be null if only one value is wanted.
    if (x != nullptr)
        *x = std::clamp(S().PreviewTextreTileX, 1, 100);
    if (y != nullptr)
        *y = std::clamp(S().PreviewTextreTileY, 1, 100);
}
