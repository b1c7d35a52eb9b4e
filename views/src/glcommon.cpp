/*
 * Holds the OpenGL work the views share, from camera limits and frame matrices to textures, text,
 * light, fog and boxes. CFrame::Set turns a camera and the scene's bounding sphere into two
 * matrices and loads them; Ray and PixelsPerUnit read those same matrices later, so their answers
 * belong to the last Set. Texture owners keep a GL name in which 0 means none: Free deletes it and
 * needs the owning context current, while Forget merely drops it. Overlays and number batches
 * change GL state between a begin and an end call, so drawing belongs inside the pair.
 */
#include "glcommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStandardPaths>

namespace cngl
{

namespace
{

constexpr float kFieldOfView = 30.0f; // degrees, vertical

} // namespace

// ---------------------------------------------------------------------------
// Camera

float CCamera::Wrap(float angle)
{
    // fmod keeps the sign and stays within one turn, so a single correction is enough: 190 becomes
    // -170, -270 becomes 90 and 540 becomes 180. Both 180 and -180 are left as they are.
    float a = std::fmod(angle, 360.0f);
    if (a > 180.0f)
        a -= 360.0f;
    else if (a < -180.0f)
        a += 360.0f;
    return a;
}

void CCamera::TranslateX(float d)
{
    // A NaN would pass through clamp and stay in the sum for good, so non-finite steps are
    // dropped. The step is subtracted: a positive d lowers the offset.
    if (std::isfinite(d))
        m_transX = std::clamp(m_transX - d, -100.0f, 100.0f);
}

void CCamera::TranslateY(float d)
{
    if (std::isfinite(d))
        m_transY = std::clamp(m_transY - d, -100.0f, 100.0f);
}

void CCamera::Scale(float step)
{
    // The step is added to the zoom, not multiplied with it.
    if (std::isfinite(step))
        m_scale = std::clamp(m_scale + step, kMinScale, kMaxScale);
}

// ---------------------------------------------------------------------------
// Frame matrices

void CFrame::Set(int width, int height, const CCamera& camera, QVector3D centre, float radius)
{
    // The lower bounds keep the aspect ratio and the distance below from becoming zero or dividing
    // by zero.
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_radius = std::max(0.5f, radius);
    const float aspect = static_cast<float>(m_width) / static_cast<float>(m_height);
    // Far enough that the scene's sphere fits the narrower side.
    const float half = std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    // The field of view is vertical, so a window narrower than tall sees less sideways. At 400 by
    // 800 the tangent 0.268 shrinks to 0.134 and the camera moves twice as far away.
    const float fit = aspect >= 1.0f ? half : half * aspect;
    // Fitting a sphere takes radius / sin, slightly more than radius / tan; the 5 percent covers
    // the difference. Radius 1 in a square window gives about 3.92.
    m_distance = m_radius / fit * 1.05f;
    const float zoom = std::clamp(camera.m_scale, kMinScale, kMaxScale);
    // The depth range spans twice the zoomed radius to either side of the centre. With distance
    // 3.92, radius 1 and zoom 1 that is 1.92 to 6.92. A large zoom would push the near plane to
    // zero or behind the eye, which a perspective matrix cannot take, hence the floor.
    const float nearest = std::max(0.05f, m_distance - 2.0f * m_radius * zoom);
    const float farthest = m_distance + 2.0f * m_radius * zoom + 1.0f;
    m_projection.setToIdentity();
    m_projection.perspective(kFieldOfView, aspect, nearest, farthest);
    // Each call multiplies on the right, so a vertex meets the last one first: centre to the
    // origin, turn about Z, Y, then X, zoom, and finally shift and move away from the eye. The
    // shift counts in tenths of the radius, so the same offset looks alike for small and large
    // scenes.
    m_modelView.setToIdentity();
    m_modelView.translate(camera.m_transX * m_radius * 0.1f, camera.m_transY * m_radius * 0.1f,
                          -m_distance);
    m_modelView.scale(zoom);
    m_modelView.rotate(camera.m_rotX, 1.0f, 0.0f, 0.0f);
    m_modelView.rotate(camera.m_rotY, 0.0f, 1.0f, 0.0f);
    m_modelView.rotate(camera.m_rotZ, 0.0f, 0.0f, 1.0f);
    m_modelView.translate(-centre);
    m_valid = true;
    Load();
}

void CFrame::Load() const
{
    // Leaves GL_MODELVIEW as the current matrix mode, so transformations a view adds afterwards go
    // to the right stack.
    glViewport(0, 0, m_width, m_height);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m_projection.constData());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m_modelView.constData());
}

