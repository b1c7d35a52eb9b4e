// Playing pronunciations against the loopback test server: the second play
// comes from the cache, a click while a fetch is pending is ignored, a
// dictionary change aborts the pending fetch, and failures are not cached.
#include "fixture.h"
#include "wavefixture.h"

#include "dict/voicesource.h"
#include "voicenet/pronunciation.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

// Plays sounds through CPronunciation against a local HTTP server process, with one dictionary and
// one voice source built in initTestCase and shared by the tests. Qt Test calls initTestCase
// before the test slots and cleanupTestCase after them, so the slots can rely on m_base and
// m_voice. The cache in m_voice outlives a single test: "tree" ends up cached by the first one,
// while the later ones work with "slow" and "missing", which must stay uncached. Each test has its
// own player, so a pending fetch cannot leak into the next.
class PronunciationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void secondPlayComesFromTheCache();
    void clickWhilePendingIsIgnoredAndAbortTouchesNothing();
    void failuresAreNotCached();
    void refusedBaseAddress();

private:
    int Hits();
    std::uint32_t Find(const char* word);

    QProcess m_server;
    QString m_base;
    std::unique_ptr<CTempDir> m_dir;
    CVoiceSource m_voice;
};

void PronunciationTest::initTestCase()
{
    m_server.start(QStringLiteral(PYTHON3), {QStringLiteral(VOICE_SERVER)});
    QVERIFY(m_server.waitForStarted());
    QVERIFY(m_server.waitForReadyRead(10000));
    // The server's first output line is its port; text that is no number becomes 0 and fails the
    // check below.
    const int port = m_server.readLine().trimmed().toInt();
    QVERIFY(port > 0);
    m_base = QStringLiteral("http://127.0.0.1:%1/Voices/").arg(port);

    m_dir = std::make_unique<CTempDir>();
    auto text = [](const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); };
    dictc::CWriterOptions options;
    options.storedId = 0x6602;
    options.tokenizeRtf = false;
    // "house" stores the wave itself and plays without the server; the other words store a short
    // text, and playing them leads to a fetch.
    WriteRawDictionary(m_dir->File("EngWav"),
                       {{"house", MakeWave(100)},
                        {"tree", text("1")},
                        {"missing", text("2")},
                        {"slow", text("6")}},
                       options);
    QVERIFY(m_voice.Init(0x0201, {m_dir->Path()}, m_base.toStdString()));
}

void PronunciationTest::cleanupTestCase()
{
    // Closing the server's standard input comes first, then it gets five seconds to end by itself
    // before it is killed.
    m_server.closeWriteChannel();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
}

int PronunciationTest::Hits()
{
    QNetworkAccessManager manager;
    QNetworkRequest request(
        QUrl(m_base.left(m_base.indexOf(QLatin1String("/Voices/"))) + QStringLiteral("/hits")));
    QNetworkReply* reply = manager.get(request);
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(5000);
    const int hits = reply->readAll().toInt();
    reply->deleteLater();
    return hits;
}

std::uint32_t PronunciationTest::Find(const char* word)
{
    const long long r = m_voice.FindPronunciation(word);
    // Zero and negative results both become 0, so a caller needs only one check for a word without
    // a sound.
    return r > 0 ? static_cast<std::uint32_t>(r) : 0;
}

void PronunciationTest::secondPlayComesFromTheCache()
{
    CPronunciation player;
    QSignalSpy ready(&player, &CPronunciation::SoundReady);
    QSignalSpy failed(&player, &CPronunciation::Failed);
    // The server counts for its whole run, so the tests compare differences and never absolute
    // numbers.
    const int before = Hits();
    const std::uint32_t tree = Find("tree");
    QVERIFY(tree > 0);
    QCOMPARE(player.Play(&m_voice, tree), CPronunciation::ePlayFetching);
    QVERIFY(ready.wait(10000));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(ready.first().first().toByteArray().left(4), QByteArray("RIFF"));
    QVERIFY(m_voice.IsCached(tree));
    QCOMPARE(player.Play(&m_voice, tree), CPronunciation::ePlayReady);
    // No wait is needed here: a cached sound emits SoundReady before Play returns.
    QCOMPARE(ready.count(), 2);
    QCOMPARE(Hits(), before + 1);

    // an embedded sound never asks the server
    QCOMPARE(player.Play(&m_voice, Find("house")), CPronunciation::ePlayReady);
    QCOMPARE(Hits(), before + 1);
    QCOMPARE(player.Play(&m_voice, 4711), CPronunciation::ePlayUnknown);
}

void PronunciationTest::clickWhilePendingIsIgnoredAndAbortTouchesNothing()
{
    CPronunciation player;
    QSignalSpy ready(&player, &CPronunciation::SoundReady);
    QSignalSpy failed(&player, &CPronunciation::Failed);
    const std::uint32_t slow = Find("slow");
    const std::uint32_t missing = Find("missing");
    QCOMPARE(player.Play(&m_voice, slow), CPronunciation::ePlayFetching);
    // A different sound and the pending one itself are both turned away until the fetch ends.
    QCOMPARE(player.Play(&m_voice, missing), CPronunciation::ePlayBusy);
    QCOMPARE(player.Play(&m_voice, slow), CPronunciation::ePlayBusy);
    QTest::qWait(300);
    player.DictionaryChanged();
    QVERIFY(!player.IsFetching());
    // Waiting on after the abort gives a late reply time to show up; without it the zero counts
    // below would prove little.
    QTest::qWait(1500);
    QCOMPARE(ready.count(), 0);
    QCOMPARE(failed.count(), 0);
    QVERIFY(!m_voice.IsCached(slow));
}

void PronunciationTest::failuresAreNotCached()
{
    CPronunciation player;
    QSignalSpy failed(&player, &CPronunciation::Failed);
    const std::uint32_t missing = Find("missing");
    const int before = Hits();
    for (int round = 1; round <= 2; ++round)
    {
        QCOMPARE(player.Play(&m_voice, missing), CPronunciation::ePlayFetching);
        QVERIFY(failed.wait(10000));
        QCOMPARE(failed.last().first().value<EFetchFailure>(), EFetchFailure::eStatus);
        QVERIFY(!m_voice.IsCached(missing));
        QCOMPARE(Hits(), before + round); // asked again: a 404 is not kept
    }
}

void PronunciationTest::refusedBaseAddress()
{
    // A separate source is needed because m_voice already holds the working http address.
    CVoiceSource voice;
    QVERIFY(voice.Init(0x0201, {m_dir->Path()}, "file:///etc/"));
    CPronunciation player;
    QSignalSpy failed(&player, &CPronunciation::Failed);
    const long long tree = voice.FindPronunciation("tree");
    QVERIFY(tree > 0);
    QCOMPARE(player.Play(&voice, static_cast<std::uint32_t>(tree)), CPronunciation::ePlayFailed);
    // The refusal is reported from inside Play, so the count is already 1 without running the
    // event loop.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().value<EFetchFailure>(), EFetchFailure::eBadAddress);
}

QTEST_GUILESS_MAIN(PronunciationTest)
#include "pronunciation_test.moc"
