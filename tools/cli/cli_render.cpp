// crucinet-cli render FILE.cnq --view flat|letters|list|clues|gl|gl3d --out
// FILE.png [--width W] [--height H] [--solution] [--check] [--slice xy|xz|yz]
// [--layer N] [--rotate X,Y]: the program's own views and windows drawn
// offscreen into a picture; the OpenGL views need a display.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "appviews/appgridview.h"
#include "appviews/applistctrlview.h"
#include "appviews/apprichedit.h"
#include "appviews/viewframe.h"
#include "appviews/viewtext.h"
#include "cli_document.h"
#include "cli_render_gl.h"
#include "command.h"
#include "lang/langpack.h"
#include "views/cnview.h"

namespace
{

// Printed by Usage and handed to the command table at the end, so an option added to Render needs
// its place here too.
const char* const kUsage =
    "FILE.cnq --view flat|letters|list|clues|gl|gl3d --out FILE.png [--width W] "
    "[--height H] [--solution] [--check] [--slice xy|xz|yz] [--layer N] [--rotate X,Y]";

// Qt's own notes (a missing runtime directory on a machine without a
// session) are no concern of a picture; its warnings still show.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug and info notes are dropped whole; a message of a higher level is dropped only when its
    // text names the runtime directory.
    if (type == QtDebugMsg || type == QtInfoMsg ||
        message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Prints the problem, if there is one, above the usage line. It returns the exit status so that
// Render can report and leave in one statement.
int Usage(const char* problem)
{
    if (problem != nullptr)
        std::fprintf(stderr, "crucinet-cli render: %s\n", problem);
    std::fprintf(stderr, "usage: crucinet-cli render %s\n", kUsage);
    return cli::eExitUsage;
}

// Accepts the text only if strtol consumes all of it, so "12px" fails at the "p". The empty text
// needs its own test: strtol gives 0 for it, which lies within the range of --rotate. On failure
// *out keeps its old value.
bool ParseInt(const std::string& text, int low, int high, int* out)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end == nullptr || *end != 0 || v < low || v > high)
        return false;
    *out = static_cast<int>(v);
    return true;
}

// The flat view without a window: nothing to repaint, the document's font.
class CPictureView : public CCNView
{
public:
    explicit CPictureView(CViewFrame& frame) : m_frame(frame) {}
    void Redraw1() override {}
    void RedrawWait() override {}
    void Redraw2(int, int, int) override {}
    void Redraw3() override {}
    void Redraw4() override {}
    void Redraw5() override {}
    void Redraw6() override {}
    bool IsActiveTab() override { return true; }
    unsigned char ToUpperInCrosswordLocale(unsigned char ch) override
    {
        return UpperByte(ch, GetCrossWordLCID());
    }
    void GetViewFont(CNLogFont* font) override { *font = ToLogFont(m_frame.GetViewFont()); }
    COLORREF GetViewColor1() override { return m_frame.GetViewColor1(); }
    COLORREF GetViewColor2() override { return m_frame.GetViewColor2(); }
    // Copies the frame's marking of right and wrong letters into the view. It is a snapshot, so
    // DrawFlat must call it before drawing.
    void TakeRightWrong()
    {
        const CRightWrong rightWrong = m_frame.GetRightWrong();
        SetRightWrong(rightWrong.m_show, rightWrong.m_wrong, rightWrong.m_right);
    }

private:
    // Held by reference, so the frame must outlive the view.
    CViewFrame& m_frame;
};

// The solved puzzle: every letter typed (number crossword: every number
// given its letter), every word of a word search found.
void ShowSolution(CCW& cw)
{
    // One entry per cell of the whole box, x * y * z; the last loop uses it as the length of the
    // letter array.
    const int cells = cw.m_maxX * cw.m_maxY * cw.m_maxZ;
    const TCNType type = cw.GetCNType();
    if (type == eTypeZahlen && cw.m_usedLetters.m_pData != nullptr &&
        cw.m_typedLetters.m_pData != nullptr)
        for (int i = 0; i < cw.m_usedLetters.m_nLength && i < cw.m_typedLetters.m_nLength; ++i)
            cw.m_typedLetters.m_pData[i] = cw.m_usedLetters.m_pData[i];
    // A word search is solved by its word list: each word is marked, and the cells it covers are
    // typed.
    if (type == eTypeKreuz)
    {
        for (int i = 0; i < cw.WordsCount(); ++i)
        {
            // Marked before the direction is looked up, so a word without a usable direction still
            // counts as found.
            cw.SetMarked(i, true);
            CNPoint begin;
            EWordOrientation3D dir = eOrNone;
            int length = 0;
            cw.GetItemInfo(&begin, &dir, &length, i);
            int dx = 0, dy = 0, dz = 0;
            if (!CNDirectionVector(dir, &dx, &dy, &dz))
                continue;
            // Steps from the first cell along the direction: a word of length 3 from x = 2 with dx
            // = 1 covers x = 2, 3 and 4. Cells without a letter are skipped.
            for (int k = 0; k < length; ++k)
                if (tagLetter* l = cw.GetLetterFromArray(
                        CNPoint(begin.x + k * dx, begin.y + k * dy, begin.z + k * dz)))
                    l->m_typed = l->m_letter;
        }
        // Leaves before the loops below, which would type every letter of the grid and not just
        // those of the words.
        return;
    }
    // Number crosswords come here too, after their letter table was filled above.
    for (int i = 0; cw.m_pWordsArray != nullptr && i < cw.m_pWordsArray->GetSize(); ++i)
        cw.m_pWordsArray->GetAt(i)->FillTypedWord();
    // Entries of the array may be null; those cells have nothing to type.
    for (int i = 0; cw.m_pLettersArray != nullptr && i < cells; ++i)
        if (tagLetter* l = cw.m_pLettersArray[i])
            l->m_typed = l->m_letter;
}

