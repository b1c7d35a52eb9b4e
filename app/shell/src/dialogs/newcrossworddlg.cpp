/*
 * Asks for the size, type and dictionary of a new crossword. The constructor fills the controls
 * from the caller's settings, forcing each value into its range. Only accept() writes size and
 * type back, so cancelling leaves the settings as they were. The dictionary is not part of them;
 * the caller fetches it with SelectedDictionary after the dialog has closed.
 */
#include "shell/dialogs/newcrossworddlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/numberedit.h"
#include "crossword/crossword.h"
#include "lang/stringids.h"
#include "shell/texts.h"

namespace
{
constexpr unsigned kTemplate = 294;
}

CNewCrosswordDlg::CNewCrosswordDlg(GenerationSettings& settings,
                                   const std::vector<CDictionary>& dictionaries, int current,
                                   QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("CNewCrosswordDlg"));
    setWindowTitle(CNDlgText(kTemplate));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    // the labels of the size page, which name the same values
    const unsigned labels[3] = {1044, 1045, 1046};
    // The order x, y, z fixes the meaning of m_size[0] to m_size[2], on which accept() relies.
    const int values[3] = {settings.m_sizeX, settings.m_sizeY, settings.m_sizeZ};
    for (int axis = 0; axis < 3; ++axis)
    {
        m_size[axis] = new CNumberEdit(1, kCNMaxSide, this);
        // Settings out of range are pulled to the nearest limit: a stored 0 is shown as 1.
        m_size[axis]->setValue(std::clamp(values[axis], 1, kCNMaxSide));
        auto* label = new QLabel(CNDlgText(198, labels[axis]), this);
        label->setBuddy(m_size[axis]);
        m_size[axis]->setAccessibleName(WithoutMnemonic(label->text()));
        form->addRow(label, m_size[axis]);
    }

    m_type = new QComboBox(this);
    // Needs four consecutive text numbers in the order of the TCNType values, because accept()
    // turns the index straight back into a type.
    for (unsigned t = 0; t < 4; ++t)
        m_type->addItem(CNText(eStrTypeName0 + t));
    m_type->setCurrentIndex(std::clamp(static_cast<int>(settings.m_type), 0, 3));
    auto* typeLabel = new QLabel(CNDlgText(kTemplate, 1222), this);
    typeLabel->setBuddy(m_type);
    m_type->setAccessibleName(WithoutMnemonic(typeLabel->text()));
    form->addRow(typeLabel, m_type);

    m_dictionary = new QComboBox(this);
    m_dictionary->setIconSize(QSize(16, 14));
    // Added in the caller's order, so the combo index is the caller's dictionary index. The clamp
    // below turns a current of -1 into 0, and 5 with three dictionaries into 2.
    for (const CDictionary& d : dictionaries)
        m_dictionary->addItem(d.m_picture, d.m_name);
    // an empty catalog selects nothing
    m_dictionary->setCurrentIndex(
        dictionaries.empty() ? -1
                             : std::clamp(current, 0, static_cast<int>(dictionaries.size()) - 1));
    m_dictionary->setEnabled(!dictionaries.empty());
    m_dictionary->setMinimumContentsLength(24);
    auto* dictionaryLabel = new QLabel(CNDlgText(kTemplate, 1221), this);
    dictionaryLabel->setBuddy(m_dictionary);
    m_dictionary->setAccessibleName(WithoutMnemonic(dictionaryLabel->text()));
    form->addRow(dictionaryLabel, m_dictionary);

    auto* buttons = new QDialogButtonBox(this);
    m_create = buttons->addButton(CNDlgText(kTemplate, 1219), QDialogButtonBox::AcceptRole);
    m_create->setDefault(true);
    buttons->addButton(CNDlgText(kTemplate, 1220), QDialogButtonBox::RejectRole);
    // accept() is virtual, so this reaches the override below, which stores the values.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The first size is focused and selected, so typing replaces it at once.
    m_size[0]->setFocus();
    m_size[0]->selectAll();
}

// Returns -1 for an empty catalog, which the caller must test before using it as an index.
int CNewCrosswordDlg::SelectedDictionary() const
{
    return m_dictionary->count() > 0 ? m_dictionary->currentIndex() : -1;
}

void CNewCrosswordDlg::accept()
{
    // an edit left empty counts as its lowest value
    m_settings.m_sizeX = std::clamp(m_size[0]->TypedValue(), 1, kCNMaxSide);
    m_settings.m_sizeY = std::clamp(m_size[1]->TypedValue(), 1, kCNMaxSide);
    m_settings.m_sizeZ = std::clamp(m_size[2]->TypedValue(), 1, kCNMaxSide);
    // Without a current entry the index is -1, and the clamp makes it type 0.
    m_settings.m_type = static_cast<TCNType>(std::clamp(m_type->currentIndex(), 0, 3));
    QDialog::accept();
}
