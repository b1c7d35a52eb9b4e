/*
 * Lets the user put together a tab layout from two lists: the kinds on offer and the rows chosen.
 * The constructor fills the chosen list from the given layout, the buttons add and remove rows,
 * and Layout() builds a new record from what the list then holds. The list items are the only
 * working state, and the layout passed in is not changed. A caller reads Layout() and
 * MakeDefault() after the dialog has been accepted.
 */
#include "shell/viewlayoutdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "lang/stringids.h"
#include "shell/texts.h"
#include "viewfactory.h"

namespace
{

QTreeWidget* MakeList(const QString& title, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setHeaderLabels({title});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAccessibleName(title);
    list->header()->setStretchLastSection(true);
    list->setMinimumSize(190, 180);
    return list;
}

} // namespace

CViewLayoutDlg::CViewLayoutDlg(const CTabLayout& layout, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewLayoutDlg"));
    setWindowTitle(CNDlgText(186));
    m_available = MakeList(CNText(eStrLayoutAvailable), this);
    m_available->setObjectName(QStringLiteral("Available1183"));
    m_chosen = MakeList(CNText(eStrLayoutChosen), this);
    m_chosen->setObjectName(QStringLiteral("Chosen1184"));
    // Rows here are never used up: adding copies the kind, so the same kind can be chosen several
    // times.
    for (const int kind : {LAYOUT_KIND_3D, LAYOUT_KIND_GL, LAYOUT_KIND_FLAT})
    {
        auto* item = new QTreeWidgetItem(m_available, {CNText(LayoutKindTitle(kind))});
        item->setData(0, Qt::UserRole, kind);
    }
    // The count bounds the index into m_entries, so it is clamped before the loop. Entries whose
    // kind has no title are left out, and are therefore also absent from what Layout() returns.
    const int n = std::clamp(layout.m_count, 0, LAYOUT_MAX_ENTRIES);
    for (int i = 0; i < n; ++i)
    {
        const TabLayoutEntry& e = layout.m_entries[static_cast<size_t>(i)];
        if (LayoutKindTitle(e.m_kind) != 0)
            AddChosen(e.m_kind, e.m_floating, e.m_positionA, e.m_positionB);
    }

    m_add = new QPushButton(CNDlgText(186, 1179), this);
    m_add->setObjectName(QStringLiteral("Add1179"));
    m_remove = new QPushButton(CNDlgText(186, 1180), this);
    m_remove->setObjectName(QStringLiteral("Remove1180"));
    m_default = new QCheckBox(CNDlgText(186, 1185), this);
    m_default->setObjectName(QStringLiteral("Default1185"));
    // Starts ticked, so MakeDefault() is true unless the user clears the box.
    m_default->setChecked(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(CNDlgText(186, 1181), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Ok1181"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(CNDlgText(186, 1182), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Cancel1182"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(m_add);
    middle->addWidget(m_remove);
    middle->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_available, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addWidget(m_chosen, 0, 2);
    grid->addWidget(m_default, 1, 0, 1, 3);
    grid->addWidget(buttons, 2, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    connect(m_add, &QPushButton::clicked, this, &CViewLayoutDlg::AddSelected);
    connect(m_remove, &QPushButton::clicked, this, &CViewLayoutDlg::RemoveSelected);
    connect(m_available, &QTreeWidget::itemDoubleClicked, this, &CViewLayoutDlg::AddSelected);
    connect(m_available, &QTreeWidget::itemSelectionChanged, this, &CViewLayoutDlg::UpdateButtons);
    connect(m_chosen, &QTreeWidget::itemSelectionChanged, this, &CViewLayoutDlg::UpdateButtons);
    if (m_available->topLevelItemCount() > 0)
        m_available->setCurrentItem(m_available->topLevelItem(0));
    UpdateButtons();
}

// The item carries the whole entry: the kind under UserRole, the positions under the next two
// roles, and floating as the check box, which the user can toggle. Layout() reads the same roles
// back, so both must change together.
void CViewLayoutDlg::AddChosen(int kind, bool floating, int positionA, int positionB)
{
    auto* item = new QTreeWidgetItem(m_chosen, {CNText(LayoutKindTitle(kind))});
    item->setData(0, Qt::UserRole, kind);
    item->setData(0, Qt::UserRole + 1, positionA);
    item->setData(0, Qt::UserRole + 2, positionB);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, floating ? Qt::Checked : Qt::Unchecked);
}

void CViewLayoutDlg::AddSelected()
{
    for (QTreeWidgetItem* item : m_available->selectedItems())
    {
        // The limit is tested before each row. With one place left and three kinds selected, the
        // first is added, the second raises ListFull once, and the loop ends.
        if (m_chosen->topLevelItemCount() >= LAYOUT_MAX_ENTRIES)
        {
            emit ListFull();
            break;
        }
        AddChosen(item->data(0, Qt::UserRole).toInt(), false, 0, 0);
    }
    UpdateButtons();
}

void CViewLayoutDlg::RemoveSelected()
{
    // Deleting an item takes it out of its tree. selectedItems() returns a separate list, so the
    // deletions do not disturb the one being walked.
    qDeleteAll(m_chosen->selectedItems());
    UpdateButtons();
}

void CViewLayoutDlg::UpdateButtons()
{
    m_add->setEnabled(!m_available->selectedItems().isEmpty());
    m_remove->setEnabled(!m_chosen->selectedItems().isEmpty());
}

CTabLayout CViewLayoutDlg::Layout() const
{
    CTabLayout layout;
    layout.m_count = std::min(m_chosen->topLevelItemCount(), LAYOUT_MAX_ENTRIES);
    for (int i = 0; i < layout.m_count; ++i)
    {
        const QTreeWidgetItem* item = m_chosen->topLevelItem(i);
        TabLayoutEntry& e = layout.m_entries[static_cast<size_t>(i)];
        e = TabLayoutEntry();
        e.m_kind = item->data(0, Qt::UserRole).toInt();
        e.m_floating = item->checkState(0) == Qt::Checked;
        // positions are kept as they were, except for floating entries
        e.m_positionA = item->data(0, Qt::UserRole + 1).toInt();
        e.m_positionB = item->data(0, Qt::UserRole + 2).toInt();
        // A floating entry gets a new position from its row, counted over all rows: if rows 0 and
        // 2 float, they get 0 and 40, in both values. This way no two floating entries share a
        // position.
        if (e.m_floating)
            e.m_positionA = e.m_positionB = 20 * i;
    }
    // The unused slots are reset too, so each slot of the record has a defined value whatever the
    // count.
    for (int i = layout.m_count; i < LAYOUT_MAX_ENTRIES; ++i)
        layout.m_entries[static_cast<size_t>(i)] = TabLayoutEntry();
    return layout;
}

bool CViewLayoutDlg::MakeDefault() const
{
    return m_default->isChecked();
}
