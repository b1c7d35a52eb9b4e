/*
 * Looks up an export's numbered texts and fills in their values, with Get as the single way to the
 * pack.
 */
#include "exportformats/texts.h"

#include "exportformats/exportstrings.h"
#include "lang/stringids.h"

std::string CExportTexts::Get(unsigned id) const
{
    std::string text = m_pack.GetString(id);
    if (text.empty())
        text = "[" + std::to_string(id) + "]";
    return text;
}

std::string CExportTexts::Format(unsigned id, std::initializer_list<long long> values) const
{
    return CNFormat(Get(id), values);
}

std::string CExportTexts::TypeName(TCNType type) const
{
    // The type is added to the first name's id, so a value outside this range would fetch an
    // unrelated text.
    if (type < eTypeClassic || type > eTypeKreuz)
        return std::string();
    return Get(eStrTypeName0 + static_cast<unsigned>(type));
}

std::string CExportTexts::Size(int x, int y, int z) const
{
    if (z > 1)
        return Format(eExpSize3, {x, y, z});
    return Format(eExpSize2, {x, y});
}
