/*
 * Converts font records to QFont and back and describes them in words. RecordFromQFont rebuilds
 * the font of the base record with QFontFromRecord and writes only the fields in which the two
 * fonts differ, so a change in how a field is read there also changes what counts as an edit here.
 * FontDescription works from the record alone, without a QFont. The conversions of positive
 * heights measure real font metrics, so they need a running QGuiApplication and depend on the
 * installed fonts.
 */
#include "fonts/qfontrecord.h"

#include "lang/langpack.h"
#include "lang/stringids.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace
{

// Windows' default character height when a record leaves it to the system.
constexpr int kDefaultPixelSize = 16;

// Value of the low two bits of m_pitchAndFamily for a fixed pitch; the high four bits hold the
// family.
constexpr uint8_t kFixedPitch = 1;

QFont::StyleHint HintOfFamily(uint8_t pitchAndFamily)
{
    // Masks the pitch away: 0x22 counts as 0x20, sans serif.
    switch (pitchAndFamily & 0xF0)
    {
    case 0x10:
        return QFont::Serif;
    case 0x20:
        return QFont::SansSerif;
    case 0x30:
        return QFont::TypeWriter;
    case 0x40:
        return QFont::Cursive;
    case 0x50:
        return QFont::Fantasy;
    default:
        return QFont::AnyStyle;
    }
}

// Pixel size whose cell height (ascent + descent) is cellHeight.
int PixelSizeOfCellHeight(QFont font, int cellHeight)
{
    font.setPixelSize(cellHeight);
    const double height = QFontMetricsF(font).ascent() + QFontMetricsF(font).descent();
    if (height <= 0)
        return cellHeight;
    // Assumes that the cell grows in proportion to the pixel size: if 20 pixels give a cell of 25,
    // then 20 x 20 / 25 = 16 pixels give one of 20. Callers pass at most 1000, so the square fits
    // an int.
    return std::max(1, static_cast<int>(std::lround(cellHeight * cellHeight / height)));
}

// The way back from PixelSizeOfCellHeight. Both round, so a round trip may be a pixel off, which
// is why an unchanged size is never converted.
int CellHeightOfPixelSize(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    const QFontMetricsF m(font);
    return std::max(1, static_cast<int>(std::lround(m.ascent() + m.descent())));
}

} // namespace

QString FaceNameOf(const CFontRecord& record)
{
    const QByteArray bytes = QByteArray::fromStdString(record.m_faceName);
    const QString utf8 = QString::fromUtf8(bytes);
    // Bytes that are not valid UTF-8 decode to replacement characters and do not encode back to
    // themselves; a lone E9 (hex) fails this way and is read as Latin-1.
    if (utf8.toUtf8() == bytes)
        return utf8;
    return QString::fromLatin1(bytes);
}

