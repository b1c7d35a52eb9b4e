// One download of a pronunciation sound, hardened against servers that
// misbehave: http and https only, user name and password dropped from the
// address, redirects never followed, an overall deadline, a size cap checked
// while the bytes arrive, status 200 and a Content-Length required, and a
// well-formed RIFF/WAVE body. Runs on the event loop of its thread; never
// blocks.
#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;

enum class EFetchFailure
{
    eNone,
    eBadAddress, // not http/https, or no host
    eNetwork,    // connection, name look-up or transfer failure
    eStatus,     // an answer other than 200
    eNoLength,   // no Content-Length
    eTooLarge,   // more than the cap announced or sent
    eTimeout,    // the deadline passed
    eTruncated,  // fewer bytes than announced
    eNotSound    // not a well-formed RIFF/WAVE
};

// A one-line English description of a failure (for the command line).
QString FetchFailureText(EFetchFailure failure, const QString& detail);

class CSoundFetch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultDeadlineMs = 10000;
    static constexpr qint64 kDefaultMaxBytes = 2 * 1024 * 1024;

    // manager is used, never owned (null: one of its own).
    explicit CSoundFetch(QNetworkAccessManager* manager = nullptr, QObject* parent = nullptr);
    ~CSoundFetch() override;

    void SetDeadline(int milliseconds) { m_deadlineMs = milliseconds; }
    void SetMaxBytes(qint64 bytes) { m_maxBytes = bytes; }

    // Starts fetching address; false (and no signal) while another fetch is
    // pending or when the address is refused (failure answers why).
    bool Start(const QString& address, EFetchFailure* failure = nullptr);
    // Ends a pending fetch at once; it sends no signal and its reply touches
    // nothing afterwards.
    void Abort();
    bool IsPending() const { return m_reply != nullptr; }

    // The address as it is requested: http/https with a host, without user
    // name and password; empty when refused.
    static QString CleanAddress(const QString& address);

signals:
    // Exactly once per started fetch that is not aborted.
    void Finished(const QByteArray& sound, EFetchFailure failure, const QString& detail);

private:
    void OnMetaData();
    void OnReadyRead();
    void OnFinished();
    // Takes what arrived; false when the cap was passed (the fetch failed).
    bool ReadAvailable();
    void OnDeadline();
    void Fail(EFetchFailure failure, const QString& detail);
    void Release();

    QNetworkAccessManager* m_manager = nullptr;
    QNetworkAccessManager* m_ownManager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    QByteArray m_data;
    qint64 m_expected = -1;
    int m_deadlineMs = kDefaultDeadlineMs;
    qint64 m_maxBytes = kDefaultMaxBytes;
};
