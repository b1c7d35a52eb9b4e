/*
 * Holds a QAction for each command id together with its default shortcuts, and emits Triggered
 * with the id when the action is triggered. Create() has to run before LoadShortcuts(), which goes
 * only through the commands already in m_commands and replaces their defaults by what the profile
 * holds. Loaded and newly set shortcuts pass through WithShiftTab(), so that equal keys also
 * compare as equal. SaveShortcuts() stores only the lists that differ from the defaults.
 */
#include "shell/commands.h"

#include <QIcon>

#include "profile/profile.h"
#include "shell/commandtips.h"
#include "shell/texts.h"

namespace
{
const QString kKeyboardSection = QStringLiteral("WorkSpace");

// Command 57 is stored as Keyboard57. The number is part of the stored name, so a command given a
// new id loses the shortcuts people have set for it.
QString ShortcutKey(int id)
{
    return QStringLiteral("Keyboard%1").arg(id);
}
} // namespace

// A command named Save on Ctrl+S gives a bold Save, then (Ctrl+S), and its sentence on the next
// line. The texts are escaped because the tip is rich text, where an ampersand in a name would be
// read as markup.
QString CommandToolTip(int id, const QKeySequence& keys)
{
    // the name and the keys stay on one line; the sentence wraps below
    QString tip = QStringLiteral("<nobr><b>%1</b>")
                      .arg(WithoutMnemonic(CNText(static_cast<unsigned>(id))).toHtmlEscaped());
    if (!keys.isEmpty())
        tip += QStringLiteral(" (%1)").arg(keys.toString(QKeySequence::NativeText).toHtmlEscaped());
    tip += QStringLiteral("</nobr>");
    const QString does = CNText(CommandTipId(id));
    if (!does.isEmpty())
        tip += QStringLiteral("<br>") + does.toHtmlEscaped();
    return tip;
}

CCommandTable::CCommandTable(QObject* parent) : QObject(parent) {}

// The id is also the number of the command's text. The table is the action's parent, so a second
// Add() for one id would leave the first action alive beside the new one.
void CCommandTable::Add(int id, const char* icon, QList<QKeySequence> keys, bool checkable)
{
    auto* action = new QAction(CNText(static_cast<unsigned>(id)), this);
    action->setObjectName(QStringLiteral("Command%1").arg(id));
    action->setData(id);
    if (icon != nullptr)
        action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
    action->setCheckable(checkable);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, id] { emit Triggered(id); });
    // The entry must exist before UpdateToolTip(), which finds the action through m_commands. The
    // keys stay here as the defaults; later changes go to the action alone.
    m_commands[id] = {action, keys};
    UpdateToolTip(id);
}

