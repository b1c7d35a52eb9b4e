// The quick start of a generation with an empty word list (template 294):
// box size, crossword type and the dictionary whose random words fill the
// list. It edits a copy of the settings and writes them back on Create.
#pragma once

#include <QDialog>
#include <QIcon>
#include <vector>

#include "document/settings.h"

class QComboBox;
class QPushButton;
class CNumberEdit;

class CNewCrosswordDlg : public QDialog
{
    Q_OBJECT
public:
    struct CDictionary
    {
        QString m_name;
        QIcon m_picture; // 16 x 14
    };

    // The quick start fills the empty list with this many random words of
    // the chosen dictionary (all of them when it has fewer), enough for a
    // generation whatever the words pane's own random count is.
    static constexpr int kRandomWords = 500;

    // current: the catalog index of the main dictionary (-1: none).
    CNewCrosswordDlg(GenerationSettings& settings, const std::vector<CDictionary>& dictionaries,
                     int current, QWidget* parent = nullptr);

    // The chosen catalog index; -1 when the catalog is empty.
    int SelectedDictionary() const;

    CNumberEdit* SizeEdit(int axis) const { return m_size[axis]; }
    QComboBox* TypeList() const { return m_type; }
    QComboBox* DictionaryList() const { return m_dictionary; }
    QPushButton* CreateButton() const { return m_create; }

    // Create: the sizes and the type go into the settings.
    void accept() override;

private:
    GenerationSettings& m_settings;
    CNumberEdit* m_size[3];
    QComboBox* m_type;
    QComboBox* m_dictionary;
    QPushButton* m_create;
};
