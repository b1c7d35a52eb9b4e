/*
 * Converts font records to QFont and back, and puts a record into words for display. The two
 * conversions are not exact inverses: a positive record height of 20 becomes 16 pixels and returns
 * as -16, the character height. The description is built from the record itself, without a QFont,
 * and takes its words from the language pack.
 */
#include "fontrecordqt.h"

#include "lang/langpack.h"

#include <cmath>
#include <cstdlib>

QFont FontOfRecord(const CFontRecord& record)
{
    QFont font(QString::fromLatin1(record.m_faceName.c_str()));
    // Height 0 means no preference and becomes 13 pixels. Below, max keeps a cell height of 1 from
    // turning into 0, which QFont does not accept.
    const int height = record.m_height == 0 ? 13 : std::abs(record.m_height);
    // A positive height is the cell height; the character height is about 0.8 of it.
    font.setPixelSize(record.m_height > 0 ? std::max(1, height * 4 / 5) : height);
    if (record.m_weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(record.m_weight, 100, 900)));
    font.setItalic(record.m_italic != 0);
    font.setUnderline(record.m_underline != 0);
    font.setStrikeOut(record.m_strikeOut != 0);
    return font;
}

CFontRecord RecordOfFont(const QFont& font, const CFontRecord& base)
{
    CFontRecord record = base;
    record.m_faceName = font.family().toLatin1().left(CFontRecord::kFaceSize - 1).toStdString();
    // pixelSize() is -1 for a font set in points. Its size is then converted at 96 pixels per
    // inch: 10 points give 13.33, stored as -13.
    if (font.pixelSize() > 0)
        record.m_height = -font.pixelSize();
    else
        record.m_height = -static_cast<std::int32_t>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    record.m_weight =
        font.weight() == QFont::Normal ? 400 : static_cast<std::int32_t>(font.weight());
    record.m_italic = font.italic() ? 1 : 0;
    record.m_underline = font.underline() ? 1 : 0;
    record.m_strikeOut = font.strikeOut() ? 1 : 0;
    return record;
}

// Height -13 at 96 pixels per inch is 9.75 points, shown as 10. Without a usable resolution the
// size reads 0.
QString FontDescription(const CFontRecord& record, const CLangPack& pack, int pixelsPerInch)
{
    static const struct
    {
        int charset;
        unsigned id;
    } kCharsets[] = {{0, 51540},   {1, 51541},   {2, 51542},   {77, 51557},  {128, 51543},
                     {129, 51544}, {130, 51548}, {134, 51545}, {136, 51546}, {255, 51547},
                     {161, 51551}, {162, 51552}, {163, 51553}, {177, 51549}, {178, 51550},
                     {186, 51558}, {204, 51556}, {222, 51554}, {238, 51555}};
    // -MulDiv(height, 72, pixels per inch): rounded to the nearest point
    const long long points =
        pixelsPerInch > 0
            ? -std::llround(static_cast<double>(record.m_height) * 72.0 / pixelsPerInch)
            : 0;
    QString text = QString::fromLatin1(record.m_faceName.c_str()) + QLatin1Char(' ') +
                   QString::number(points) + QLatin1Char(' ');
    if (record.m_weight == 700)
        text += QString::fromStdString(pack.GetString(51509)) + QLatin1Char(' ');
    if (record.m_italic != 0)
        text += QString::fromStdString(pack.GetString(51510)) + QLatin1Char(' ');
    // A character set missing from the table adds no text; trimmed() then removes the space left
    // by the part before.
    for (const auto& c : kCharsets)
        if (c.charset == record.m_charSet)
            text += QString::fromStdString(pack.GetString(c.id));
    return text.trimmed();
}
