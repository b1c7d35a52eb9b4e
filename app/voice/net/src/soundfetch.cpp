/*
 * Runs one HTTP GET as a small state machine around m_reply, which is non-null exactly while a
 * fetch is pending. Start sets up the reply and the deadline; the reply's signals then check the
 * headers, collect bytes in m_data and judge the result at the end. Every way out passes through
 * Release, which detaches the reply before Finished is emitted, so a receiver may start the next
 * fetch from its slot.
 */
#include "voicenet/soundfetch.h"

#include "dict/voicesource.h"
#include "dict/wavecheck.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

// The detail is appended in brackets when there is one: eStatus with "404" gives "the server
// answered with status (404)". eNone gives an empty string whatever the detail.
QString FetchFailureText(EFetchFailure failure, const QString& detail)
{
    QString text;
    switch (failure)
    {
    case EFetchFailure::eNone:
        return QString();
    case EFetchFailure::eBadAddress:
        text = QStringLiteral("the address is not an http or https address");
        break;
    case EFetchFailure::eNetwork:
        text = QStringLiteral("the server cannot be reached");
        break;
    case EFetchFailure::eStatus:
        text = QStringLiteral("the server answered with status");
        break;
    case EFetchFailure::eNoLength:
        text = QStringLiteral("the server's answer has no Content-Length");
        break;
    case EFetchFailure::eTooLarge:
        text = QStringLiteral("the sound is larger than 2 MiB");
        break;
    case EFetchFailure::eTimeout:
        text = QStringLiteral("the server did not answer in time");
        break;
    case EFetchFailure::eTruncated:
        text = QStringLiteral("the answer ended early");
        break;
    case EFetchFailure::eNotSound:
        text = QStringLiteral("the answer is not a WAV sound");
        break;
    }
    return detail.isEmpty() ? text : text + QStringLiteral(" (") + detail + QStringLiteral(")");
}

CSoundFetch::CSoundFetch(QNetworkAccessManager* manager, QObject* parent)
    : QObject(parent), m_manager(manager)
{
    // The manager made here is a child of this object and is destroyed with it; one passed in
    // stays the caller's.
    if (m_manager == nullptr)
        m_manager = m_ownManager = new QNetworkAccessManager(this);
    // This setting is process-wide: it affects other Qt networking in the program that relies on
    // the application proxy, not just this fetch.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &CSoundFetch::OnDeadline);
}

CSoundFetch::~CSoundFetch()
{
    Abort();
}

QString CSoundFetch::CleanAddress(const QString& address)
{
    const std::string clean = dict::CleanBaseAddress(address.toStdString());
    if (clean.empty())
        return QString();
    // Strict parsing refuses malformed text instead of repairing it, so what is checked here is
    // what Start later requests.
    const QUrl url(QString::fromStdString(clean), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return QString::fromStdString(clean);
}

bool CSoundFetch::Start(const QString& address, EFetchFailure* failure)
{
    if (failure != nullptr)
        *failure = EFetchFailure::eNone;
    // A false return with failure still at eNone means that a fetch is pending; a refused address
    // gives eBadAddress.
    if (m_reply != nullptr)
        return false;
    const QString clean = CleanAddress(address);
    if (clean.isEmpty())
    {
        if (failure != nullptr)
            *failure = EFetchFailure::eBadAddress;
        return false;
    }
    QUrl url(clean, QUrl::StrictMode);
    url.setUserInfo(QString());
    QNetworkRequest request(url);
    const QString agent = QCoreApplication::applicationName().isEmpty()
                              ? QStringLiteral("Crucinet")
                              : QCoreApplication::applicationName();
    request.setHeader(QNetworkRequest::UserAgentHeader, agent);
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("Connection", "Keep-Alive");
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // Cached copies are neither read nor written at this level; keeping the sound is left to the
    // receiver of Finished.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // With redirects left to the caller, a 302 arrives as an ordinary answer and ends in
    // OnMetaData as eStatus.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    m_data.clear();
    // -1 means that no length has been announced yet, which ReadAvailable and OnFinished both test
    // for.
    m_expected = -1;
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &CSoundFetch::OnMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &CSoundFetch::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &CSoundFetch::OnFinished);
    // Started once and not restarted by arriving data, so the limit covers the whole transfer and
    // a server that trickles bytes still runs into it.
    m_deadline.start(m_deadlineMs);
    return true;
}