// The default keys have to differ from one another: when two enabled actions of a window share a
// shortcut, Qt finds it ambiguous and triggers neither.
void CCommandTable::Create()
{
    // file and program
    Add(ID_FILE_NEW, "new", {QKeySequence::New});
    Add(ID_FILE_OPEN, "open", {QKeySequence::Open});
    Add(ID_FILE_SAVE, "save", {QKeySequence::Save});
    Add(ID_FILE_SAVE_AS, "saveas", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    Add(ID_FILE_PRINT_SETUP, "printsetup", {});
    Add(ID_FILE_PRINT, "print", {QKeySequence::Print});
    Add(ID_FILE_PRINT_PREVIEW, "preview", {});
    Add(ID_FILE_EXPORT, "export", {QKeySequence(Qt::CTRL | Qt::Key_E)});
    Add(ID_APP_EXIT, "exit", {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    Add(ID_APP_ABOUT, "about", {});
    Add(ID_HELP, "help", {QKeySequence(Qt::Key_F1)});
    // crossword
    Add(ID_GENERATE, "generate", {QKeySequence(Qt::Key_F5)});
    Add(ID_STOP, "stop", {QKeySequence(Qt::Key_Escape)});
    Add(ID_STATISTICS, "statistics", {});
    Add(ID_VIEW_LAYOUT, "layout", {});
    Add(ID_OPTIONS, "options", {});
    // windows
    Add(ID_VIEW_SOLVING_BAR, nullptr, {}, true);
    Add(ID_VIEW_DISPLAY_BAR, nullptr, {}, true);
    Add(ID_VIEW_SLICES_BAR, nullptr, {}, true);
    Add(ID_VIEW_PAPER_BAR, nullptr, {}, true);
    Add(ID_VIEW_OPTION_PANE, "pane", {QKeySequence(Qt::Key_F9)}, true);
    Add(ID_SETTINGS_PAGE, nullptr, {});
    Add(ID_WORDS_PAGE, nullptr, {});
    Add(ID_KEYBOARD, "keyboard", {});
    Add(ID_CUSTOMIZE, nullptr, {});
    Add(ID_NEXT_TAB, nullptr, {QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    // Written as Shift with Tab, not as Backtab: this is the form WithShiftTab() gives, so
    // CommandOfShortcut() can find it.
    Add(ID_PREVIOUS_TAB, nullptr, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    Add(ID_ZOOM_IN, "zoomin", {QKeySequence::ZoomIn});
    Add(ID_ZOOM_OUT, "zoomout", {QKeySequence::ZoomOut});
    Add(ID_ZOOM_FIT, nullptr, {QKeySequence(Qt::CTRL | Qt::Key_0)});
    // commands of the crossword views
    Add(ID_SHOW_LETTERS, "letters", {}, true);
    Add(ID_SHOW_WORD_NUMBERS, "wordnumbers", {}, true);
    Add(ID_SHOW_SEARCH_NUMBERS, "searchnumbers", {}, true);
    Add(ID_SHOW_LETTER_NUMBERS, "letternumbers", {}, true);
    Add(ID_SHOW_GRID, "grid", {}, true);
    Add(ID_SLICE_XZ, "slicexz", {}, true);
    Add(ID_SLICE_YZ, "sliceyz", {}, true);
    Add(ID_SLICE_XY, "slicexy", {}, true);
    Add(ID_SLICE_NONE, "slicenone", {}, true);
    // the flat view steps through the layers with Page Up and Page Down
    // itself: keys that every list and text field needs as well
    Add(ID_LAYER_PREVIOUS, nullptr, {});
    Add(ID_LAYER_NEXT, nullptr, {});
    Add(ID_RESET_VIEW, "reset", {});
    Add(ID_PAPER_WHITE, "paperwhite", {}, true);
    Add(ID_PAPER_TEXTURED, "papertextured", {}, true);
    Add(ID_PAPER_NONE, "papernone", {}, true);
    Add(ID_HELP_WORD, "helpword", {QKeySequence(Qt::CTRL | Qt::Key_H)});
    Add(ID_CHECK_LETTER, "checkletter", {});
    Add(ID_CHECK_WORD, "checkword", {});
    Add(ID_CHECK_PUZZLE, "checkpuzzle", {});
    Add(ID_REVEAL_LETTER, "revealletter", {});
    Add(ID_REVEAL_PUZZLE, "revealpuzzle", {});
    // shown as widgets in the toolbars, listed for their labels
    Add(ID_ZOOM, nullptr, {});
    Add(ID_SEARCH_WORD, nullptr, {});
    Add(ID_TOOLBARS, nullptr, {});
}

QAction* CCommandTable::Action(int id) const
{
    const auto it = m_commands.find(id);
    return it != m_commands.end() ? it->second.m_action : nullptr;
}

std::vector<int> CCommandTable::Ids() const
{
    std::vector<int> ids;
    for (const auto& c : m_commands)
        ids.push_back(c.first);
    return ids;
}

QList<QKeySequence> CCommandTable::DefaultShortcuts(int id) const
{
    const auto it = m_commands.find(id);
    return it != m_commands.end() ? it->second.m_defaults : QList<QKeySequence>();
}

void CCommandTable::LoadShortcuts(const CProfile& profile)
{
    for (auto& c : m_commands)
    {
        const QString key = ShortcutKey(c.first);
        // No key means the defaults stay. A key with an empty text is different: no sequence comes
        // of it, and the command ends up without a shortcut.
        if (!profile.Contains(kKeyboardSection, key))
            continue;
        QList<QKeySequence> keys;
        // Tabs part the sequences, because a single one may hold a comma: Ctrl+K, Ctrl+S is one
        // sequence of two strokes.
        const QStringList list =
            profile.GetText(kKeyboardSection, key, QString()).split(QLatin1Char('\t'));
        for (const QString& text : list)
        {
            const QKeySequence k =
                WithShiftTab(QKeySequence::fromString(text, QKeySequence::PortableText));
            if (!k.isEmpty())
                keys.append(k);
        }
        c.second.m_action->setShortcuts(keys);
        UpdateToolTip(c.first);
    }
}

void CCommandTable::SaveShortcuts(CProfile& profile) const
{
    for (const auto& c : m_commands)
    {
        const QString key = ShortcutKey(c.first);
        const QList<QKeySequence> keys = c.second.m_action->shortcuts();
        if (keys == c.second.m_defaults)
        {
            // With the key removed instead of the defaults written, the command follows the
            // defaults if they change later.
            profile.Store().remove(kKeyboardSection + QLatin1Char('/') + key);
            continue;
        }
        QStringList list;
        for (const QKeySequence& k : keys)
            list.append(k.toString(QKeySequence::PortableText));
        profile.WriteText(kKeyboardSection, key, list.join(QLatin1Char('\t')));
    }
}

// Changes the action only: the defaults stay, and the profile is written by SaveShortcuts(). An
// unknown id is ignored.
void CCommandTable::SetShortcuts(int id, const QList<QKeySequence>& keys)
{
    if (QAction* a = Action(id))
    {
        QList<QKeySequence> written;
        for (const QKeySequence& k : keys)
            written.append(WithShiftTab(k));
        a->setShortcuts(written);
        UpdateToolTip(id);
    }
}

// Answers the command that holds these keys, or 0 for none; the command in except is passed over.
// Only an equal sequence counts, so Ctrl+K does not match Ctrl+K, Ctrl+S.
int CCommandTable::CommandOfShortcut(const QKeySequence& keys, int except) const
{
    if (keys.isEmpty())
        return 0;
    const QKeySequence written = WithShiftTab(keys);
    for (const auto& c : m_commands)
        if (c.first != except && c.second.m_action->shortcuts().contains(written))
            return c.first;
    return 0;
}

// Qt reports Tab pressed with Shift as the key Backtab. Ctrl+Shift+Backtab becomes Ctrl+Shift+Tab
// here and so equals the default of ID_PREVIOUS_TAB; without this the two would count as different
// keys.
QKeySequence CCommandTable::WithShiftTab(const QKeySequence& keys)
{
    // A sequence has at most four strokes. A place left at 0 is no stroke, so the result has as
    // many as the input.
    QKeyCombination combinations[4] = {
        QKeyCombination::fromCombined(0), QKeyCombination::fromCombined(0),
        QKeyCombination::fromCombined(0), QKeyCombination::fromCombined(0)};
    for (int i = 0; i < keys.count() && i < 4; ++i)
    {
        combinations[i] = keys[i];
        if (combinations[i].key() == Qt::Key_Backtab)
            combinations[i] = QKeyCombination(
                combinations[i].keyboardModifiers() | Qt::ShiftModifier, Qt::Key_Tab);
    }
    return QKeySequence(combinations[0], combinations[1], combinations[2], combinations[3]);
}

void CCommandTable::UpdateToolTip(int id)
{
    QAction* a = Action(id);
    if (a == nullptr)
        return;
    // shortcut() answers the first of the list, so further ones do not show in the tip. A tool tip
    // set explicitly no longer follows the action, so this has to run after each change of
    // shortcuts.
    a->setToolTip(CommandToolTip(id, a->shortcut()));
    // the status bar says what a command does while the pointer is on it
    a->setStatusTip(CNText(CommandTipId(id)));
}
