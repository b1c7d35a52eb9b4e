/*
 * Shows a two-tab dialog, one tab switching toolbars and panes on and off, the other editing the
 * keyboard shortcuts of the frame's commands. Changes go straight into the frame's command table,
 * so closing has nothing left to store. On the keyboard tab the selected tree item carries the
 * command id. The buttons read that id, write a new shortcut list with SetShortcuts and call
 * FillCommands, which rebuilds the tree and selects the same command again. That selection change
 * runs ShowItem, which puts the command's first shortcut into the edit.
 */
#include "shell/customizedlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/workpane.h"
#include "shell/mainframe.h"
#include "shell/texts.h"

namespace
{

// Joins the shortcuts in the platform's own notation, so two keys may read "Ctrl+S, F12"; an empty
// list gives an empty string.
QString KeysText(const QList<QKeySequence>& keys)
{
    QStringList parts;
    for (const QKeySequence& k : keys)
        parts << k.toString(QKeySequence::NativeText);
    return parts.join(QStringLiteral(", "));
}

} // namespace

CCustomizeDlg::CCustomizeDlg(CMainFrame& frame, int page) : QDialog(&frame), m_frame(frame)
{
    setObjectName(QStringLiteral("CustomizeDlg"));
    setWindowTitle(WithoutMnemonic(CNText(ID_CUSTOMIZE)));
    m_tabs = new QTabWidget(this);
    // The order of the tabs gives page its meaning: 0 opens the toolbars, 1 the keyboard.
    m_tabs->addTab(CreateToolbarPage(), CNText(eStrCustomiseToolbars));
    m_tabs->addTab(CreateKeyboardPage(), CNText(eStrCustomiseKeyboard));
    m_tabs->setCurrentIndex(page);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(CNText(eStrClose));
    // A Close button has the reject role, so it arrives as rejected(); it is sent to accept()
    // because the changes are already in effect and nothing is being cancelled.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    resize(560, 480);
}

QWidget* CCustomizeDlg::CreateToolbarPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (const int id : {ID_VIEW_SOLVING_BAR, ID_VIEW_DISPLAY_BAR, ID_VIEW_SLICES_BAR,
                         ID_VIEW_PAPER_BAR, ID_VIEW_OPTION_PANE})
    {
        QAction* action = m_frame.Commands().Action(id);
        auto* box = new QCheckBox(action->text(), page);
        box->setObjectName(QStringLiteral("Toolbar%1").arg(id));
        // The check mark is read from the action right after this update, so the box starts from
        // the current state.
        m_frame.UpdateCommands();
        box->setChecked(action->isChecked());
        // Connected after setChecked, so that filling in the box does not trigger the command.
        connect(box, &QCheckBox::toggled, this,
                [this, id, box](bool on)
                {
                    QAction* a = m_frame.Commands().Action(id);
                    m_frame.UpdateCommands();
                    // A trigger flips the state, so it runs only when action and box differ. If
                    // the command did not take effect, setChecked below turns the box back and
                    // toggled comes in a second time; action and box then agree, nothing is
                    // triggered and the recursion ends.
                    if (a->isChecked() != on)
                        a->trigger();
                    m_frame.UpdateCommands();
                    box->setChecked(a->isChecked());
                });
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return page;
}

QWidget* CCustomizeDlg::CreateKeyboardPage()
{
    auto* page = new QWidget;
    m_commandList = new QTreeWidget(page);
    m_commandList->setObjectName(QStringLiteral("CommandList"));
    m_commandList->setHeaderLabels({CNText(eStrKeyboardCommand), CNText(eStrKeyboardShortcut)});
    m_commandList->setRootIsDecorated(false);
    m_commandList->setAccessibleName(CNText(eStrKeyboardTitle));
    m_commandList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Filled before currentItemChanged is connected, because ShowItem uses m_keyEdit, which is
    // created further down. The setCurrentItem at the end of this method then shows the first
    // command's key.
    FillCommands();

    auto* keyLabel = new QLabel(CNText(eStrKeyboardShortcut), page);
    m_keyEdit = new QKeySequenceEdit(page);
    m_keyEdit->setObjectName(QStringLiteral("KeyEdit"));
    m_keyEdit->setAccessibleName(WithoutMnemonic(keyLabel->text()));
    keyLabel->setBuddy(m_keyEdit);
    auto* assign = new QPushButton(CNText(eStrKeyboardAssign), page);
    assign->setObjectName(QStringLiteral("Assign"));
    auto* clear = new QPushButton(CNText(eStrKeyboardClear), page);
    auto* reset = new QPushButton(CNText(eStrKeyboardReset), page);
    auto* resetAll = new QPushButton(CNText(eStrKeyboardResetAll), page);
    connect(assign, &QPushButton::clicked, this, &CCustomizeDlg::AssignKey);
    connect(clear, &QPushButton::clicked, this, &CCustomizeDlg::ClearKeys);
    connect(reset, &QPushButton::clicked, this, &CCustomizeDlg::ResetKeys);
    connect(resetAll, &QPushButton::clicked, this, &CCustomizeDlg::ResetAllKeys);
    connect(m_commandList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ShowItem(item); });

    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(keyLabel);
    keyRow->addWidget(m_keyEdit, 1);
    keyRow->addWidget(assign);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(clear);
    buttonRow->addWidget(reset);
    buttonRow->addStretch(1);
    buttonRow->addWidget(resetAll);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_commandList, 1);
    layout->addLayout(keyRow);
    layout->addLayout(buttonRow);
    if (m_commandList->topLevelItemCount() > 0)
        m_commandList->setCurrentItem(m_commandList->topLevelItem(0));
    return page;
}