bool CFrame::Ray(int x, int y, QVector3D* origin, QVector3D* direction) const
{
    if (!m_valid)
        return false;
    bool invertible = false;
    // Inverting both matrices together takes a window point straight back to scene coordinates, so
    // the ray can be tested against untransformed boxes.
    const QMatrix4x4 inverse = (m_projection * m_modelView).inverted(&invertible);
    if (!invertible)
        return false;
    // The half aims at the pixel's centre: in a width of 800, x = 0 gives -0.99875 and x = 799
    // gives 0.99875. The y formula is flipped because window rows count downwards.
    const float nx = 2.0f * (static_cast<float>(x) + 0.5f) / static_cast<float>(m_width) - 1.0f;
    const float ny = 1.0f - 2.0f * (static_cast<float>(y) + 0.5f) / static_cast<float>(m_height);
    const QVector3D nearPoint = inverse.map(QVector3D(nx, ny, -1.0f));
    const QVector3D farPoint = inverse.map(QVector3D(nx, ny, 1.0f));
    *origin = nearPoint;
    *direction = (farPoint - nearPoint).normalized();
    return !direction->isNull();
}

float CFrame::PixelsPerUnit() const
{
    if (!m_valid)
        return 0.0f;
    const float half = std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    // Rotation keeps lengths and the scale is uniform, so any column's length is the zoom.
    const float scale = m_modelView.column(0).toVector3D().length(); // zoom
    // Holds at the depth of the scene's centre with no camera shift; nearer parts appear larger.
    // The visible height there is 2 * half * distance, so radius 1 in a 600 by 600 window at zoom
    // 1 gives 600 / 2.1, about 286 pixels.
    return scale * static_cast<float>(m_height) / (2.0f * half * m_distance);
}

// ---------------------------------------------------------------------------
// Viewport

void CViewport::Resize(int width, int height)
{
    // A collapsed window keeps the last usable size.
    if (height <= 0 || width <= 0)
        return;
    m_width = width;
    m_height = height;
}

void CViewport::Init()
{
    // These settings belong to the GL context, so a new context needs Init again.
    m_ready = true;
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets something drawn later at exactly the same depth replace what is there; the
    // default LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
}

// ---------------------------------------------------------------------------
// Colours

CColour CColour::FromBytes(const unsigned char* rgb)
{
    return CColour{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f};
}

CColour CColour::FromFloats(const float* rgb)
{
    // clamp does not catch NaN, so non-finite channels become 0; that includes infinity, which
    // does not end up as 1.
    auto clamp = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    return CColour{clamp(rgb[0]), clamp(rgb[1]), clamp(rgb[2])};
}

void CColour::Apply(float alpha) const
{
    glColor4f(r, g, b, alpha);
}

CColour CColour::Scaled(float f) const
{
    // Brightening stops at full per channel: factor 1.5 turns 0.4 into 0.6 but 0.8 into 1, so
    // strong colours can shift in hue.
    return CColour{std::min(1.0f, r * f), std::min(1.0f, g * f), std::min(1.0f, b * f)};
}

// ---------------------------------------------------------------------------
// Textures

