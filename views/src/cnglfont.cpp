/*
 * Turns a font into 256 OpenGL display lists, one for each byte of a code page, either flat or
 * extruded into solid letters. CNBuildOutlineLists takes each glyph's outline from Qt, flattens it
 * with GlyphContours, and has Face fill it through the GLU tessellator while a list is being
 * compiled; Walls adds the sides of solid letters. Flat glyphs also leave their triangles in a
 * table that CNFindGlyphMeshes reads. Building, finding and deleting must all happen with a
 * context of the same share group current, because the table is keyed by that group and the list
 * base.
 */
#include "views/cnglfont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include <QFontMetricsF>
#include <QOpenGLContext>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include "glapi.h"

namespace
{

// Size the outlines are taken at; the lists are scaled to the em square.
constexpr double kOutlinePixels = 200.0;
// Chordal deviation 0 means one design unit of a common outline font.
constexpr double kFinestDeviation = 1.0 / 2048.0;

using CContour = std::vector<std::array<double, 2>>;

// Where the tessellator's new vertices live until the polygon is done, and
// the triangles it gave (when they are wanted).
struct CTessState
{
    // A deque, because GLU holds pointers to these vertices until the polygon ends and push_back
    // on a deque does not move existing elements.
    std::deque<std::array<double, 3>> m_created;
    double m_z = 0.0;
    bool m_failed = false;
    // Null when only the display list is wanted; then no vertices are collected.
    CNGlyphMesh* m_mesh = nullptr;
    GLenum m_type = GL_TRIANGLES;
    std::vector<const GLdouble*> m_primitive;

    // Splits the finished primitive into separate triangles. Six vertices of GL_TRIANGLES give one
    // at i 2 and one at i 5; a fan gives 0 1 2, then 0 2 3; a strip gives 0 1 2, then 2 1 3, which
    // keeps the same winding.
    void Flush()
    {
        if (m_mesh == nullptr)
            return;
        auto put = [&](const GLdouble* v)
        {
            for (int i = 0; i < 3; ++i)
                m_mesh->m_vertices.push_back(static_cast<float>(v[i]));
        };
        const std::vector<const GLdouble*>& p = m_primitive;
        for (size_t i = 2; i < p.size(); ++i)
        {
            if (m_type == GL_TRIANGLES && i % 3 == 2)
            {
                put(p[i - 2]);
                put(p[i - 1]);
                put(p[i]);
            }
            else if (m_type == GL_TRIANGLE_FAN)
            {
                put(p[0]);
                put(p[i - 1]);
                put(p[i]);
            }
            else if (m_type == GL_TRIANGLE_STRIP)
            {
                // every other triangle turns the other way round
                put(p[i % 2 == 0 ? i - 2 : i - 1]);
                put(p[i % 2 == 0 ? i - 1 : i - 2]);
                put(p[i]);
            }
        }
        m_primitive.clear();
    }
};

// Runs while a list is being compiled, so the glBegin goes into that list at the same time as the
// mesh is collected.
void GLAPIENTRY TessBegin(GLenum type, void* data)
{
    auto* state = static_cast<CTessState*>(data);
    state->m_type = type;
    state->m_primitive.clear();
    glBegin(type);
}

void GLAPIENTRY TessVertex(void* vertex, void* data)
{
    auto* state = static_cast<CTessState*>(data);
    // Only the pointer is kept, so the vertex must stay in place until TessEnd calls Flush.
    if (state->m_mesh != nullptr)
        state->m_primitive.push_back(static_cast<const GLdouble*>(vertex));
    glVertex3dv(static_cast<const GLdouble*>(vertex));
}

void GLAPIENTRY TessEnd(void* data)
{
    static_cast<CTessState*>(data)->Flush();
    glEnd();
}

// GLU calls this where outlines cross and a new vertex is needed. Its depth is taken from the
// state, so it lies exactly in the plane of the face.
void GLAPIENTRY TessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data)
{
    auto* state = static_cast<CTessState*>(data);
    state->m_created.push_back({coords[0], coords[1], state->m_z});
    *out = state->m_created.back().data();
}

void GLAPIENTRY TessError(GLenum, void* data)
{
    static_cast<CTessState*>(data)->m_failed = true;
}

