/*
 * Lists the themes of the current dictionary with check boxes and adds the words of the chosen
 * themes to the word list. Refresh fills the list from the theme names and gives each item its
 * theme number, which the other methods read back. Making an item current selects that theme in
 * CWordSelection, the button adds all checked themes, and a double click adds just the one.
 * m_haveThemes tells real themes from the single line shown when there are none.
 */
#include "wordselui/srcdlg.h"

#include "dict/nlsadapter.h"
#include "dict/services.h"
#include "fonts/qfontrecord.h"
#include "lang/stringids.h"
#include "wordselui/wordselstrings.h"
#include "wordselui/wordsources.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// Holds the number of the theme, counted from 1. The line shown when there are no themes has no
// such value.
constexpr int kThemeRole = Qt::UserRole + 1;
}

CSrcDlg::CSrcDlg(CWordSources& sources, QWidget* parent) : QWidget(parent), m_sources(sources)
{
    setObjectName(QStringLiteral("CSrcDlg"));
    setAccessibleName(sources.DialogText(155));
    m_label = new QLabel(sources.DialogText(155, 1082), this);
    m_label->setWordWrap(true);
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({sources.Text(eStrTheme)});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(true);
    m_list->setAccessibleName(sources.Text(eStrTheme));
    m_label->setBuddy(m_list);
    m_add = new QPushButton(sources.DialogText(155, 1081), this);
    m_list->setToolTip(sources.Text(eStrTipThemeList));
    m_add->setToolTip(sources.Text(eStrTipAddThemes));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(m_label);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(m_list, &QTreeWidget::itemClicked, this, &CSrcDlg::OnItemClicked);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CSrcDlg::OnItemDoubleClicked);
    // the keyboard reaches the same filter as a click
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OnItemClicked(item); });
    connect(m_add, &QPushButton::clicked, this, &CSrcDlg::AddChecked);
    connect(&m_sources, &CWordSources::DictionaryChanged, this, &CSrcDlg::Refresh);
    Refresh();
}

void CSrcDlg::Refresh()
{
    // Signals are blocked for the whole refill, so clear() and setCurrentItem() cannot reach
    // OnItemClicked while the list is half built. The price is that the first theme must be
    // selected by hand at the end.
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_list->setFont(QFontFromRecord(m_sources.Services().WordFont()));
    const std::vector<std::string> names = m_sources.Selection().ThemeNames();
    m_haveThemes = !names.empty();
    m_add->setEnabled(m_haveThemes);
    if (!m_haveThemes)
    {
        // one item telling there are no themes, without a check box
        auto* item = new QTreeWidgetItem(m_list, {m_sources.Text(eStrNoThemes)});
        item->setFlags(Qt::ItemIsEnabled);
        // SelectTheme is not called on this path, since there is no theme 1 to select.
        return;
    }
    const int codePage = m_sources.Services().WordCodePage();
    for (std::size_t t = 0; t < names.size(); ++t)
    {
        std::string utf8;
        // A name that cannot be converted is used as it stands; bytes that are not UTF-8 then
        // appear as replacement characters.
        if (!dict::ToUtf8(names[t], codePage, utf8))
            utf8 = names[t];
        auto* item = new QTreeWidgetItem(m_list, {QString::fromStdString(utf8)});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // The number is the place in ThemeNames() plus 1, so names[0] is theme 1.
        item->setData(0, kThemeRole, static_cast<qulonglong>(t + 1));
    }
    QTreeWidgetItem* first = m_list->topLevelItem(0);
    m_list->setCurrentItem(first);
    m_list->scrollToItem(first);
    m_sources.Selection().SelectTheme(1);
}

// Gives the theme numbers in list order. Without themes it stops early, because the message line
// is also a top-level item.
std::vector<std::uint32_t> CSrcDlg::CheckedThemes() const
{
    std::vector<std::uint32_t> themes;
    if (!m_haveThemes)
        return themes;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
    {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            themes.push_back(static_cast<std::uint32_t>(item->data(0, kThemeRole).toULongLong()));
    }
    return themes;
}

// Does nothing when no box is checked, so the selection is not called with an empty list.
void CSrcDlg::AddChecked()
{
    const std::vector<std::uint32_t> themes = CheckedThemes();
    if (!themes.empty())
        m_sources.Selection().AddThemes(m_sources, themes, true);
}

// Also called for a change of the current item, where the item can be null. Selecting a theme does
// not touch its check box.
void CSrcDlg::OnItemClicked(QTreeWidgetItem* item)
{
    if (item == nullptr || !m_haveThemes)
        return;
    m_sources.Selection().SelectTheme(
        static_cast<std::uint32_t>(item->data(0, kThemeRole).toULongLong()));
}

// Adds this theme alone, whatever boxes are checked, and passes false where AddChecked passes
// true.
void CSrcDlg::OnItemDoubleClicked(QTreeWidgetItem* item)
{
    if (item == nullptr || !m_haveThemes)
        return;
    m_sources.Selection().AddThemes(
        m_sources, {static_cast<std::uint32_t>(item->data(0, kThemeRole).toULongLong())}, false);
}