// The flat view scaled to fit the picture, centred on white.
QImage DrawFlat(CCW& cw, CViewFrame& frame, int width, int height, ESlice slice, int layer)
{
    // The layer counts from 0 here, while --layer counts from 1; Render does the conversion.
    CPictureView view(frame);
    view.TakeRightWrong();
    view.AttachCW(&cw, true);
    view.SetShowFocus(false);
    view.SliceChanged(slice);
    view.SetLayer(layer);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int square = view.GetSquareSize();
    const double w = double(square) * view.GetCWWidth(), h = double(square) * view.GetCWHeight();
    // The smaller ratio keeps the whole grid visible and its squares square. A grid of 200 x 100
    // in a picture of 1024 x 768 gives min(5.12, 7.68) = 5.12, so it is drawn 1024 x 512.
    const double scale = std::min(width / w, height / h);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half of the space left over goes on each side, 128 above and below in that example. The
    // shift precedes the scaling so that it is measured in picture pixels.
    painter.translate((width - w * scale) / 2.0, (height - h * scale) / 2.0);
    painter.scale(scale, scale);
    view.DrawCrossWord(&painter, CNPoint(0, 0, 0));
    painter.end();
    view.DetachCW();
    return image;
}

// Draws one of the program's windows without showing it: grab renders the widget at the size set
// just before. The picture must be taken while the crossword is attached. Needs a running
// QApplication.
QImage DrawWindow(CDocViewWindow& window, CCW& cw, int width, int height)
{
    QWidget* widget = window.Widget();
    widget->resize(width, height);
    window.AttachCW(&cw, true);
    QImage image = widget->grab().toImage();
    window.DetachCW();
    return image;
}