// The closed outlines of one glyph in em units (y up), flattened so that no
// chord strays more than deviation from the curve.
std::vector<CContour> GlyphContours(const QPainterPath& glyph, double deviation)
{
    // Qt flattens curves to half a unit of the transformed path: scaling the
    // em square by 0.5 / deviation makes that half unit the deviation.
    const double tolerance = deviation > 0.0 ? deviation : kFinestDeviation;
    // A deviation of 0.01 gives 50, and half a unit divided by 50 is 0.01 again. Zero takes the
    // finest deviation and gives 1024.
    const double k = 0.5 / tolerance;
    std::vector<CContour> contours;
    for (const QPolygonF& polygon : glyph.toSubpathPolygons(QTransform::fromScale(k, k)))
    {
        CContour c;
        for (const QPointF& p : polygon)
        {
            const std::array<double, 2> v{p.x() / k, p.y() / k};
            if (!c.empty() && c.back() == v)
                continue;
            c.push_back(v);
        }
        // A closed path repeats its first point at the end. SignedArea and Walls close the loop
        // themselves, so the repeat is removed; what has fewer than three points left encloses
        // nothing and is dropped.
        while (c.size() > 1 && c.front() == c.back())
            c.pop_back();
        if (c.size() >= 3)
            contours.push_back(std::move(c));
    }
    return contours;
}

// The shoelace sum: positive when the contour runs counterclockwise with y up. The unit square
// from (0,0) over (1,0) adds 0, 1, 1 and 0, which halves to 1.
double SignedArea(const CContour& c)
{
    double a = 0.0;
    for (size_t i = 0; i < c.size(); ++i)
    {
        const auto& p = c[i];
        const auto& q = c[(i + 1) % c.size()];
        a += p[0] * q[1] - q[0] * p[1];
    }
    return a / 2.0;
}

