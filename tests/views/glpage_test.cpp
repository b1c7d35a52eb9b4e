// What of the OpenGL views needs no OpenGL (offscreen platform): the texture
// page CGLDlg, the hosts' answers (texture paths, label font file, tiling,
// captions), the views' state records and the preview's word buffers.
// With CRUCINET_VIEW_SHOTS set to a directory, pictures of the page in both
// language packs are written there for a person to look at.
#include <cstring>
#include <fstream>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "appviews/gldlg.h"
#include "appviews/glhost.h"
#include "lang/langpack.h"
#include "viewfixture.h"
#include "views/cnglfont.h"

namespace
{

// Takes the code straight into the file name, so "EN" reads CNLangEN.txt from the directory fixed
// at build time. qFatal ends the program when the pack can't be loaded, so a caller always gets a
// loaded pack and needs no check of its own.
CLangPack LoadPack(const char* code)
{
    CLangPack pack;
    const std::string path = std::string(CRUCINET_LANG_DIR) + "/CNLang" + code + ".txt";
    if (!pack.LoadFromFile(path))
        qFatal("language pack %s missing", path.c_str());
    return pack;
}

// Stands in for the page's owner and records what the page does to it: the settings it writes, how
// often each side is told of a change, and the messages of refused input. The page works on it by
// reference, so each test declares the target before the page and it is destroyed after the page.
class CTarget : public CGLDlgTarget
{
public:
    // Hands out the member itself, not a copy, so what Apply stores can be read from m_settings
    // afterwards.
    CGLSettings& Settings() override { return m_settings; }
    void PreviewSourceChanged() override { ++m_preview; }
    void OpenGLSourceChanged() override { ++m_openGL; }
    void Refused(const std::string& message) override { m_refused.push_back(message); }

    CGLSettings m_settings;
    int m_preview = 0;
    int m_openGL = 0;
    std::vector<std::string> m_refused;
};

// A surface without a context: nothing can be made current.
class CNoSurface : public CGLSurface
{
public:
    bool MakeCurrent() override { return false; }
    void ReleaseCurrent() override {}
    void Redraw(bool) override { ++m_redraws; }
    bool IsActiveTab() override { return true; }
    bool ShareLists() override { return false; }
    int m_redraws = 0;
};

} // namespace

// Qt Test runs the private slots as tests, with initTestCase first, and a slot ending in _data
// supplies the rows for the slot of the same name without that ending.
class CGLPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageShowsTheSettings();
    void tileCounts_data();
    void tileCounts();
    void lineBreaksAreRefused();
    void applyTellsWhomTheChangeConcerns();
    void hostAnswers();
    void stateRecords_data();
    void stateRecords();
    void stateRecordsAsDocumentsHoldThem();
    void previewWordBuffers();
    void fontDeviation();
    void screenshots();

private:
    CLangPack m_pack;
    CDocumentSettings m_settings;
    // Built from the addresses of m_pack and m_settings. It is declared after them so that it is
    // destroyed first and never outlives what it points to.
    std::unique_ptr<CFixedViewFrame> m_frame;
};

void CGLPageTest::initTestCase()
{
    m_pack = LoadPack("EN");
    m_frame = std::make_unique<CFixedViewFrame>(&m_pack, &m_settings);
}

void CGLPageTest::pageShowsTheSettings()
{
    // The settings are filled in before the page is built, because the test expects the
    // constructor to put them into the controls. The two tile counts differ (4 and 7), so a mix-up
    // of the two directions would show.
    CTarget target;
    target.m_settings.Texture[3] = "/home/me/focus.bmp";
    target.m_settings.TextureTiling[3] = {4, 7};
    target.m_settings.GlOption2 = true;
    target.m_settings.GlMode = 0;
    target.m_settings.GlLevel = 3;
    target.m_settings.PreviewTextreTileY = 9;
    CGLDlg page(*m_frame, target);
    QCOMPARE(page.TextureEdit(3)->text(), QStringLiteral("/home/me/focus.bmp"));
    QCOMPARE(page.TextureEdit(3)->objectName(), QStringLiteral("C1127"));
    QCOMPARE(page.TileEdit(3, false)->text(), QStringLiteral("4"));
    QCOMPARE(page.TileEdit(3, true)->text(), QStringLiteral("7"));
    QCOMPARE(page.PreviewTileEdit(true)->text(), QStringLiteral("9"));
    // Options are numbered from 0, so GlOption2 is Option(1). Option(0) must stay unchecked, which
    // catches an index shifted by one.
    QVERIFY(!page.Option(0)->isChecked() && page.Option(1)->isChecked());
    QVERIFY(page.ModeButton(0)->isChecked());
    QCOMPARE(page.LevelSlider()->maximum(), 5);
    QCOMPARE(page.LevelSlider()->value(), 3);
    // Filling the controls while building the page must not count as an edit, or a page nobody
    // touched would already be marked modified.
    QVERIFY(!page.IsModified());
    // A click marks the page modified; the sheet hears of it.
    int heard = 0;
    connect(&page, &CGLDlg::Modified, this, [&] { ++heard; });
    page.Option(2)->click();
    QVERIFY(page.IsModified());
    QCOMPARE(heard, 1);
}

