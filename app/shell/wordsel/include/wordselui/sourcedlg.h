// The word source pane (dialog 199): the dictionary with its flag picture,
// and whether words are taken by theme or from all headwords.
#pragma once

#include <QWidget>

class CWordSources;
class QComboBox;
class QLabel;
class QRadioButton;

class CSourceDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CSourceDlg(CWordSources& sources, QWidget* parent = nullptr);

    // After the dictionary changed: selects the current one, enables the
    // themes switch, and forces the words switch without themes.
    void Refresh();
    // Fills the dictionary box from the catalog.
    void FillDictionaries();

    QComboBox* DictionaryBox() const { return m_dictionaries; }
    QRadioButton* ThemesRadio() const { return m_themes; }
    QRadioButton* WordsRadio() const { return m_words; }

private:
    void OnDictionaryChosen(int index);

    CWordSources& m_sources;
    QLabel* m_caption = nullptr;
    QLabel* m_label = nullptr;
    QComboBox* m_dictionaries = nullptr;
    QRadioButton* m_themes = nullptr;
    QRadioButton* m_words = nullptr;
    bool m_filling = false;
};
