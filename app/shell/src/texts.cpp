/*
 * Looks up interface texts in one process-wide language pack and hands them out as QString. While
 * no pack is set the lookups give an empty string. g_pack is a borrowed pointer, so a pack must be
 * replaced or reset here before it is destroyed.
 */
#include "shell/texts.h"

#include "lang/langpack.h"

namespace
{
const CLangPack* g_pack = nullptr;
}

void SetTextPack(const CLangPack* pack)
{
    g_pack = pack;
}

const CLangPack* TextPack()
{
    return g_pack;
}

QString CNText(unsigned id)
{
    return g_pack != nullptr ? QString::fromStdString(g_pack->GetString(id)) : QString();
}

QString CNTextF(unsigned id, std::initializer_list<long long> values)
{
    if (g_pack == nullptr)
        return QString();
    return QString::fromStdString(CNFormat(g_pack->GetString(id), values));
}

QString CNTextF(unsigned id, const std::vector<int>& values)
{
    if (g_pack == nullptr)
        return QString();
    return QString::fromStdString(CNFormat(g_pack->GetString(id), values));
}

QString CNDlgText(unsigned dialog, unsigned control)
{
    return g_pack != nullptr ? QString::fromStdString(g_pack->GetDialogText(dialog, control))
                             : QString();
}

QString WithoutMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
    {
        // A double ampersand yields one, while a single or trailing one is dropped: "&Save &&
        // Close..." becomes "Save & Close" once the dots are removed below.
        if (text[i] == QLatin1Char('&'))
        {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                out += QLatin1Char('&');
            else if (i + 1 < text.size())
                continue;
            ++i;
            continue;
        }
        out += text[i];
    }
    out.remove(QStringLiteral("..."));
    return out.trimmed();
}
