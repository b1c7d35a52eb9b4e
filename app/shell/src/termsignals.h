// SIGTERM, SIGINT and SIGHUP as a Qt signal on the user-interface thread:
// the handler only writes the signal's number into a pipe, which a socket
// notifier reads, so the program can end in good order (a logout, `kill`,
// Ctrl+C in a terminal) instead of dying with unsaved work.
#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

class CTerminationSignals : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers; one object at a time.
    explicit CTerminationSignals(QObject* parent = nullptr);
    // Puts the default handlers back.
    ~CTerminationSignals() override;

    bool IsInstalled() const { return m_installed; }

signals:
    void Received(int signal);

private:
    void OnReadable();

    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_installed = false;
};