// One face of the glyph at depth z, its triangles facing normalZ; mesh
// (when given) receives them.
bool Face(GLUtesselator* tess, const std::vector<CContour>& contours, double z, double normalZ,
          CNGlyphMesh* mesh = nullptr)
{
    CTessState state;
    state.m_z = z;
    state.m_mesh = mesh;
    std::deque<std::array<double, 3>> vertices;
    // Tells GLU which side is the front, so the back face, with -1, gets triangles wound the other
    // way.
    gluTessNormal(tess, 0.0, 0.0, normalZ);
    glNormal3d(0.0, 0.0, normalZ);
    gluTessBeginPolygon(tess, &state);
    for (const CContour& c : contours)
    {
        gluTessBeginContour(tess);
        for (const auto& p : c)
        {
            vertices.push_back({p[0], p[1], z});
            // The same address serves as position and as vertex data. GLU reads it up to
            // gluTessEndPolygon, hence a deque that outlives the call.
            gluTessVertex(tess, vertices.back().data(), vertices.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    return !state.m_failed;
}

// The walls between the front face (z 0) and the back face (z -depth).
void Walls(const std::vector<CContour>& contours, double depth, double outward)
{
    glBegin(GL_QUADS);
    for (const CContour& c : contours)
    {
        for (size_t i = 0; i < c.size(); ++i)
        {
            const auto& p = c[i];
            const auto& q = c[(i + 1) % c.size()];
            const double dx = q[0] - p[0], dy = q[1] - p[1];
            const double length = std::hypot(dx, dy);
            // Also keeps the division below from dividing by zero.
            if (length <= 0.0)
                continue;
            // The edge turned by a right angle. On a counterclockwise square the bottom edge (1,0)
            // gets (0,-1), which points out; outward -1 flips this for fonts that run the other
            // way.
            glNormal3d(outward * dy / length, -outward * dx / length, 0.0);
            glVertex3d(p[0], p[1], 0.0);
            glVertex3d(p[0], p[1], -depth);
            glVertex3d(q[0], q[1], -depth);
            glVertex3d(q[0], q[1], 0.0);
        }
    }
    glEnd();
}

// The meshes by share group and list base: list names are the same in every
// context of a share group, and mean nothing in another.
using CMeshKey = std::pair<const void*, unsigned>;

std::map<CMeshKey, std::shared_ptr<CNGlyphMeshes>>& Meshes()
{
    static std::map<CMeshKey, std::shared_ptr<CNGlyphMeshes>> meshes;
    return meshes;
}

// With no current context the group is null, so an entry filed under a real group is not found.
CMeshKey MeshKey(unsigned base)
{
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    return {context != nullptr ? static_cast<const void*>(context->shareGroup()) : nullptr, base};
}

} // namespace

// Quality 0 gives 0, which GlyphContours takes as its finest deviation; any value but 0 and 1
// allows a whole em and leaves curves very coarse.
double CNFontDeviation(int quality)
{
    if (quality == 0)
        return 0.0;
    if (quality == 1)
        return 0.01;
    return 1.0;
}

bool CNBuildOutlineLists(unsigned base, const QFont& font, const CCNCodePage& codePage,
                         double deviation, double extrusion, float* xOffsets, float* yOffsets,
                         ECNGlyphOffsets offsets)
{
    if (base == 0)
        return false;
    QFont outlineFont(font);
    outlineFont.setPixelSize(static_cast<int>(kOutlinePixels));
    outlineFont.setKerning(false);
    const QFontMetricsF metrics(outlineFont);
    // Outlines in em units with y up.
    const QTransform toEm = QTransform::fromScale(1.0 / kOutlinePixels, -1.0 / kOutlinePixels);
    const double depth = std::clamp(extrusion, 0.0, 10.0);
    // Offsets are written only when both arrays are given; each must hold 256 values.
    const bool fillOffsets = xOffsets != nullptr && yOffsets != nullptr;

    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr)
        return false;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&TessVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&TessEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&TessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&TessError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);

    // Flat glyphs keep their triangles too.
    auto meshes = depth > 0.0 ? nullptr : std::make_shared<CNGlyphMeshes>();
    bool ok = true;
    for (int byte = 0; byte < 256; ++byte)
    {
        // A byte without a character still gets a list, one that draws nothing and moves by 0, so
        // text can call any byte.
        const QChar ch = codePage.ToUnicode(static_cast<unsigned char>(byte));
        QPainterPath glyph;
        double advance = 0.0;
        if (!ch.isNull())
        {
            QPainterPath path;
            path.addText(QPointF(0.0, 0.0), outlineFont, QString(ch));
            glyph = toEm.map(path);
            advance = metrics.horizontalAdvance(ch) / kOutlinePixels;
        }
        const std::vector<CContour> contours = GlyphContours(glyph, deviation);

        glNewList(base + static_cast<unsigned>(byte), GL_COMPILE);
        if (!contours.empty())
        {
            // Face stands before ok, so a glyph that fails does not stop the later ones from being
            // built.
            ok = Face(tess, contours, 0.0, 1.0,
                      meshes ? &(*meshes)[static_cast<size_t>(byte)] : nullptr) &&
                 ok;
            if (depth > 0.0)
            {
                ok = Face(tess, contours, -depth, -1.0) && ok;
                // Summed over all contours, so the outer outlines outweigh their holes and the
                // sign tells which way the font's outlines run.
                double area = 0.0;
                for (const CContour& c : contours)
                    area += SignedArea(c);
                Walls(contours, depth, area >= 0.0 ? 1.0 : -1.0);
            }
        }
        // Moves the origin on by the advance, so calling the lists in turn sets a line of text. An
        // advance of 120 pixels at size 200 is 0.6.
        glTranslated(advance, 0.0, 0.0);
        glEndList();

        if (fillOffsets)
        {
            const QRectF box = contours.empty() ? QRectF() : glyph.boundingRect();
            const double w = box.width(), h = box.height();
            // Centres the glyph's box in the unit square: a width of 0.6 gives x 0.2. For
            // eOffsetsOrigin the box's own corner is taken off as well, so a left edge at 0.05
            // makes it 0.15. An empty glyph gets 0.5 for both.
            double x = (1.0 - w) / 2.0, y = (1.0 - h) / 2.0;
            if (offsets == eOffsetsOrigin && !contours.empty())
            {
                x -= box.left();
                y -= box.top(); // the lowest point: y runs up in em units
            }
            xOffsets[byte] = static_cast<float>(x);
            yOffsets[byte] = static_cast<float>(y);
        }
    }
    gluDeleteTess(tess);
    // emplace would keep an older entry, so that goes first; after an extruded build no flat mesh
    // is left under this base.
    Meshes().erase(MeshKey(base));
    if (meshes)
        Meshes().emplace(MeshKey(base), std::move(meshes));
    return ok;
}

// The table keeps ownership: the pointer holds only until this base is built again or deleted.
// Null means no flat glyphs are filed under it.
const CNGlyphMeshes* CNFindGlyphMeshes(unsigned base)
{
    auto it = Meshes().find(MeshKey(base));
    return it != Meshes().end() ? it->second.get() : nullptr;
}

void CNDeleteOutlineLists(unsigned base)
{
    if (base == 0)
        return;
    glDeleteLists(base, 256);
    Meshes().erase(MeshKey(base));
}