void CGLPageTest::tileCounts_data()
{
    // The rows sit on both sides of the limits: 0 and 1 at the lower end, 100 and 101 at the
    // upper. The empty text is refused too and does not pass as some default.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("100") << "100" << true;
    QTest::newRow("101") << "101" << false;
    QTest::newRow("empty") << "" << false;
}

void CGLPageTest::tileCounts()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // Each of the twelve tile edits (five pairs, the preview's two).
    for (int i = 0; i < 12; ++i)
    {
        // A new target and page for each edit keep one refusal or stored value from influencing
        // the next round.
        CTarget target;
        CGLDlg page(*m_frame, target);
        // Below 10, i / 2 is the pair and an odd i means its second count: i = 7 is the second
        // edit of pair 3. Then 10 and 11 are the preview's first and second edit.
        QLineEdit* edit = i < 10 ? page.TileEdit(i / 2, i % 2 == 1) : page.PreviewTileEdit(i == 11);
        edit->setText(typed);
        QCOMPARE(page.Apply(), accepted);
        QCOMPARE(target.m_refused.empty(), accepted);
        if (!accepted)
        {
            // front() needs a message to be there. The comparison above leaves the function when a
            // refused page sent none, so this line is reached only with at least one.
            QCOMPARE(QString::fromStdString(target.m_refused.front()),
                     QStringLiteral("Enter a whole number from 1 to 100."));
            // A refused page stores nothing.
            QCOMPARE(target.m_preview + target.m_openGL, 0);
            QVERIFY(target.m_settings.TextureTiling == CGLSettings().TextureTiling);
        }
    }
}

void CGLPageTest::lineBreaksAreRefused()
{
    // One page serves all three edits, so each round clears the messages and puts the old text
    // back at its end. Otherwise the bad text of one edit would still be there to refuse the next.
    CTarget target;
    CGLDlg page(*m_frame, target);
    for (QLineEdit* edit :
         {page.TextureEdit(0), page.PreviewTextureEdit(), page.PaperTextureEdit()})
    {
        target.m_refused.clear();
        const QString before = edit->text();
        // What a paste or a program could put there.
        edit->setText(QStringLiteral("tex1.bmp\rPreviewTexture=evil"));
        // If the edit drops the character when the text is set, there is nothing left for Apply to
        // refuse. The skip leaves the whole function, including the remaining edits and the last
        // comparison.
        if (!edit->text().contains(QLatin1Char('\r')))
            QSKIP("the edit keeps no carriage return");
        QVERIFY(!page.Apply());
        QCOMPARE(target.m_refused.size(), size_t{1});
        edit->setText(before);
    }
    // No Apply succeeded, so the texture still has its default name.
    QCOMPARE(target.m_settings.Texture[0], std::string("tex1.bmp"));
}

