// The dictionaries page of the options sheet (page 174): the dictionary of
// the catalog and its word and translation fonts, kept as overrides in the
// "Fonts" section under the key file's and the entry file's full paths.
#pragma once

#include "dict/fontrecord.h"

#include <QWidget>

#include <functional>
#include <string>

class CWordSources;
class QLabel;
class QListWidget;
class QPushButton;

class CFilesDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CFilesDlg(CWordSources& sources, QWidget* parent = nullptr);

    // The sheet's Apply: another dictionary chosen or a font changed makes
    // the chosen one current and reopens it.
    void Apply();
    bool IsModified() const { return m_modified; }

    // The font dialog on the word (false) or translation font (true); the
    // dialog can be replaced for tests.
    void ChooseFont(bool translation);
    std::function<bool(QFont&)> m_fontDialog;

    QListWidget* DictionaryList() const { return m_list; }
    QPushButton* WordFontButton() const { return m_wordFont; }
    QPushButton* TranslationFontButton() const { return m_translationFont; }

signals:
    // The page changed (the sheet enables Apply).
    void Modified();

private:
    void ShowFonts();
    std::string SelectedKeyPath() const;

    CWordSources& m_sources;
    QListWidget* m_list = nullptr;
    QPushButton* m_wordFont = nullptr;
    QPushButton* m_translationFont = nullptr;
    bool m_modified = false;
    bool m_fontChanged = false;
};