QFont QFontFromRecord(const CFontRecord& r)
{
    QFont font;
    const QString face = FaceNameOf(r);
    // Without a face name the font keeps the application's default family.
    if (!face.isEmpty())
        font.setFamilies({face});
    font.setStyleHint(HintOfFamily(r.m_pitchAndFamily));
    font.setFixedPitch((r.m_pitchAndFamily & 0x03) == kFixedPitch);
    // heights beyond what any screen shows are clamped, not taken literally
    const int height = std::clamp(r.m_height, -1000, 1000);
    // Family and hint are set by now, as a cell height has to be measured on the right face.
    if (height < 0)
        font.setPixelSize(-height);
    else if (height > 0)
        font.setPixelSize(PixelSizeOfCellHeight(font, height));
    else
        font.setPixelSize(kDefaultPixelSize);
    // Records and QFont share the scale (400 normal, 700 bold); 0 or less leaves the weight open
    // and becomes normal.
    font.setWeight(static_cast<QFont::Weight>(r.m_weight <= 0 ? QFont::Normal
                                                              : std::clamp(r.m_weight, 1, 1000)));
    font.setItalic(r.m_italic != 0);
    font.setUnderline(r.m_underline != 0);
    font.setStrikeOut(r.m_strikeOut != 0);
    if (r.m_quality == 3) // non-antialiased
        font.setStyleStrategy(QFont::NoAntialias);
    else if (r.m_quality == 4)
        font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

CFontRecord RecordFromQFont(const QFont& font, const CFontRecord& base, double dpiY)
{
    CFontRecord r = base;
    const QFont baseFont = QFontFromRecord(base);

    // Not positive for a font given in points: 12 points at 96 dpi become 16 pixels.
    int pixelSize = font.pixelSize();
    if (pixelSize <= 0)
        pixelSize = std::max(1, static_cast<int>(std::lround(font.pointSizeF() * dpiY / 72.0)));
    // Compared as pixels, so an unchanged size keeps heights that the font cannot show, such as 0
    // or one beyond the clamp. A base height of 0 turns negative once the size changes.
    if (pixelSize != baseFont.pixelSize())
        r.m_height = base.m_height > 0 ? CellHeightOfPixelSize(font, pixelSize) : -pixelSize;

    const auto familyOf = [](const QFont& f)
    { return f.families().isEmpty() ? f.family() : f.families().first(); };
    const QString family = familyOf(font);
    // Only a new family is written, so a Latin-1 face name is not rewritten as UTF-8 by an edit of
    // something else.
    if (family != familyOf(baseFont))
    {
        QByteArray bytes = family.toUtf8();
        // at most 31 bytes, cut at a character boundary
        if (bytes.size() >= static_cast<int>(CFontRecord::kFaceSize))
        {
            int cut = static_cast<int>(CFontRecord::kFaceSize) - 1;
            // Continuation bytes look like 10xxxxxx. While the first byte to be dropped is one,
            // the cut moves back: a two-byte character at bytes 30 and 31 is dropped whole and 30
            // bytes remain.
            while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
                --cut;
            bytes.truncate(cut);
        }
        r.m_faceName = bytes.toStdString();
    }
    // A base weight of 0 stays 0 as long as the font is normal.
    if (font.weight() != baseFont.weight())
        r.m_weight = static_cast<int32_t>(font.weight());
    if (font.italic() != baseFont.italic())
        r.m_italic = font.italic() ? 1 : 0;
    if (font.underline() != baseFont.underline())
        r.m_underline = font.underline() ? 1 : 0;
    if (font.strikeOut() != baseFont.strikeOut())
        r.m_strikeOut = font.strikeOut() ? 1 : 0;
    // Only the two pitch bits change: 0x22 becomes 0x21 for a fixed pitch and keeps its family.
    if (font.fixedPitch() != baseFont.fixedPitch())
        r.m_pitchAndFamily = static_cast<uint8_t>((r.m_pitchAndFamily & 0xFC) |
                                                  (font.fixedPitch() ? kFixedPitch : 2));
    return r;
}

QString FontDescription(const CFontRecord& record, const CLangPack& pack, double pixelsPerInch)
{
    static const struct
    {
        int charset;
        ECNString id;
    } kCharsets[] = {{0, eStrCharsetWestern},
                     {1, eStrCharsetDefault},
                     {2, eStrCharsetSymbol},
                     {77, eStrCharsetMac},
                     {128, eStrCharsetJapanese},
                     {129, eStrCharsetHangul},
                     {130, eStrCharsetJohab},
                     {134, eStrCharsetSimplifiedChinese},
                     {136, eStrCharsetTraditionalChinese},
                     {255, eStrCharsetOem},
                     {161, eStrCharsetGreek},
                     {162, eStrCharsetTurkish},
                     {163, eStrCharsetVietnamese},
                     {177, eStrCharsetHebrew},
                     {178, eStrCharsetArabic},
                     {186, eStrCharsetBaltic},
                     {204, eStrCharsetCyrillic},
                     {222, eStrCharsetThai},
                     {238, eStrCharsetCentralEuropean}};
    // -MulDiv(height, 72, pixels per inch): rounded to the nearest point
    const long long points =
        pixelsPerInch > 0
            ? -std::llround(static_cast<double>(record.m_height) * 72.0 / pixelsPerInch)
            : 0;
    // A height of -16 at 96 pixels per inch reads as 12 points.
    QString text =
        FaceNameOf(record) + QLatin1Char(' ') + QString::number(points) + QLatin1Char(' ');
    if (record.m_weight == 700)
        text += QString::fromStdString(pack.GetString(eStrBold)) + QLatin1Char(' ');
    if (record.m_italic != 0)
        text += QString::fromStdString(pack.GetString(eStrItalic)) + QLatin1Char(' ');
    // The numbers in the table differ, so at most one name is added; an unlisted character set
    // adds none.
    for (const auto& c : kCharsets)
        if (c.charset == record.m_charSet)
            text += QString::fromStdString(pack.GetString(c.id));
    // Drops the space after the last part, and the one in front when the face name is empty.
    return text.trimmed();
}
