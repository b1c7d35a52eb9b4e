/*
 * Shows messages with numbers filled in, reports file errors and asks for a save path, in windows
 * over Parent(). Message() builds the text and hands it to MessageText(), which opens the box and
 * turns the button pressed into an answer. A hook set in the application object is called instead
 * of opening a window. The methods follow those of the same names in CAppHost step for step, so a
 * change of texts or answers has to be made in both to keep them alike.
 */
#include "shell/appprompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "lang/stringids.h"
#include "shell/crucinetapp.h"
#include "shell/texts.h"

EMsgAnswer CAppPrompts::Message(int id, EMsgButtons buttons, const std::vector<int>& args)
{
    std::string text =
        TextPack() != nullptr ? TextPack()->GetString(static_cast<unsigned>(id)) : std::string();
    // the pack's texts take up to three numbers
    const long long a = args.size() > 0 ? args[0] : 0;
    const long long b = args.size() > 1 ? args[1] : 0;
    const long long c = args.size() > 2 ? args[2] : 0;
    // One number, say {5}, takes the first form, and b and c stay unused at 0. With no numbers a
    // percent sign in the text is left alone.
    if (!args.empty())
        text = args.size() == 1   ? CNFormat(text, {a})
               : args.size() == 2 ? CNFormat(text, {a, b})
                                  : CNFormat(text, {a, b, c});
    return MessageText(id, buttons, QString::fromStdString(text));
}

EMsgAnswer CAppPrompts::MessageText(int id, EMsgButtons buttons, const QString& message)
{
    if (m_app.m_messageHook)
        return m_app.m_messageHook(id, buttons, message);

    QMessageBox box(buttons == eMsgOk ? QMessageBox::Information : QMessageBox::Question,
                    CNText(eStrProgramName), message, QMessageBox::NoButton, Parent());
    switch (buttons)
    {
    case eMsgOk:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case eMsgYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case eMsgYesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec())
    {
    case QMessageBox::Yes:
        return eAnswerYes;
    case QMessageBox::No:
        return eAnswerNo;
    case QMessageBox::Cancel:
        return eAnswerCancel;
    // A box with only Ok ends here, since Ok is not among the cases; a question closed without a
    // button means No or Cancel.
    default:
        return buttons == eMsgOk ? eAnswerOk : buttons == eMsgYesNo ? eAnswerNo : eAnswerCancel;
    }
}

void CAppPrompts::FileError(EDocFileError error, const std::string& path, const std::string& detail)
{
    const unsigned id = error == eFileCannotOpen ? eStrFileCannotOpen
                        : error == eFileDamaged  ? eStrFileDamaged
                                                 : eStrFileCannotSave;
    QString text = CNText(id) + QStringLiteral("\n\n") + QString::fromStdString(path);
    if (!detail.empty())
        text += QStringLiteral("\n(") + QString::fromStdString(detail) + QLatin1Char(')');
    if (m_app.m_messageHook)
    {
        m_app.m_messageHook(static_cast<int>(id), eMsgOk, text);
        return;
    }
    QMessageBox::critical(Parent(), CNText(eStrProgramName), text);
}

bool CAppPrompts::ChooseSavePath(std::string& path)
{
    // The hook gets path itself, so it can change it as the dialog does below; the dialog changes
    // it only when a file was chosen.
    if (m_app.m_savePathHook)
        return m_app.m_savePathHook(path);
    const QString filter =
        CNText(eStrFileFilter) + QStringLiteral(";;") + CNText(eStrAllFilesFilter);
    QFileDialog dialog(Parent(), WithoutMnemonic(CNText(ID_FILE_SAVE_AS)),
                       QString::fromStdString(path), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("cnq"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().first().toStdString();
    return true;
}