void CGLPageTest::applyTellsWhomTheChangeConcerns()
{
    struct CCase
    {
        const char* name;
        // A plain function pointer, which only lambdas without captures convert to. A change gets
        // all it needs through the page it is given.
        void (*change)(CGLDlg&);
        int preview;
        int openGL;
    };
    // The preview's own texture and tile counts concern the preview alone; everything else here
    // concerns the OpenGL views. Each change must differ from the default in CGLSettings, or Apply
    // would find nothing new and the expected call would not come.
    const CCase cases[] = {
        {"nothing", [](CGLDlg&) {}, 0, 0},
        {"a preview tile count", [](CGLDlg& p) { p.PreviewTileEdit(false)->setText("3"); }, 1, 0},
        {"the preview texture", [](CGLDlg& p) { p.PreviewTextureEdit()->setText("x.bmp"); }, 1, 0},
        {"a tile pair", [](CGLDlg& p) { p.TileEdit(4, true)->setText("2"); }, 0, 1},
        {"a texture", [](CGLDlg& p) { p.TextureEdit(1)->setText("board.bmp"); }, 0, 1},
        {"the paper", [](CGLDlg& p) { p.PaperTextureEdit()->setText("p.bmp"); }, 0, 1},
        {"an option", [](CGLDlg& p) { p.Option(2)->setChecked(true); }, 0, 1},
        {"the mode", [](CGLDlg& p) { p.ModeButton(0)->setChecked(true); }, 0, 1},
        {"the relief", [](CGLDlg& p) { p.LevelSlider()->setValue(5); }, 0, 1},
        {"both",
         [](CGLDlg& p)
         {
             p.PreviewTileEdit(true)->setText("2");
             p.Option(0)->setChecked(true);
         },
         1, 1},
    };
    for (const CCase& c : cases)
    {
        CTarget target;
        CGLDlg page(*m_frame, target);
        c.change(page);
        // The rows share one test function, so the case name is passed along to tell which one
        // failed.
        QVERIFY2(page.Apply(), c.name);
        QVERIFY2(target.m_preview == c.preview && target.m_openGL == c.openGL, c.name);
        // Applying again without a change tells nobody.
        QVERIFY(page.Apply());
        // The counters are not reset between the two calls. For "a texture" the first Apply brings
        // m_openGL to 1, and it must still be 1 here.
        QVERIFY2(target.m_preview == c.preview && target.m_openGL == c.openGL, c.name);
    }
    // The table only counts notifications. This part checks that the typed numbers arrive in the
    // settings, and in the right half: false is the first count of a pair, true the preview's Y
    // count.
    CTarget target;
    CGLDlg page(*m_frame, target);
    page.TileEdit(2, false)->setText("12");
    page.PreviewTileEdit(true)->setText("5");
    QVERIFY(page.Apply());
    QCOMPARE(target.m_settings.TextureTiling[2].first, 12);
    QCOMPARE(target.m_settings.PreviewTextreTileY, 5);
}

