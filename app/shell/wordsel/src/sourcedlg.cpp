/*
 * Shows the pane where the user picks a dictionary and chooses between words by theme and all
 * words. The pane keeps no choice of its own: a click goes to CWordSources, which changes the
 * dictionary or stores the mode, and the DictionaryChanged signal brings the widgets back in line
 * through Refresh. The combo box is filled once, before the first Refresh, because Refresh sets
 * its current row.
 */
#include "wordselui/sourcedlg.h"

#include "dict/catalog.h"
#include "dict/dictid.h"
#include "dict/keyfile.h"
#include "dict/nlsadapter.h"
#include "dict/services.h"
#include "wordselui/wordselstrings.h"
#include "wordselui/wordsources.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CSourceDlg::CSourceDlg(CWordSources& sources, QWidget* parent) : QWidget(parent), m_sources(sources)
{
    setObjectName(QStringLiteral("CSourceDlg"));
    setAccessibleName(sources.DialogText(199));
    m_caption = new QLabel(sources.DialogText(199, 1085), this);
    QFont bold = m_caption->font();
    bold.setWeight(QFont::Bold);
    m_caption->setFont(bold);
    m_label = new QLabel(sources.DialogText(199, 1088), this);
    m_dictionaries = new QComboBox(this);
    m_dictionaries->setIconSize(QSize(CFlagPictures::kWidth, CFlagPictures::kHeight));
    m_dictionaries->setAccessibleName(sources.DialogText(199, 1088));
    m_label->setBuddy(m_dictionaries);
    m_themes = new QRadioButton(sources.DialogText(199, 1086), this);
    m_words = new QRadioButton(sources.DialogText(199, 1087), this);
    m_dictionaries->setToolTip(sources.Text(eStrTipDictionary));
    m_themes->setToolTip(sources.Text(eStrTipByTheme));
    m_words->setToolTip(sources.Text(eStrTipAllWords));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(m_caption);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    layout->addWidget(m_label);
    layout->addWidget(m_dictionaries);
    layout->addWidget(m_themes);
    layout->addWidget(m_words);

    // activated and clicked report what the user does, not setCurrentIndex or setChecked. So
    // Refresh can set the widgets without choosing a dictionary or storing a mode again.
    connect(m_dictionaries, qOverload<int>(&QComboBox::activated), this,
            &CSourceDlg::OnDictionaryChosen);
    connect(m_themes, &QRadioButton::clicked, this, [this] { m_sources.SetThemesOrWords(0); });
    connect(m_words, &QRadioButton::clicked, this, [this] { m_sources.SetThemesOrWords(1); });
    connect(&m_sources, &CWordSources::DictionaryChanged, this, &CSourceDlg::Refresh);
    FillDictionaries();
    Refresh();
}

// Adds one row for each catalog entry, in catalog order and without gaps, because Refresh and
// OnDictionaryChosen use the row as the catalog index.
void CSourceDlg::FillDictionaries()
{
    m_filling = true;
    m_dictionaries->clear();
    const CDictCatalog& catalog = m_sources.Services().Catalog();
    // Every dictionary is listed; one whose name cannot be read is shown by
    // its file name, one without flags with blank flags.
    for (int i = 0; i < catalog.Count(); ++i)
    {
        const std::string path = catalog.KeyPath(i);
        std::string name = CDictCatalog::CatalogNameOf(path);
        CKeyFile key;
        // A key file that does not open gets the id -1 and still takes its row.
        const int id = key.Open(path) ? key.DictionaryId() : -1;
        std::string utf8;
        const int codePage =
            dict::CodePageOfLocale(dict::LanguageLocale(dict::TranslationLanguageOfId(id)));
        // The file name is what follows the last slash: "a/b.key" gives "b.key". Without a slash
        // rfind gives npos, and adding 1 wraps to 0, which keeps the whole path.
        if (name.empty() || !dict::ToUtf8(name, codePage, utf8))
            utf8 = path.substr(path.rfind('/') + 1);
        m_dictionaries->addItem(m_sources.Flags().PairIcon(id), QString::fromStdString(utf8));
    }
    m_filling = false;
}

void CSourceDlg::Refresh()
{
    m_filling = true;
    m_dictionaries->setCurrentIndex(m_sources.Services().CurrentIndex());
    m_filling = false;
    const bool themes = m_sources.Services().HasThemes();
    m_themes->setEnabled(themes);
    if (m_sources.ThemesOrWords() == 0)
        m_themes->setChecked(true);
    else
        m_words->setChecked(true);
    // Without themes the mode is forced to all words. This also overwrites the stored setting and
    // has the themes pane hidden through ShowThemesPane.
    if (!themes)
        m_sources.SetThemesOrWords(1);
}

void CSourceDlg::OnDictionaryChosen(int index)
{
    if (m_filling || index < 0)
        return;
    m_sources.SelectDictionary(index);
}
