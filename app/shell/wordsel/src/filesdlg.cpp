/*
 * Lists the catalog's dictionaries and lets the user pick one and change its two fonts. List rows
 * and catalog indexes are the same numbers, and the other methods rely on that. A chosen font is
 * written to the profile at once, whereas Apply passes the selected row to CWordSources, which
 * reopens the dictionary. Two flags link these steps: one records that the page changed, the other
 * that a font did, which calls for a reopen even when the selection stays the same.
 */
#include "wordselui/filesdlg.h"

#include "dict/catalog.h"
#include "dict/keyfile.h"
#include "dict/services.h"
#include "fonts/qfontrecord.h"
#include "lang/stringids.h"
#include "profile/profile.h"
#include "wordselui/wordselstrings.h"
#include "wordselui/wordsources.h"

#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

CFilesDlg::CFilesDlg(CWordSources& sources, QWidget* parent) : QWidget(parent), m_sources(sources)
{
    setObjectName(QStringLiteral("CFilesDlg"));
    setWindowTitle(sources.Text(eStrDictionariesPage));
    setAccessibleName(sources.Text(eStrDictionariesPage));
    auto* listLabel = new QLabel(sources.Text(eStrDictionaryList), this);
    m_list = new QListWidget(this);
    m_list->setIconSize(QSize(CFlagPictures::kWidth, CFlagPictures::kHeight));
    m_list->setAccessibleName(sources.Text(eStrDictionaryList).remove(QLatin1Char('&')));
    listLabel->setBuddy(m_list);
    auto* wordLabel = new QLabel(sources.Text(eStrWordFont), this);
    m_wordFont = new QPushButton(this);
    m_wordFont->setAccessibleName(sources.Text(eStrWordFont).remove(QLatin1Char('&')));
    wordLabel->setBuddy(m_wordFont);
    auto* translationLabel = new QLabel(sources.Text(eStrTranslationFont), this);
    m_translationFont = new QPushButton(this);
    m_translationFont->setAccessibleName(
        sources.Text(eStrTranslationFont).remove(QLatin1Char('&')));
    translationLabel->setBuddy(m_translationFont);

    auto* layout = new QGridLayout(this);
    layout->addWidget(listLabel, 0, 0, 1, 2);
    layout->addWidget(m_list, 1, 0, 1, 2);
    layout->addWidget(wordLabel, 2, 0);
    layout->addWidget(m_wordFont, 2, 1);
    layout->addWidget(translationLabel, 3, 0);
    layout->addWidget(m_translationFont, 3, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    const CDictCatalog& catalog = sources.Services().Catalog();
    for (int i = 0; i < catalog.Count(); ++i)
    {
        const std::string path = catalog.KeyPath(i);
        CKeyFile key;
        // A key file that cannot be opened still gets a row, with the picture for id -1. Skipping
        // it would shift the later rows against the catalog indexes.
        const int id = key.Open(path) ? key.DictionaryId() : -1;
        m_list->addItem(new QListWidgetItem(sources.Flags().PairIcon(id),
                                            QString::fromLocal8Bit(path.c_str())));
    }
    m_list->setCurrentRow(sources.Services().CurrentIndex());

    // The font is overwritten only on OK, so a cancelled dialog leaves the caller's value as it
    // was. A replacement must likewise return true only when the font is to be stored.
    m_fontDialog = [this](QFont& font)
    {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        if (ok)
            font = chosen;
        return ok;
    };
    // Connected after the list is filled and the current row set, so that building the page does
    // not mark it as modified. For the same reason the constructor has to call ShowFonts itself at
    // the end.
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this]
            {
                ShowFonts();
                m_modified = true;
                emit Modified();
            });
    connect(m_wordFont, &QPushButton::clicked, this, [this] { ChooseFont(false); });
    connect(m_translationFont, &QPushButton::clicked, this, [this] { ChooseFont(true); });
    ShowFonts();
}

// Callers take an empty path to mean that no dictionary is selected.
std::string CFilesDlg::SelectedKeyPath() const
{
    return m_sources.Services().Catalog().KeyPath(m_list->currentRow());
}

// The fonts are looked up in the profile by key path, so the buttons can describe a dictionary
// that is not the current one, and show a new font before Apply.
void CFilesDlg::ShowFonts()
{
    const std::string key = SelectedKeyPath();
    const bool have = !key.empty();
    m_wordFont->setEnabled(have);
    m_translationFont->setEnabled(have);
    const int dpi = m_sources.Profile().PixelsPerInchY();
    const CDictProfile& profile = m_sources.Profile();
    m_wordFont->setText(
        have ? FontDescription(CDictionaryServices::WordFontOf(profile, key), m_sources.Pack(), dpi)
             : QString());
    m_translationFont->setText(
        have ? FontDescription(CDictionaryServices::TranslationFontOf(profile, key),
                               m_sources.Pack(), dpi)
             : QString());
}

void CFilesDlg::ChooseFont(bool translation)
{
    const std::string key = SelectedKeyPath();
    if (key.empty())
        return;
    const CDictProfile& profile = m_sources.Profile();
    const CFontRecord record = translation ? CDictionaryServices::TranslationFontOf(profile, key)
                                           : CDictionaryServices::WordFontOf(profile, key);
    QFont font = QFontFromRecord(record);
    if (!m_fontDialog(font))
        return;
    const CFontRecord chosen = RecordFromQFont(font, record, m_sources.Profile().PixelsPerInchY());
    const auto bytes = chosen.ToBytes();
    // The word font is filed under the key file's own path, the translation font under the path
    // beside it with the extension atx. That keeps the two overrides of one dictionary apart.
    const std::string file = translation ? CDictCatalog::SiblingPath(key, "atx") : key;
    // under the name the dictionaries read their overrides by
    m_sources.Profile().WriteFontRecord(CDictionaryServices::FontOverrideName(file),
                                        std::vector<unsigned char>(bytes.begin(), bytes.end()));
    m_fontChanged = true;
    m_modified = true;
    ShowFonts();
    emit Modified();
}

void CFilesDlg::Apply()
{
    const int index = m_list->currentRow();
    // With no row selected nothing is reopened. If row 2 is already current, it is reopened only
    // after a font change; moving to another row and back sets m_modified but causes no reopen.
    if (index >= 0 && (index != m_sources.Services().CurrentIndex() || m_fontChanged))
        m_sources.SelectDictionary(index);
    // Both flags are cleared even when nothing was reopened, since the page now matches what is in
    // use.
    m_modified = false;
    m_fontChanged = false;
}