// The settings in gl are changed again and again after the host and the views are built, and the
// next answer must follow. The getters called here therefore have to read the current settings and
// not a copy taken at construction.
void CGLPageTest::hostAnswers()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        // The inner block closes the file before the host looks for it. Its contents don't matter,
        // as only the path is asked for and no font is loaded.
        std::ofstream font(dir.filePath(QStringLiteral("mono.ttf")).toStdString());
        font << "not really a font";
    }
    CFixedGLViewFrame gl;
    gl.m_dataDirectory = dir.path().toStdString(); // without the trailing '/'
    CNoSurface surface;
    CGLHost host(*m_frame, gl, surface);
    char buffer[256];

    // Textures: a bare name in the data directory, a full path as it is.
    host.TexturePath("tex1.bmp", buffer, sizeof buffer, true);
    QCOMPARE(QString(buffer), dir.filePath(QStringLiteral("tex1.bmp")));
    host.TexturePath("/elsewhere/t.bmp", buffer, sizeof buffer, true);
    QCOMPARE(QString(buffer), QStringLiteral("/elsewhere/t.bmp"));
    host.TexturePath("tex1.bmp", buffer, sizeof buffer, false);
    QCOMPARE(QString(buffer), QStringLiteral("tex1.bmp"));
    // A small buffer gets what fits and its NUL.
    char small[5];
    // Five bytes hold the four characters of "tex1" and the terminating NUL.
    host.TexturePath("tex1.bmp", small, sizeof small, false);
    QCOMPARE(QString(small), QStringLiteral("tex1"));

    // The label font file: the data directory's when it is there.
    gl.m_settings.LabelFontFile = "mono.ttf";
    host.LabelFontFile(buffer, sizeof buffer);
    QCOMPARE(QString(buffer), dir.filePath(QStringLiteral("mono.ttf")));
    // This file does not exist in the temporary directory, so the name comes back as it was set,
    // without a directory.
    gl.m_settings.LabelFontFile = "cour.ttf";
    host.LabelFontFile(buffer, sizeof buffer);
    QCOMPARE(QString(buffer), QStringLiteral("cour.ttf"));

    CHostedFlatGLView flat(host);
    CHosted3DView cube(host);
    // The -7 is a marker: a refused index must leave both outputs untouched. With five textures
    // the valid indexes are 0 to 4, so 5 and -1 lie just outside.
    int x = -7, y = -7;
    QVERIFY(!flat.GetTextureTiling(5, &x, &y));
    QVERIFY(!flat.GetTextureTiling(-1, &x, &y));
    QCOMPARE(x, -7);
    QCOMPARE(y, -7);
    gl.m_settings.TextureTiling[4] = {3, 8};
    QVERIFY(cube.GetTextureTiling(4, &x, &y));
    QCOMPARE(x, 3);
    QCOMPARE(y, 8);
    // The gap: 0.07 for 0; the cube's steps are twice the board's.
    QCOMPARE(flat.GetGlValue1(), 0.07f);
    // One step is 0.1 for the flat view and 0.2 for the cube, so 5 gives 0.5 and 1.0.
    gl.m_settings.GlValue1 = 5;
    QVERIFY(std::fabs(flat.GetGlValue1() - 0.5f) < 1e-6f);
    QVERIFY(std::fabs(cube.GetGlValue1() - 1.0f) < 1e-6f);
    QVERIFY(std::fabs(cube.GetGlValue3() - 0.55f) < 1e-6f);
    unsigned char rgb[3];
    // Three different components, so a swap of red and blue would be noticed.
    gl.m_settings.GlColor6 = CNRGB(10, 20, 30);
    cube.GetGlColor6b(rgb);
    QVERIFY(rgb[0] == 10 && rgb[1] == 20 && rgb[2] == 30);

    // The preview: captions from the pack, the auto-rotation on when not 0.
    CHostedPreview preview(host);
    preview.BeginRun(eTypeKreuz, 12, 7, 3, 1033);
    // The getter fills the buffer and returns the length in bytes. Both arguments are evaluated
    // before fromUtf8 reads the buffer, so the text is there whichever comes first.
    QCOMPARE(QString::fromUtf8(buffer, preview.GetTypeCaption(buffer, sizeof buffer)),
             QStringLiteral("Type: Word search"));
    QCOMPARE(QString::fromUtf8(buffer, preview.GetSizeCaption(buffer, sizeof buffer)),
             QStringLiteral("Size: 12 x 7 x 3"));
    gl.m_elapsed = 59;
    QCOMPARE(QString::fromUtf8(buffer, preview.GetTimeCaption(buffer, sizeof buffer)),
             QStringLiteral("Time: 0:00:59"));
    gl.m_settings.PreviewAutoRotate = 3;
    QVERIFY(preview.PreviewAutoRotate());
    gl.m_settings.PreviewAutoRotate = 0;
    QVERIFY(!preview.PreviewAutoRotate());
    // Its random numbers are its own: the C library's stay untouched.
    std::srand(5);
    const int expected = std::rand();
    std::srand(5);
    for (int i = 0; i < 10; ++i)
        preview.Random();
    QCOMPARE(std::rand(), expected);
}

void CGLPageTest::stateRecords_data()
{
    // Fields are counted from 0 after the four-byte tag, so the version is field 0 and the paper
    // field 12. Each row damages one field of an otherwise valid record, so the refusal can only
    // come from that field.
    QTest::addColumn<int>("field"); // which 32-bit field to damage (-1: the tag)
    QTest::addColumn<int>("value");
    QTest::newRow("tag") << -1 << 0;
    QTest::newRow("version") << 0 << 2;
    QTest::newRow("focus x") << 1 << 50;
    QTest::newRow("axis") << 4 << 0;
    QTest::newRow("slice") << 5 << 3;
    QTest::newRow("angle") << 7 << 18001;
    QTest::newRow("translation") << 9 << -100001;
    QTest::newRow("scale low") << 11 << 99;
    QTest::newRow("scale high") << 11 << 10001;
    QTest::newRow("paper") << 12 << 3;
}

