// crucinet-cli settings [FILE.conf]: the program's settings record
// "CrucientData" decoded field by field, as JSON. Without a file the user's
// own settings ($XDG_CONFIG_HOME/Morvane/Crucinet.conf) are read.
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>
#include <string>

#include "command.h"
#include "document/settingsrecord.h"
#include "exportformats/jsonstring.h"

namespace
{

const char* const kUsage = "[FILE.conf]";

// Returns a plain char pointer, and two of those cannot be added. That is why the lines that
// append a flag wrap their key in std::string first.
const char* Bool(bool b)
{
    return b ? "true" : "false";
}

// File names and the dictionary name are UTF-8 on this system; anything
// else is shown byte by byte as Latin-1.
std::string Text(const std::string& bytes)
{
    // Bytes that are not valid UTF-8 decode to U+FFFD, which encodes back differently, so the
    // round trip tells the two cases apart. A lone byte E4 comes back as EF BF BD, differs from
    // the input and is shown as Latin-1 "ä"; plain ASCII comes back unchanged.
    const QByteArray raw = QByteArray::fromStdString(bytes);
    const QString utf8 = QString::fromUtf8(raw);
    return (utf8.toUtf8() == raw ? utf8 : QString::fromLatin1(raw)).toStdString();
}

// Builds one JSON object. Italic, underline and strikeOut are written as the stored numbers, not
// as true or false; just the face name is text and goes through Text.
std::string Font(const CFontRecord& f)
{
    return "{\"height\":" + std::to_string(f.m_height) + ",\"width\":" + std::to_string(f.m_width) +
           ",\"escapement\":" + std::to_string(f.m_escapement) +
           ",\"orientation\":" + std::to_string(f.m_orientation) +
           ",\"weight\":" + std::to_string(f.m_weight) +
           ",\"italic\":" + std::to_string(f.m_italic) +
           ",\"underline\":" + std::to_string(f.m_underline) +
           ",\"strikeOut\":" + std::to_string(f.m_strikeOut) +
           ",\"charSet\":" + std::to_string(f.m_charSet) +
           ",\"outPrecision\":" + std::to_string(f.m_outPrecision) +
           ",\"clipPrecision\":" + std::to_string(f.m_clipPrecision) +
           ",\"quality\":" + std::to_string(f.m_quality) +
           ",\"pitchAndFamily\":" + std::to_string(f.m_pitchAndFamily) +
           ",\"face\":" + JsonString(Text(f.m_faceName)) + "}";
}

// Builds a JSON array from the first m_count entries, so m_count must not exceed what m_entries
// holds. A count of 0 gives "[]".
std::string Layout(const CTabLayout& l)
{
    std::string j = "[";
    for (int i = 0; i < l.m_count; ++i)
    {
        const TabLayoutEntry& e = l.m_entries[static_cast<size_t>(i)];
        j += std::string(i > 0 ? "," : "") + "{\"kind\":" + std::to_string(e.m_kind) +
             ",\"floating\":" + Bool(e.m_floating) + ",\"a\":" + std::to_string(e.m_positionA) +
             ",\"b\":" + std::to_string(e.m_positionB) + "}";
    }
    return j + "]";
}

// There is no default label, so a compiler can warn when a status is added. eOtherVersion leaves
// the switch and shares the final return with values that match no label.
const char* StatusName(ESettingsRead s)
{
    switch (s)
    {
    case ESettingsRead::eComplete:
        return "complete";
    case ESettingsRead::eShort:
        return "short";
    case ESettingsRead::eLayoutCount:
        return "layout count out of range";
    case ESettingsRead::eOtherVersion:
        break;
    }
    return "other version";
}

// Finds the settings file, takes the record out of it, decodes it and prints one JSON object.
// Errors before the decoding go to stderr and leave stdout empty.
int Settings(const std::vector<std::string>& args)
{
    // Takes at most one argument, and one that begins with a dash counts as an unknown option. A
    // file whose name really starts so can be given as "./-name.conf".
    if (args.size() > 1 || (args.size() == 1 && args[0].rfind('-', 0) == 0))
    {
        std::fprintf(stderr, "usage: crucinet-cli settings %s\n", kUsage);
        return cli::eExitUsage;
    }
    // GenericConfigLocation adds no organisation or application name, so the folder and file name
    // are spelled out here.
    const QString path =
        args.empty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/Morvane/Crucinet.conf")
                     : QString::fromStdString(args[0]);
    // QSettings does not report a missing file as an error. Such a path passes the status test and
    // ends below as "no settings record".
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
    {
        std::fprintf(stderr, "%s: cannot be read\n", qPrintable(path));
        return cli::eExitUsage;
    }
    const QVariant value = settings.value(QStringLiteral("Settings/CrucientData"));
    // The type is tested because toByteArray would also convert a plain string; a hand-written
    // text value under this key is refused instead of being decoded as a record.
    if (!value.isValid() || value.userType() != QMetaType::QByteArray)
    {
        std::fprintf(stderr, "%s: no settings record\n", qPrintable(path));
        return cli::eExitNotFound;
    }
    const QByteArray bytes = value.toByteArray();
    CSettingsRecord r;
    // The result is not tested before printing. With a status other than complete the values are
    // whatever r holds after the decoding, so a reader of the JSON has to look at status and
    // fieldsRead first.
    const CSettingsReadResult result =
        DecodeSettingsRecord(reinterpret_cast<const unsigned char*>(bytes.constData()),
                             static_cast<size_t>(bytes.size()), r);

    const GenerationSettings& g = r.m_document.m_generation;
    const CDisplaySettings& d = r.m_display;
    std::string j = "{\"status\":" + JsonString(StatusName(result.m_status));
    j += ",\"bytes\":" + std::to_string(bytes.size());
    j += ",\"fieldsRead\":" + std::to_string(result.m_fieldsRead) + ",\"rejected\":[";
    // Puts a comma before each item but the first: rejected values 3 and 7 give [3,7], and none
    // gives [].
    for (size_t i = 0; i < result.m_rejected.size(); ++i)
        j += (i > 0 ? "," : "") + std::to_string(result.m_rejected[i]);
    j += "],\"values\":{";
    j += "\"ViewFont\":" + Font(r.m_document.ViewFont);
    j += ",\"ViewColor1\":" + std::to_string(d.ViewColor1);
    j += ",\"GlColor5\":" + std::to_string(d.GlColor5);
    j += ",\"GlColor6\":" + std::to_string(d.GlColor6);
    j += ",\"LabelFontFile\":" + JsonString(Text(d.LabelFontFile));
    // The keys are in no sorted order (Texture4 comes before Texture3, m_sizeY before m_sizeX), so
    // consumers should go by name and not by position.
    j += ",\"Texture1\":" + JsonString(Text(d.Texture1));
    j += ",\"Texture4\":" + JsonString(Text(d.Texture4));
    j += ",\"Texture3\":" + JsonString(Text(d.Texture3));
    j += ",\"Texture2\":" + JsonString(Text(d.Texture2));
    j += ",\"Texture5\":" + JsonString(Text(d.Texture5));
    j += std::string(",\"GlFlag\":") + Bool(d.GlFlag);
    j += ",\"GlColor7\":" + std::to_string(d.GlColor7);
    j += std::string(",\"GlOption1\":") + Bool(d.GlOption1);
    j += std::string(",\"GlOption2\":") + Bool(d.GlOption2);
    j += std::string(",\"GlOption3\":") + Bool(d.GlOption3);
    j += ",\"GlLevel\":" + std::to_string(d.GlLevel);
    j += ",\"GlValue1\":" + std::to_string(d.GlValue1);
    j += std::string(",\"GlMode\":") + Bool(d.GlMode);
    j += ",\"PreviewAutoRotate\":" + std::to_string(d.PreviewAutoRotate);
    j += std::string(",\"PreviewOption1\":") + Bool(d.PreviewOption1);
    j += std::string(",\"PreviewOption2\":") + Bool(d.PreviewOption2);
    j += std::string(",\"PreviewOption3\":") + Bool(d.PreviewOption3);
    j += std::string(",\"PreviewOption4\":") + Bool(d.PreviewOption4);
    j += ",\"m_sizeY\":" + std::to_string(g.m_sizeY);
    j += ",\"m_sizeX\":" + std::to_string(g.m_sizeX);
    j += ",\"m_sizeZ\":" + std::to_string(g.m_sizeZ);
    j += ",\"m_timeLimit\":" + std::to_string(g.m_timeLimit);
    j += ",\"m_bigTimeLimit\":" + std::to_string(g.m_bigTimeLimit);
    j += ",\"m_searchWord\":" + JsonString(Text(g.m_searchWord));
    j += ",\"m_type\":" + std::to_string(g.m_type);
    j += ",\"m_searchWordMode\":" + std::to_string(g.m_searchWordMode);
    j += std::string(",\"m_sequential\":") + Bool(g.m_sequential);
    j += ",\"GlValue3\":" + std::to_string(d.GlValue3);
    j += ",\"mainDictionary\":" + JsonString(Text(r.m_mainDictionary));
    j += ",\"LabelFont\":" + Font(r.m_document.LabelFont);
    j += ",\"layouts\":[";
    // Each table gets its own inner array, and one without entries still gives "[]". The position
    // in "layouts" therefore stays equal to the table's index.
    for (size_t t = 0; t < r.m_document.m_layoutTables.size(); ++t)
        j += (t > 0 ? "," : "") + Layout(r.m_document.m_layoutTables[t]);
    // The leading bracket closes "layouts"; the line after the TextureTiling loop does the same
    // for its array.
    j += "],\"RandomWordCount\":" + std::to_string(d.RandomWordCount);
    j += std::string(",\"reservedFlag\":") + Bool(d.m_reservedFlag);
    j += ",\"ViewColor2\":" + std::to_string(d.ViewColor2);
    j += ",\"LabelFontQuality\":" + std::to_string(d.LabelFontQuality);
    j += ",\"GlColor1\":" + std::to_string(d.GlColor1);
    j += std::string(",\"PreviewFlag\":") + Bool(d.PreviewFlag);
    j += ",\"TextureTiling\":[";
    // One [x,y] pair for each element, in index order.
    for (size_t i = 0; i < d.TextureTiling.size(); ++i)
        j += std::string(i > 0 ? "," : "") + "[" + std::to_string(d.TextureTiling[i].x) + "," +
             std::to_string(d.TextureTiling[i].y) + "]";
    j += std::string("],\"ShowOption1\":") + Bool(d.ShowOption1);
    j += std::string(",\"ShowZahlenNumbers\":") + Bool(d.ShowZahlenNumbers);
    j += std::string(",\"ShowBeginWordNumbers\":") + Bool(d.ShowBeginWordNumbers);
    j += std::string(",\"ShowSearchWordNumbers\":") + Bool(d.ShowSearchWordNumbers);
    j += std::string(",\"ShowOption2\":") + Bool(d.ShowOption2);
    j += ",\"GlColor2\":" + std::to_string(d.GlColor2);
    j += ",\"GlColor3\":" + std::to_string(d.GlColor3);
    j += ",\"GlColor8\":" + std::to_string(d.GlColor8);
    j += ",\"PreviewValue\":" + std::to_string(d.PreviewValue);
    j += ",\"GlColor4\":" + std::to_string(d.GlColor4);
    j += ",\"GlValue2\":" + std::to_string(d.GlValue2);
    // Closes "values" and then the outer object.
    j += "}}\n";
    // fputs and not printf with j as the format, since a file name in the text may contain a
    // percent sign.
    std::fputs(j.c_str(), stdout);
    // A short record or a bad layout count still exits with success, and the status in the JSON is
    // the only sign of it. Another version is the one decoding result that changes the exit
    // status, and its JSON is printed all the same.
    return result.m_status == ESettingsRead::eOtherVersion ? cli::eExitNotFound : cli::eExitOk;
}

// The constant exists for its initializer, which adds the command to the registry during static
// initialization, before main runs.
const bool kRegistered = cli::RegisterCommand({"settings", kUsage, Settings});

} // namespace
