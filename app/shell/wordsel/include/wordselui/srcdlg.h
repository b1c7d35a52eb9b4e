// The themes pane (dialog 155): the dictionary's themes with check boxes; a
// click filters the dictionary's word list to a theme, a double click adds
// its words at once, the Add button adds the words of every checked theme.
#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

class CWordSources;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CSrcDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CSrcDlg(CWordSources& sources, QWidget* parent = nullptr);

    // Fills the list from the current dictionary; with themes, theme 1 is
    // selected and becomes the word-list filter.
    void Refresh();
    // The checked themes in list order (theme numbers).
    std::vector<std::uint32_t> CheckedThemes() const;
    void AddChecked();

    QTreeWidget* ThemeList() const { return m_list; }
    QPushButton* AddButton() const { return m_add; }

private:
    void OnItemClicked(QTreeWidgetItem* item);
    void OnItemDoubleClicked(QTreeWidgetItem* item);

    CWordSources& m_sources;
    QLabel* m_label = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_add = nullptr;
    bool m_haveThemes = false;
};