void CGLPageTest::stateRecords()
{
    QFETCH(int, field);
    QFETCH(int, value);
    CFixedGLViewFrame gl;
    CNoSurface surface;
    CGLHost host(*m_frame, gl, surface);
    CCW cw;
    BuildCube(cw);
    // The source is turned, scaled and given another paper first. A record of the default state
    // would also match a copy that had ignored it.
    CHosted3DView source(host);
    source.AttachCW(&cw, true);
    source.RotateAroundY(33, false);
    source.ScaleIn(0.5f, false);
    source.SetPaperType(ePaperNone);
    // GetSaveData gets no length, so the buffer must be sized with GetSaveDataSize beforehand.
    std::vector<unsigned char> bytes(source.GetSaveDataSize());
    source.GetSaveData(bytes.data());

    // The record round-trips into another view.
    CHosted3DView copy(host);
    copy.AttachCW(&cw, false);
    QVERIFY(copy.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size())));
    std::vector<unsigned char> again(copy.GetSaveDataSize());
    copy.GetSaveData(again.data());
    QVERIFY(again == bytes);

    // A damaged one changes nothing.
    std::vector<unsigned char> damaged = bytes;
    // Field -1 is the tag at byte 0, field 0 starts at byte 4 and field 11 at byte 48. The loop
    // writes the value low byte first: 18001 is 0x4651 and becomes 51 46 00 00. The cast to
    // unsigned keeps the shifts well defined for negative values such as -100001.
    const size_t at = field < 0 ? 0 : 4 + 4 * static_cast<size_t>(field);
    for (int i = 0; i < 4; ++i)
        damaged[at + static_cast<size_t>(i)] =
            static_cast<unsigned char>(static_cast<unsigned>(value) >> (8 * i));
    CHosted3DView target(host);
    target.AttachCW(&cw, true);
    // Taken before the first refusal and compared after the last, so one comparison covers the
    // damaged record, the one a byte short and the flat view's.
    std::vector<unsigned char> before(target.GetSaveDataSize());
    target.GetSaveData(before.data());
    QVERIFY(!target.SetSaveData(damaged.data(), static_cast<unsigned>(damaged.size())));
    // Nor does a record of the wrong size, or the flat view's.
    QVERIFY(!target.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size() - 1)));
    CHostedFlatGLView flat(host);
    flat.AttachCW(&cw, true);
    std::vector<unsigned char> flatBytes(flat.GetSaveDataSize());
    flat.GetSaveData(flatBytes.data());
    QVERIFY(!target.SetSaveData(flatBytes.data(), static_cast<unsigned>(flatBytes.size())));
    std::vector<unsigned char> after(target.GetSaveDataSize());
    target.GetSaveData(after.data());
    QVERIFY(after == before);
    // The views let go of the crossword while it still exists; it is declared before them and so
    // is destroyed after them.
    source.DetachCW();
    copy.DetachCW();
    target.DetachCW();
    flat.DetachCW();
}

namespace
{

// The solver's focus and the camera of both OpenGL views, the same way.
template <class V> void Move(V& view)
{
    // The amounts here are part of the expected bytes in stateRecordsAsDocumentsHoldThem; changing
    // a step means the records there no longer match. A template lets both views be driven through
    // their own types.
    view.MoveFocusRight();
    view.MoveFocusRight();
    view.MoveFocusDepth();
    view.RotateAroundX(-30, false);
    view.RotateAroundY(33, false);
    view.TranslateX(0.4f, false);
    view.TranslateY(-1.2f, false);
    view.ScaleIn(0.5f, false);
}

} // namespace

// Documents keep these records: each view writes exactly these bytes for
// the state, and a fresh view reads them back to the same state.
void CGLPageTest::stateRecordsAsDocumentsHoldThem()
{
    CFixedGLViewFrame gl;
    CNoSurface surface;
    CGLHost host(*m_frame, gl, surface);
    CCW cw;
    BuildCube(cw);

    CHostedFlatGLView flat(host);
    flat.AttachCW(&cw, true);
    Move(flat);
    flat.SliceChanged(eSliceXZ);
    // Fixed bytes catch what a round trip can't: if writing and reading changed together,
    // stateRecords would still pass while documents already saved could no longer be read.
    const auto board = Hex("434e474c 01000000 02000000 00000000 01000000 03000000 01000000 "
                           "00000000 b80b0000 1cf3ffff 70feffff b0040000 dc050000");
    QCOMPARE(StateOf(flat), board);
    // This view has no crossword attached, and the record must be accepted all the same and come
    // out unchanged.
    CHostedFlatGLView flatCopy(host);
    std::vector<unsigned char> bytes = board;
    QVERIFY(flatCopy.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size())));
    QCOMPARE(StateOf(flatCopy), board);

    CHosted3DView cube(host);
    cube.AttachCW(&cw, true);
    Move(cube);
    cube.SetSlice(eSliceYZ);
    cube.SetPaperType(ePaperNone);
    const auto box = Hex("434e4733 01000000 02000000 00000000 01000000 03000000 00000000 "
                         "02000000 7c150000 70e5ffff 70feffff b0040000 dc050000 02000000");
    QCOMPARE(StateOf(cube), box);
    CHosted3DView cubeCopy(host);
    bytes = box;
    QVERIFY(cubeCopy.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size())));
    QCOMPARE(StateOf(cubeCopy), box);
    // Only these two were attached; the copies never had a crossword.
    flat.DetachCW();
    cube.DetachCW();
}

