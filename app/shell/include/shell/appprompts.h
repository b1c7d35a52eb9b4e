// What the document asks of a person, as message boxes and the file dialog
// of Save As. Tests answer through the application's hooks instead.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "document/dochost.h"

class CCrucinetApp;
class QWidget;

class CAppPrompts : public CDocPrompts
{
public:
    explicit CAppPrompts(CCrucinetApp& app) : m_app(app) {}
    CAppPrompts(const CAppPrompts&) = delete;
    CAppPrompts& operator=(const CAppPrompts&) = delete;

    // The window the boxes belong to (null: none yet).
    void SetParent(QWidget* parent) { m_parent = parent; }

    // A numbered message whose text is already made (the tests' message
    // hook answers it by id); a question's default button is Yes.
    EMsgAnswer MessageText(int id, EMsgButtons buttons, const QString& text);

    // ---- CDocPrompts
    EMsgAnswer Message(int id, EMsgButtons buttons, const std::vector<int>& args) override;
    void FileError(EDocFileError error, const std::string& path,
                   const std::string& detail) override;
    bool ChooseSavePath(std::string& path) override;

private:
    QWidget* Parent() const { return m_parent.data(); }

    CCrucinetApp& m_app;
    QPointer<QWidget> m_parent;
};