// Rebuilds the tree from the command table. The selection is remembered as a command id, since
// clear() deletes the items themselves.
void CCustomizeDlg::FillCommands()
{
    const int current = SelectedCommand();
    m_commandList->clear();
    CCommandTable& commands = m_frame.Commands();
    for (const int id : commands.Ids())
    {
        QAction* a = commands.Action(id);
        // the toolbar widgets and the submenu are no commands of their own
        if (id == ID_ZOOM || id == ID_SEARCH_WORD || id == ID_TOOLBARS)
            continue;
        auto* item = new QTreeWidgetItem(m_commandList,
                                         {WithoutMnemonic(a->text()), KeysText(a->shortcuts())});
        // The id is kept in the item because the sort below separates the row from the position in
        // Ids().
        item->setData(0, Qt::UserRole, id);
        // commands without a picture keep their text in line with the others
        static const QIcon blank = []
        {
            QPixmap p(16, 16);
            p.fill(Qt::transparent);
            return QIcon(p);
        }();
        item->setIcon(0, a->icon().isNull() ? blank : a->icon());
        if (id == current)
            m_commandList->setCurrentItem(item);
    }
    // Sorted once after the loop; the current item stays current when its row moves.
    m_commandList->sortItems(0, Qt::AscendingOrder);
}

// Returns 0 when there is no list or no current item; the callers take 0 as "no command".
int CCustomizeDlg::SelectedCommand() const
{
    const QTreeWidgetItem* item = m_commandList != nullptr ? m_commandList->currentItem() : nullptr;
    return item != nullptr ? item->data(0, Qt::UserRole).toInt() : 0;
}

// Shows just the first shortcut of the command, though the list column names them all. Without an
// item or a shortcut the edit stays empty.
void CCustomizeDlg::ShowItem(QTreeWidgetItem* item)
{
    m_keyEdit->clear();
    if (item == nullptr)
        return;
    const QList<QKeySequence> keys =
        m_frame.Commands().Action(item->data(0, Qt::UserRole).toInt())->shortcuts();
    if (!keys.isEmpty())
        m_keyEdit->setKeySequence(keys.first());
}

// Adds the typed keys to the selected command. Returns false and changes nothing when no command
// is selected, the edit is empty or another command holds the keys.
bool CCustomizeDlg::AssignKey()
{
    const int id = SelectedCommand();
    // Converted before the search and the storing, so both work with the same form of the keys.
    const QKeySequence keys = CCommandTable::WithShiftTab(m_keyEdit->keySequence());
    if (id == 0 || keys.isEmpty())
        return false;
    CCommandTable& commands = m_frame.Commands();
    // A result of 0 means that no other command has these keys; otherwise the user is told which
    // one does, and must free the keys there first.
    if (const int other = commands.CommandOfShortcut(keys, id))
    {
        QMessageBox::warning(this, windowTitle(),
                             CNText(eStrKeyboardInUse)
                                 .arg(keys.toString(QKeySequence::NativeText),
                                      WithoutMnemonic(commands.Action(other)->text())));
        return false;
    }
    // New keys go to the front, so that ShowItem shows them after the refill: {Ctrl+P} with F9
    // typed becomes {F9, Ctrl+P}. Keys already in the list keep their place.
    QList<QKeySequence> list = commands.Action(id)->shortcuts();
    if (!list.contains(keys))
        list.prepend(keys);
    commands.SetShortcuts(id, list);
    FillCommands();
    return true;
}

void CCustomizeDlg::ClearKeys()
{
    if (const int id = SelectedCommand())
        m_frame.Commands().SetShortcuts(id, {});
    FillCommands();
}

// Gives the selected command its default shortcuts again, leaving out those another command has
// taken meanwhile. With defaults {Ctrl+N, F2} and F2 now used elsewhere, the command gets
// {Ctrl+N}.
void CCustomizeDlg::ResetKeys()
{
    if (const int id = SelectedCommand())
    {
        CCommandTable& commands = m_frame.Commands();
        QList<QKeySequence> keys;
        for (const QKeySequence& k : commands.DefaultShortcuts(id))
            if (commands.CommandOfShortcut(k, id) == 0)
                keys.append(k);
        commands.SetShortcuts(id, keys);
    }
    FillCommands();
}

// Needs no check for taken keys as in ResetKeys, because every command in Ids() goes back to its
// defaults, including those the list leaves out.
void CCustomizeDlg::ResetAllKeys()
{
    CCommandTable& commands = m_frame.Commands();
    for (const int id : commands.Ids())
        commands.SetShortcuts(id, commands.DefaultShortcuts(id));
    FillCommands();
}