bool CTexture::Load(const QString& path, const CTextureOptions& options)
{
    // The old texture goes first, so a failed load leaves none rather than the previous picture.
    Free();
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    // A file with a misleading extension still loads.
    reader.setDecideFormatFromContent(true);
    // The size is read before decoding, so an oversized picture is refused without allocating its
    // pixels. Formats that cannot report a size in advance are refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxTextureSide || size.height() > kMaxTextureSide)
        return false;
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.width() > kMaxTextureSide ||
        image.height() > kMaxTextureSide)
        return false;
    // This format stores R, G, B, A as single bytes in that order, which both the key loop and the
    // GL_RGBA upload rely on.
    image = image.convertToFormat(QImage::Format_RGBA8888).mirrored(); // rows bottom-up
    m_keyed = false;
    if (options.m_useKey)
    {
        for (int y = 0; y < image.height(); ++y)
        {
            uchar* p = image.scanLine(y);
            // Only exact matches turn transparent; a pixel one step off in a channel stays as it
            // was. m_keyed records that at least one pixel matched, not merely that a key was
            // requested.
            for (int x = 0; x < image.width(); ++x, p += 4)
                if (p[0] == options.m_key[0] && p[1] == options.m_key[1] &&
                    p[2] == options.m_key[2])
                {
                    p[3] = 0;
                    m_keyed = true;
                }
        }
    }
    glGenTextures(1, &m_id);
    if (m_id == 0)
        return false;
    glBindTexture(GL_TEXTURE_2D, m_id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Repeating lets coordinates beyond 1 tile the picture, as DrawBackdrop and Box need.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    options.m_smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    options.m_smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
    // Returns 0 on success. It scales sides that are not powers of two and builds the smaller
    // levels that the mipmap filter above requires.
    if (gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, image.width(), image.height(), GL_RGBA,
                          GL_UNSIGNED_BYTE, image.constBits()) != 0)
    {
        glBindTexture(GL_TEXTURE_2D, 0);
        Free();
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void CTexture::Free()
{
    if (m_id != 0)
        glDeleteTextures(1, &m_id);
    m_id = 0;
    m_keyed = false;
}

void CTexture::Forget()
{
    // For a context that is already gone: its names mean nothing now, and deleting one could hit
    // an unrelated texture in another context.
    m_id = 0;
    m_keyed = false;
}

bool CTexture::Bind(const CTextureOptions& options) const
{
    // Without a texture, texturing is switched off, so the geometry that follows appears in its
    // plain colour.
    if (m_id == 0)
    {
        glDisable(GL_TEXTURE_2D);
        return false;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_id);
    // Modulate multiplies the picture by the current, possibly lit, colour. Decal lays it over
    // that colour by alpha, so keyed pixels show the colour beneath.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, options.m_modulate ? GL_MODULATE : GL_DECAL);
    return true;
}

void CTexture::Unbind()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

// ---------------------------------------------------------------------------
// Text pictures

namespace
{

GLuint UploadAlphaPicture(const QImage& picture)
{
    // Converting from premultiplied to straight alpha makes partly covered pixels full white with
    // the coverage in alpha, so a tint set by glColor is not darkened at the edges.
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    GLuint id = 0;
    glGenTextures(1, &id);
    if (id == 0)
        return 0;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Clamping stops the linear filter from blending in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The default minifying filter expects mipmaps; with just one level uploaded the texture would
    // be incomplete and not be drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.constBits());
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

} // namespace

void CTextPicture::Set(const QString& text, const QFont& font)
{
    const QString key = font.key();
    // Views can call this for every frame; the picture is rebuilt only when the text or font
    // changes, or after Free or Forget.
    if (m_id != 0 && text == m_text && key == m_fontKey)
        return;
    // Must come before the assignments below, because Free also clears the stored text and font
    // key.
    Free();
    m_text = text;
    m_fontKey = key;
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(font);
    // Leaves two spare pixels at each side and one above and below, matching the offsets in
    // drawText: an advance of 50.3 gives 55. Text beyond the limits is cut off.
    m_width = std::clamp(static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 4, 1, 4096);
    m_height = std::clamp(static_cast<int>(std::ceil(metrics.height())) + 2, 1, 1024);
    QImage picture(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the picture is read for upload.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(2.0, 1.0 + metrics.ascent()), text);
    }
    m_id = UploadAlphaPicture(picture);
}

void CTextPicture::Free()
{
    if (m_id != 0)
        glDeleteTextures(1, &m_id);
    Forget();
}

void CTextPicture::Forget()
{
    m_id = 0;
    m_text.clear();
    m_fontKey.clear();
    m_width = m_height = 0;
}

void CTextPicture::Draw(float x, float y, const CColour& colour) const
{
    // Expects BeginOverlay's coordinates, with y running down and one unit per pixel, and its
    // blending. The picture is not mirrored, so t = 0 is its top row and belongs at y.
    if (m_id == 0)
        return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_id);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    colour.Apply();
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x, y);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x + w, y);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x + w, y + h);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x, y + h);
    glEnd();
    CTexture::Unbind();
}

// ---------------------------------------------------------------------------
// Digits

