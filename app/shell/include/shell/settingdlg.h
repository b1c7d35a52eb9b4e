// The two generation pages of the option pane's roll-up panel: crossword
// type and search word (CSettingDlg), box size, time limit and word order
// (CGenSettingDlg). They have no OK or Cancel: the main window fills and
// reads them.
#pragma once

#include <QWidget>
#include <string>

#include "document/settings.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class CNumberEdit;
class CSearchWordValidator;

// A page with a bold caption and a rule under it.
class CSettingsPage : public QWidget
{
    Q_OBJECT
public:
    CSettingsPage(const QString& caption, int ruleMargin, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    QLabel* m_caption;

private:
    int m_ruleMargin;
};

class CSettingDlg : public CSettingsPage
{
    Q_OBJECT
public:
    explicit CSettingDlg(QWidget* parent = nullptr);

    // Code page of the search word's bytes (the word language's, which the
    // crossword takes); the edit counts the word's bytes in it.
    void SetCodePage(unsigned codePage);
    // Mode buttons, search word and type from settings.
    void SetData(const GenerationSettings& settings);
    // Selects type; types 1 and 3 never carry a search word: they force mode 0.
    void SetType(int type);
    int Type() const;
    int Mode() const;
    enum ESearchWord
    {
        eSearchWordOk,
        eSearchWordNotWritable, // a character the code page cannot write
        eSearchWordTooLong      // more bytes in the code page than a search word holds
    };
    // The search word in the code page.
    ESearchWord SearchWord(std::string& bytes) const;

    QComboBox* TypeList() const { return m_type; }
    QLineEdit* SearchWordEdit() const { return m_word; }
    QRadioButton* ModeButton(int mode) const;

private:
    void ApplyTypeRule();
    void UpdateEdit();

    QComboBox* m_type;
    QButtonGroup* m_modes;
    QLineEdit* m_word;
    CSearchWordValidator* m_validator;
    unsigned m_codePage = 1252;
};

class CGenSettingDlg : public CSettingsPage
{
    Q_OBJECT
public:
    explicit CGenSettingDlg(QWidget* parent = nullptr);

    void SetSizes(int x, int y, int z);
    void SetMinutes(int minutes);
    // The word order of the random and the sequential search; it selects
    // that search.
    void SetSequential(bool sequential);
    // SEARCH_MODE_BEST selects the best of many tries; the word order stays
    // what it was for the searches that use it.
    void SetSearchMode(int32_t mode);
    // The values as typed (0 for an edit without digits).
    int X() const;
    int Y() const;
    int Z() const;
    int Minutes() const;
    bool Sequential() const;
    int32_t SearchMode() const;

    CNumberEdit* SizeEdit(int axis) const { return m_size[axis]; }
    CNumberEdit* MinutesEdit() const { return m_minutes; }

private:
    CNumberEdit* m_size[3];
    CNumberEdit* m_minutes;
    QRadioButton* m_sequential;
    QRadioButton* m_random;
    QRadioButton* m_best;
    bool m_sequentialOrder = true; // the word order while the best of many tries is chosen
};
