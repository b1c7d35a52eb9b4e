/*
 * Builds the small picture that stands for a dictionary: the flags of its two languages merged, or
 * a single flag for a dictionary type. PairPicture answers from its cache or loads each flag file,
 * draws a blank flag where a file is unusable, merges the two as 4-bit pictures and turns the
 * result into a pixmap. All the drawing rests on one shared palette, filled before the first flag
 * is loaded and kept afterwards.
 */
#include "wordselui/flagpictures.h"

#include "dib/dib.h"
#include "dict/dictid.h"
#include "lang/langpack.h"

#include <QImage>

namespace
{

constexpr std::uint8_t kTransparent = 15;

int Distance(const CDibPicture::CColour& a, int r, int g, int b)
{
    return (a.red - r) * (a.red - r) + (a.green - g) * (a.green - g) + (a.blue - b) * (a.blue - b);
}

// Index kTransparent is left out, so a drawn colour cannot become a hole in the picture. On a tie
// the lower index wins. The palette must hold at least 15 entries. With the fallback palette of
// PairPicture, grey 224 gives 1 and grey 128 gives 2.
std::uint8_t Nearest(const std::vector<CDibPicture::CColour>& palette, int r, int g, int b)
{
    std::uint8_t best = 0;
    for (std::uint8_t i = 1; i < kTransparent; ++i)
        if (Distance(palette[i], r, g, b) < Distance(palette[best], r, g, b))
            best = i;
    return best;
}

// A file counts if it loads, has 4 bits a pixel and is exactly kWidth by kHeight. Code 7 reads
// flag7.bmp. After a false result flag may hold a rejected picture, so callers must not use it.
bool LoadFlagFile(const QString& directory, int code, CDibPicture& flag)
{
    return !directory.isEmpty() &&
           flag.Load((directory + QStringLiteral("flag%1.bmp").arg(code)).toStdString()) &&
           flag.BitCount() == 4 && flag.Width() == CFlagPictures::kWidth &&
           flag.Height() == CFlagPictures::kHeight;
}

// A flag, or a blank one (a light grey field in a grey frame) drawn in the
// nearest colours of the shared palette, so that it mixes with real flags.
CDibPicture LoadFlag(const QString& directory, int code,
                     const std::vector<CDibPicture::CColour>& palette)
{
    CDibPicture flag;
    if (LoadFlagFile(directory, code, flag))
        return flag;
    CDibPicture blank =
        CDibPicture::Blank4(CFlagPictures::kWidth, CFlagPictures::kHeight, palette, kTransparent);
    const std::uint8_t field = Nearest(palette, 224, 224, 224);
    const std::uint8_t frame = Nearest(palette, 128, 128, 128);
    for (int row = 1; row <= 11; ++row)
        for (int x = 0; x < CFlagPictures::kWidth; ++x)
            blank.SetPixel4(
                row, x,
                row == 1 || row == 11 || x == 0 || x == CFlagPictures::kWidth - 1 ? frame : field);
    return blank;
}

} // namespace

CFlagPictures::CFlagPictures(QString directory) : m_directory(std::move(directory))
{
    // LoadFlagFile joins directory and file name without a separator, so the slash has to be here.
    // An empty directory stays empty, which turns file loading off.
    if (!m_directory.isEmpty() && !m_directory.endsWith(QLatin1Char('/')))
        m_directory += QLatin1Char('/');
}

QString CFlagPictures::DefaultDirectory()
{
    return QString::fromStdString(CNDataDirectory()) + QStringLiteral("flags/");
}

QPixmap CFlagPictures::PairPicture(int dictionaryId) const
{
    const auto cached = m_cache.find(dictionaryId);
    if (cached != m_cache.end())
        return cached->second;
    int source = dict::SourceLanguageOfId(dictionaryId);
    int target = dict::TranslationLanguageOfId(dictionaryId);
    if (dictionaryId >= 0x6000)
        source = target; // a dictionary type: the flag of its one language
    // If none of flag1.bmp to flag64.bmp loads, these three colours stay in use. The palette is
    // then no longer empty, so the search is not repeated.
    if (m_palette.empty())
    {
        // the shared palette: that of any flag that loads
        m_palette.resize(16);
        m_palette[1] = {224, 224, 224};
        m_palette[2] = {128, 128, 128};
        m_palette[kTransparent] = {255, 0, 255};
        for (int code = 1; code <= 64; ++code)
        {
            CDibPicture any;
            if (LoadFlagFile(m_directory, code, any))
            {
                m_palette = any.Palette();
                break;
            }
        }
    }
    CDibPicture first = LoadFlag(m_directory, source, m_palette);
    if (target != source)
        CombineFlags4(first, LoadFlag(m_directory, target, m_palette));

    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x)
        {
            std::uint8_t index = kTransparent;
            first.GetPixel4(row, x, index);
            const CDibPicture::CColour c = first.PixelColour(row, x);
            image.setPixel(
                x, row, index == kTransparent ? qRgba(0, 0, 0, 0) : qRgb(c.red, c.green, c.blue));
        }
    QPixmap pixmap = QPixmap::fromImage(image);
    m_cache.emplace(dictionaryId, pixmap);
    return pixmap;
}