// Forgets the reply without emitting anything. Calling it with no fetch pending just stops the
// timer, so Abort may be called at any time.
void CSoundFetch::Release()
{
    m_deadline.stop();
    if (m_reply == nullptr)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    // Disconnected before the abort below, since abort() makes the reply emit finished, which
    // would otherwise come back into OnFinished. The lambda is bound to the reply and is dropped
    // if the reply is destroyed first, for instance together with its manager.
    reply->disconnect(this);
    // Aborted once control is back in the event loop: inside one of its own
    // signals the reply may still be reporting an error of its own.
    QTimer::singleShot(0, reply,
                       [reply]
                       {
                           if (!reply->isFinished())
                               reply->abort();
                           reply->deleteLater();
                       });
}

void CSoundFetch::Abort()
{
    Release();
    m_data.clear();
}

// The fetch is released before the signal, so IsPending() is already false in the receiver.
// Callers must return straight afterwards, because m_reply is null by then.
void CSoundFetch::Fail(EFetchFailure failure, const QString& detail)
{
    Release();
    m_data.clear();
    emit Finished(QByteArray(), failure, detail);
}

void CSoundFetch::OnMetaData()
{
    // The sender check ignores a signal from any reply other than the current one.
    if (m_reply == nullptr || sender() != m_reply)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status there is no HTTP answer to judge yet; OnFinished deals with a transfer that
    // ends that way.
    if (!status.isValid())
        return;
    if (status.toInt() != 200)
    {
        Fail(EFetchFailure::eStatus, QString::number(status.toInt()));
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
    {
        Fail(EFetchFailure::eNoLength, QString());
        return;
    }
    // The announced length is checked before the body is collected, so an oversized sound is
    // turned down without downloading it all.
    bool ok = false;
    m_expected = length.toLongLong(&ok);
    if (!ok || m_expected < 0)
        Fail(EFetchFailure::eNoLength, QString());
    else if (m_expected > m_maxBytes)
        Fail(EFetchFailure::eTooLarge, QString::number(m_expected));
}

void CSoundFetch::OnReadyRead()
{
    if (m_reply == nullptr || sender() != m_reply)
        return;
    ReadAvailable();
}

bool CSoundFetch::ReadAvailable()
{
    // One byte more than the room left is requested, which is enough to prove an overflow without
    // reading the rest. With a cap of 2097152 and 2097000 bytes held, room is 152, and a chunk of
    // 153 bytes fails. Passing the announced length fails too: 990 bytes held of 1000 leave no
    // place for 11 more.
    const qint64 room = m_maxBytes - m_data.size();
    const QByteArray chunk = m_reply->read(room + 1);
    if (chunk.size() > room || (m_expected >= 0 && m_data.size() + chunk.size() > m_expected))
    {
        Fail(EFetchFailure::eTooLarge, QString());
        return false;
    }
    m_data += chunk;
    return true;
}

void CSoundFetch::OnFinished()
{
    // The last bytes may not have been announced by readyRead, so they are collected before the
    // sizes are compared. When that fails, Fail has already reported it and m_reply is null.
    if (m_reply == nullptr || sender() != m_reply || !ReadAvailable())
        return;
    const QNetworkReply::NetworkError error = m_reply->error();
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QString errorText = m_reply->errorString();
    if (status.isValid() && status.toInt() != 200)
    {
        Fail(EFetchFailure::eStatus, QString::number(status.toInt()));
        return;
    }
    // A transfer error after a valid answer counts as truncated when bytes are still owed: 5000
    // announced and 3200 received gives eTruncated. Without a known length the same error falls
    // through to eNetwork.
    if (error != QNetworkReply::NoError && status.isValid() && m_expected > m_data.size())
    {
        Fail(EFetchFailure::eTruncated, errorText);
        return;
    }
    if (error != QNetworkReply::NoError || !status.isValid())
    {
        Fail(EFetchFailure::eNetwork, errorText);
        return;
    }
    if (m_expected < 0)
    {
        Fail(EFetchFailure::eNoLength, QString());
        return;
    }
    if (m_data.size() != m_expected)
    {
        Fail(EFetchFailure::eTruncated, QString());
        return;
    }
    if (!dict::IsWellFormedWave(reinterpret_cast<const unsigned char*>(m_data.constData()),
                                static_cast<std::size_t>(m_data.size())))
    {
        Fail(EFetchFailure::eNotSound, QString());
        return;
    }
    // The local copy keeps the bytes alive past the clearing of m_data, which has to precede the
    // signal because a receiver may start a new fetch that fills it again.
    const QByteArray sound = m_data;
    Release();
    m_data.clear();
    emit Finished(sound, EFetchFailure::eNone, QString());
}

void CSoundFetch::OnDeadline()
{
    if (m_reply != nullptr)
        Fail(EFetchFailure::eTimeout, QString());
}