void CDigits::Make(const QFont& font)
{
    Free();
    QFont f(font);
    f.setPixelSize(48);
    const QFontMetricsF metrics(f);
    // Every digit gets a cell of the widest one's size, so numbers line up and Draw can find a
    // digit by arithmetic alone. A widest advance of 27.4 gives cells 30 wide in a strip of 300.
    double widest = 1.0;
    for (char d = '0'; d <= '9'; ++d)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(d)));
    const int cellW = static_cast<int>(std::ceil(widest)) + 2;
    const int cellH = static_cast<int>(std::ceil(metrics.ascent())) + 4;
    m_aspect = static_cast<float>(cellW) / static_cast<float>(cellH);
    QImage picture(cellW * 10, cellH, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(f);
        painter.setPen(Qt::white);
        for (int d = 0; d < 10; ++d)
            painter.drawText(QRectF(d * cellW, 0, cellW, cellH), Qt::AlignCenter,
                             QString(QChar('0' + d)));
    }
    m_id = UploadAlphaPicture(picture);
}

void CDigits::Free()
{
    if (m_id != 0)
        glDeleteTextures(1, &m_id);
    m_id = 0;
}

void CDigits::Forget()
{
    m_id = 0;
}

void CDigits::BeginNumbers() const
{
    if (m_id == 0)
        return;
    // The clear parts of a digit leave the depth alone, so what is drawn
    // over the cell later shows around it.
    glEnable(GL_ALPHA_TEST);
    // Pixels with a quarter coverage or less are dropped entirely, colour and depth.
    glAlphaFunc(GL_GREATER, 0.25f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_id);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The batch stays open until EndNumbers; only Draw belongs in between, since GL rejects most
    // state changes inside glBegin.
    glBegin(GL_QUADS);
}

void CDigits::EndNumbers()
{
    glEnd();
    CTexture::Unbind();
    glDisable(GL_ALPHA_TEST);
}

void CDigits::Draw(int number, QVector3D topLeft, QVector3D right, QVector3D up, float h) const
{
    // A negative number draws nothing, so the text below holds digits only and the strip needs no
    // minus sign.
    if (m_id == 0 || number < 0)
        return;
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", number);
    const float w = h * m_aspect;
    auto vertex = [&](float x, float y)
    {
        // The digits run along right and hang down from topLeft; h is their height in scene units
        // when right and up have length 1.
        const QVector3D p = topLeft + right * x + up * y;
        glVertex3f(p.x(), p.y(), p.z());
    };
    for (int i = 0; i < n; ++i)
    {
        // With h = 2 and aspect 0.625 a digit is 1.25 wide, so the 2 in "12" takes strip range 0.2
        // to 0.3 and lies from 1.25 to 2.5 along right.
        const float u0 = static_cast<float>(text[i] - '0') / 10.0f, u1 = u0 + 0.1f;
        const float x0 = static_cast<float>(i) * w, x1 = x0 + w;
        glTexCoord2f(u0, 1.0f);
        vertex(x0, -h);
        glTexCoord2f(u1, 1.0f);
        vertex(x1, -h);
        glTexCoord2f(u1, 0.0f);
        vertex(x1, 0.0f);
        glTexCoord2f(u0, 0.0f);
        vertex(x0, 0.0f);
    }
}

// ---------------------------------------------------------------------------
// The label font file

namespace
{

// Font files already given to the font database, by path (-1: refused).
std::map<QString, int>& LoadedFontFiles()
{
    static std::map<QString, int> files;
    return files;
}

QString FindSystemFontFile(const QString& name)
{
    // Failed searches are remembered as empty paths too, since walking the font folders is slow. A
    // font installed later is therefore not noticed until the program restarts.
    static std::map<QString, QString> found;
    const QString key = name.toLower();
    auto it = found.find(key);
    if (it != found.end())
        return it->second;
    QStringList roots = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    roots << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
    QString path;
    for (const QString& root : roots)
    {
        QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
        // The first match ends the search, so earlier roots win.
        while (path.isEmpty() && files.hasNext())
        {
            files.next();
            if (files.fileName().toLower() == key)
                path = files.filePath();
        }
        if (!path.isEmpty())
            break;
    }
    found.emplace(key, path);
    return path;
}

} // namespace