// Arguments and document are checked in full before Qt starts, so a wrong call ends without a
// QApplication. Bad arguments, an unreadable document or an unwritable picture give eExitUsage; a
// document that lacks the requested view, slice or layer gives eExitNotFound.
int Render(const std::vector<std::string>& args)
{
    std::string path, view, out;
    int width = 1024, height = 768, layer = 1;
    bool solution = false;
    bool checkLetters = false;
    std::string sliceName;
    int rotateX = 0, rotateY = 0;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // An option that stands last without its value matches no branch and ends in the
        // "incomplete argument" message. A value may begin with a dash, as in --rotate -30,20.
        const bool hasValue = i + 1 < args.size();
        if (a == "--view" && hasValue)
            view = args[++i];
        else if (a == "--out" && hasValue)
            out = args[++i];
        else if (a == "--width" && hasValue)
        {
            if (!ParseInt(args[++i], 16, 8192, &width))
                return Usage("--width takes a number from 16 to 8192");
        }
        else if (a == "--height" && hasValue)
        {
            if (!ParseInt(args[++i], 16, 8192, &height))
                return Usage("--height takes a number from 16 to 8192");
        }
        else if (a == "--solution")
            solution = true;
        else if (a == "--check")
            checkLetters = true;
        else if (a == "--rotate" && hasValue)
        {
            const std::string& value = args[++i];
            // Split at the first comma only: "10,20,30" leaves "20,30" as the second angle, which
            // ParseInt refuses.
            const size_t comma = value.find(',');
            if (comma == std::string::npos ||
                !ParseInt(value.substr(0, comma), -3600, 3600, &rotateX) ||
                !ParseInt(value.substr(comma + 1), -3600, 3600, &rotateY))
                return Usage("--rotate takes two angles in degrees, X,Y");
        }
        else if (a == "--slice" && hasValue)
            sliceName = args[++i];
        else if (a == "--layer" && hasValue)
        {
            // A wide range, as the number of layers is not known until the document is open; the
            // real check follows there.
            if (!ParseInt(args[++i], -1000000, 1000000, &layer))
                return Usage("--layer takes a number");
        }
        else if (!a.empty() && a[0] != '-' && path.empty())
            path = a;
        else
            return Usage(("unknown or incomplete argument '" + a + "'").c_str());
    }
    if (path.empty() || out.empty())
        return Usage(nullptr);
    const bool openGL = view == "gl" || view == "gl3d";
    if (view != "flat" && view != "letters" && view != "list" && view != "clues" && !openGL)
        return Usage("--view is one of flat, letters, list, clues, gl, gl3d");
    // Without --slice this is only a starting value, replaced below by a slice the crossword can
    // show.
    ESlice slice = eSliceXY;
    if (sliceName == "xz")
        slice = eSliceXZ;
    else if (sliceName == "yz")
        slice = eSliceYZ;
    else if (!sliceName.empty() && sliceName != "xy")
        return Usage("--slice is one of xy, xz, yz");

    const auto open = cli::OpenDocument(path);
    if (!open)
        return cli::eExitUsage;
    // The crossword belongs to the opened document, as do the settings used below, so open must
    // stay alive until the picture is drawn.
    CCW& cw = *open->m_doc.GetCrossword();

    if (view == "letters" && cw.GetCNType() != eTypeZahlen)
    {
        std::fprintf(stderr, "%s: only a number crossword has a letter table\n", path.c_str());
        return cli::eExitNotFound;
    }
    if (view == "clues" && (cw.WordsCount() == 0 || !cw.IsDescription()))
    {
        std::fprintf(stderr, "%s: the crossword has no clues\n", path.c_str());
        return cli::eExitNotFound;
    }
    // The other views have no slices or layers, so --slice and --layer are ignored for them.
    if (view == "flat" || openGL)
    {
        if (!sliceName.empty() && !cw.IsAvailableSlice(slice))
        {
            std::fprintf(stderr, "%s: the crossword has no %s slice\n", path.c_str(),
                         sliceName.c_str());
            return cli::eExitNotFound;
        }
        if (sliceName.empty())
            slice = CCNFocus::UsableSlice(cw, eSliceXY);
        // Counted after the slice is settled, since the number of layers depends on it.
        const int layers = CCNFocus::Layers(cw, slice);
        if (layer < 1 || layer > layers)
        {
            std::fprintf(stderr, "%s: layer %d is outside 1-%d\n", path.c_str(), layer, layers);
            return cli::eExitNotFound;
        }
    }
    // Changes the crossword in memory only, before a view is attached, so that whichever view
    // follows shows the solved state.
    if (solution)
        ShowSolution(cw);

    // Qt only for this command, and never on a screen; the OpenGL views
    // draw offscreen too but need the display's OpenGL.
    if (openGL)
    {
        if (!cli::PrepareOpenGL())
            return cli::eExitUsage;
    }
    else
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application object, so that messages from Qt's startup are filtered as
    // well.
    qInstallMessageHandler(QuietMessages);
    // QApplication keeps references to argc and argv, which must stay valid as long as it lives.
    static int argc = 1;
    static char name[] = "crucinet-cli";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    CLangPack pack;
    CNLoadLanguagePack(pack, CNDataDirectory(), CNUserLocaleName());
    CDocumentSettings& settings = open->m_settings;
    // The frame is given pointers to the language pack and the settings, so both are declared
    // before it and outlive it.
    CFixedViewFrame frame(&pack, &settings);
    frame.m_rightWrong.m_show = checkLetters;
    // Without a dictionary the list fonts are the document's label font.
    frame.m_listFonts[0] = settings.LabelFont;
    frame.m_listFonts[1] = settings.LabelFont;

    if (openGL)
    {
        cli::CGLPicture picture;
        picture.m_cube = view == "gl3d";
        picture.m_width = width;
        picture.m_height = height;
        // True only when --slice was given; the axis below holds a usable slice either way.
        picture.m_slice = !sliceName.empty();
        picture.m_sliceAxis = slice;
        // Counted from 0 from here on: with 3 layers, 1-3 on the command line become 0-2.
        picture.m_layer = layer - 1;
        picture.m_rotateX = rotateX;
        picture.m_rotateY = rotateY;
        picture.m_check = checkLetters;
        picture.m_out = out;
        return cli::RenderOpenGL(cw, frame, picture);
    }

    QImage image;
    if (view == "flat")
        image = DrawFlat(cw, frame, width, height, slice, layer - 1);
    else if (view == "letters")
    {
        // Each window lives only within its branch, so it is gone before the frame and the
        // application are destroyed.
        CAppGridView window(frame);
        image = DrawWindow(window, cw, width, height);
    }
    else if (view == "list")
    {
        CAppListCtrlView window(frame);
        image = DrawWindow(window, cw, width, height);
    }
    else
    {
        CAppRichEditView window(frame);
        image = DrawWindow(window, cw, width, height);
    }
    // The format is named outright, so the file is a PNG whatever extension --out has.
    if (image.isNull() || !image.save(QString::fromStdString(out), "PNG"))
    {
        std::fprintf(stderr, "%s: the picture cannot be written\n", out.c_str());
        return cli::eExitUsage;
    }
    return cli::eExitOk;
}

// The initializer enters the command in the table before main runs; the constant itself is only
// there to trigger it.
const bool kRegistered = cli::RegisterCommand({"render", kUsage, Render});

} // namespace