void CGLPageTest::previewWordBuffers()
{
    CFixedGLViewFrame gl;
    CNoSurface surface;
    CGLHost host(*m_frame, gl, surface);
    CHostedPreview preview(host);
    preview.BeginRun(eTypeClassic, 4, 4, 1, 1033);
    // A buffer starts with three bytes for the direction, followed by three bytes for each cell.
    // This one runs along x through (0,0,0) and (1,0,0).
    unsigned char good[] = {1, 0, 0, 0, 0, 0, 1, 0, 0};
    // The grid is 4 wide, so x = 3 is the last column; the cells at 4 and 0xFF lie outside it.
    unsigned char outside[] = {1, 0, 0, 3, 0, 0, 4, 0, 0, 0xFF, 0, 0};
    // Two bytes remain after the direction, too few for a cell.
    unsigned char ragged[] = {1, 0, 0, 0, 1};
    preview.NewWord(reinterpret_cast<char*>(good), sizeof good);
    preview.NewWord(reinterpret_cast<char*>(outside), sizeof outside);
    preview.NewWord(reinterpret_cast<char*>(ragged), sizeof ragged);
    preview.NewWord(nullptr, 0);
    // Every buffer counts as a word, so each RemoveWord takes back its own.
    QCOMPARE(preview.GetWordCount(), 4);
    // These two take back the empty and the ragged buffer. Had those not been counted, the calls
    // would remove words placed earlier and the preview would get out of step with the run.
    preview.RemoveWord();
    preview.RemoveWord();
    QCOMPARE(preview.GetWordCount(), 2);
    // The letters of a word are copied, however long the text.
    const std::string letters(1000, 'A');
    preview.NewWordLetters(reinterpret_cast<const unsigned char*>(letters.data()),
                           static_cast<int>(letters.size()));
    // Ten steps must be enough for every animation to end, the malformed words included, without
    // changing the word count.
    for (int i = 0; i < 10; ++i)
        preview.UpdateStateArray();
    QCOMPARE(preview.GetWordCount(), 2);
    QCOMPARE(preview.GetAnimatingCount(), 0);
}

void CGLPageTest::fontDeviation()
{
    // Only 0 and 1 have values of their own. Every other number tried, negative ones included,
    // gives 1.0, so an unexpected setting still yields a usable deviation.
    QCOMPARE(CNFontDeviation(0), 0.0);
    QCOMPARE(CNFontDeviation(1), 0.01);
    QCOMPARE(CNFontDeviation(2), 1.0);
    QCOMPARE(CNFontDeviation(7), 1.0);
    QCOMPARE(CNFontDeviation(-1), 1.0);
}

void CGLPageTest::screenshots()
{
    const QString out = qEnvironmentVariable("CRUCINET_VIEW_SHOTS");
    // An unset variable and an empty one both read as empty, so a normal run skips this. It checks
    // nothing and only writes files.
    if (out.isEmpty())
        QSKIP("set CRUCINET_VIEW_SHOTS to a directory for pictures of the page");
    QDir().mkpath(out);
    for (const char* code : {"EN", "GE"})
    {
        // Each language needs a frame of its own, since m_frame is tied to the English pack. The
        // pack comes first because the frame keeps pointing to it.
        CLangPack pack = LoadPack(code);
        CFixedViewFrame frame(&pack, &m_settings);
        CTarget target;
        CGLDlg page(frame, target);
        // Widens the page to at least 520 pixels and leaves the height as hinted: 400 x 300
        // becomes 520 x 300, while 640 x 300 stays.
        page.resize(page.sizeHint().expandedTo(QSize(520, 0)));
        page.show();
        page.grab().save(QStringLiteral("%1/gldlg-%2.png").arg(out, QLatin1String(code)));
    }
}

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(CGLPageTest)

#include "glpage_test.moc"