QFont LabelFileFont(const QString& file, int pixelSize)
{
    QString path;
    const QFileInfo info(file);
    // An existing absolute path is used directly and a bare name is searched for. Anything else,
    // such as a relative path with a slash, ends at the system's fixed-width font.
    if (!file.isEmpty() && info.isAbsolute() && info.isFile())
        path = info.filePath();
    else if (!file.isEmpty() && !file.contains(QLatin1Char('/')))
        path = FindSystemFontFile(file);
    QFont font;
    bool found = false;
    if (!path.isEmpty())
    {
        auto& loaded = LoadedFontFiles();
        auto it = loaded.find(path);
        // The id is stored even when it is -1, so a refused file is not tried again.
        if (it == loaded.end())
            it = loaded.emplace(path, QFontDatabase::addApplicationFont(path)).first;
        const QStringList families =
            it->second >= 0 ? QFontDatabase::applicationFontFamilies(it->second) : QStringList();
        if (!families.isEmpty())
        {
            font = QFont(families.front());
            found = true;
        }
    }
    if (!found)
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(std::clamp(pixelSize, 4, 512));
    return font;
}

// ---------------------------------------------------------------------------
// Light, fog, overlay

void SetLight(float intensity, float angleX, float angleY)
{
    // An unusable intensity falls back to full light rather than darkness.
    const float i = std::isfinite(intensity) ? std::clamp(intensity, 0.0f, 1.0f) : 1.0f;
    QMatrix4x4 turn;
    turn.rotate(angleX, 1.0f, 0.0f, 0.0f);
    turn.rotate(angleY, 0.0f, 1.0f, 0.0f);
    const QVector3D direction = turn.map(QVector3D(-0.35f, 0.55f, 1.0f)).normalized();
    // The fourth component 0 makes this a direction, as from a light infinitely far away.
    const GLfloat position[4] = {direction.x(), direction.y(), direction.z(), 0.0f};
    const GLfloat ambient[4] = {0.45f, 0.45f, 0.45f, 1.0f};
    const GLfloat diffuse[4] = {i, i, i, 1.0f};
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity(); // the light stays with the viewer
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glPopMatrix();
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    // No highlights: the light costs the software renderer per vertex.
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    // With the global ambient off, light 0 supplies all of it: at intensity 0 surfaces keep 45
    // percent of their colour, and at 0.5 one facing the light reaches 95 percent.
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    // Lets the colour set by CColour::Apply act as the material; otherwise lighting would ignore
    // glColor.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    // The views scale uniformly: rescaling the normals is enough.
    glDisable(GL_NORMALIZE);
    glEnable(GL_RESCALE_NORMAL);
}

void SetFog(float density, const CColour& colour, float nearest, float farthest)
{
    // Written as negations so that NaN also switches the fog off.
    if (!(density > 0.0f) || !(farthest > nearest))
    {
        glDisable(GL_FOG);
        return;
    }
    const float d = std::min(density, 0.2f);
    const GLfloat c[4] = {colour.r, colour.g, colour.b, 1.0f};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, c);
    // At 0.2 the farthest part of the scene nearly vanishes.
    glFogf(GL_FOG_START, nearest);
    // A lower density moves the end beyond the scene. From 10 to 20, density 0.2 ends at 20 and
    // 0.1 at 25, where the farthest part is two thirds fogged.
    glFogf(GL_FOG_END, farthest + (farthest - nearest) * (0.2f - d) / d * 0.5f);
    glEnable(GL_FOG);
}

void BeginOverlay(int width, int height)
{
    glMatrixMode(GL_PROJECTION);
    // GL guarantees room for just two projection matrices, so overlays should not be nested.
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, std::max(1, width), std::max(1, height), 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // These groups cover the switches, the depth mask and the blend function changed below, so
    // EndOverlay can restore the caller's values.
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void EndOverlay()
{
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void DrawBackdrop(const CTexture& texture, const CTextureOptions& options, int tilesX, int tilesY,
                  const CColour& colour)
{
    // With both matrices at identity the corners at -1 and 1 fill the viewport, whatever the
    // camera.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    // Nothing is written to the depth buffer, so a scene drawn afterwards covers the backdrop at
    // any distance. It must be drawn first.
    glDepthMask(GL_FALSE);
    // The tile count is the largest texture coordinate: 3 repeats the picture three times.
    const float sx = static_cast<float>(std::clamp(tilesX, 1, 100));
    const float sy = static_cast<float>(std::clamp(tilesY, 1, 100));
    CTextureOptions opaque = options;
    // Modulating makes the colour a tint, with white leaving the picture unchanged. Without a
    // texture the colour alone fills the view.
    opaque.m_modulate = true;
    texture.Bind(opaque);
    colour.Apply();
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(sx, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(sx, sy);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, sy);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    CTexture::Unbind();
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// ---------------------------------------------------------------------------
// Geometry

void Box(float x0, float y0, float z0, float x1, float y1, float z1, unsigned faces,
         float texScaleX, float texScaleY)
{
    // Only vertices are issued, so the caller must have glBegin(GL_QUADS) open and can batch many
    // boxes. Texture coordinates follow the position, so the pattern continues across adjoining
    // boxes: at scale 0.5 a front face from x = 2 to 4 runs from 1 to 2.
    auto v = [&](float x, float y, float z, float s, float t)
    {
        glTexCoord2f(s * texScaleX, t * texScaleY);
        glVertex3f(x, y, z);
    };
    // With each low coordinate below its high one, every face runs counter-clockwise seen from
    // outside, as back-face culling expects by default.
    if (faces & eFaceFront)
    {
        glNormal3f(0.0f, 0.0f, 1.0f);
        v(x0, y0, z1, x0, y0);
        v(x1, y0, z1, x1, y0);
        v(x1, y1, z1, x1, y1);
        v(x0, y1, z1, x0, y1);
    }
    if (faces & eFaceBack)
    {
        glNormal3f(0.0f, 0.0f, -1.0f);
        // The negated x makes the picture run left to right for someone looking at the back; the
        // right face negates z for the same reason.
        v(x1, y0, z0, -x1, y0);
        v(x0, y0, z0, -x0, y0);
        v(x0, y1, z0, -x0, y1);
        v(x1, y1, z0, -x1, y1);
    }
    if (faces & eFaceRight)
    {
        glNormal3f(1.0f, 0.0f, 0.0f);
        v(x1, y0, z1, -z1, y0);
        v(x1, y0, z0, -z0, y0);
        v(x1, y1, z0, -z0, y1);
        v(x1, y1, z1, -z1, y1);
    }
    if (faces & eFaceLeft)
    {
        glNormal3f(-1.0f, 0.0f, 0.0f);
        v(x0, y0, z0, z0, y0);
        v(x0, y0, z1, z1, y0);
        v(x0, y1, z1, z1, y1);
        v(x0, y1, z0, z0, y1);
    }
    if (faces & eFaceTop)
    {
        glNormal3f(0.0f, 1.0f, 0.0f);
        v(x0, y1, z1, x0, -z1);
        v(x1, y1, z1, x1, -z1);
        v(x1, y1, z0, x1, -z0);
        v(x0, y1, z0, x0, -z0);
    }
    if (faces & eFaceBottom)
    {
        glNormal3f(0.0f, -1.0f, 0.0f);
        v(x0, y0, z0, x0, z0);
        v(x1, y0, z0, x1, z0);
        v(x1, y0, z1, x1, z1);
        v(x0, y0, z1, x0, z1);
    }
}

bool RayBox(QVector3D origin, QVector3D direction, QVector3D low, QVector3D high, float* entry,
            float* exit)
{
    // Keeps the stretch of the ray that lies between the box's planes on every axis handled so
    // far. From (0, 0, 5) along -z, a box from -1 to 1 gives entry 4 and exit 6.
    float t0 = -1e30f, t1 = 1e30f;
    for (int a = 0; a < 3; ++a)
    {
        const float o = origin[a], d = direction[a];
        // A ray parallel to this pair of planes never crosses them: it misses if it starts
        // outside, and otherwise this axis sets no limit.
        if (std::fabs(d) < 1e-12f)
        {
            if (o < low[a] || o > high[a])
                return false;
            continue;
        }
        float ta = (low[a] - o) / d, tb = (high[a] - o) / d;
        // A negative direction meets the high plane first.
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1)
            return false;
    }
    // The box lies wholly behind the origin. From inside the box the hit counts, with a negative
    // entry. The outputs are written only on a hit.
    if (t1 < 0.0f)
        return false;
    *entry = t0;
    *exit = t1;
    return true;
}

} // namespace cngl
