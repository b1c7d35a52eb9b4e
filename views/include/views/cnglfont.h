// Outline-font display lists for the OpenGL views: one list per byte of a
// code page, built from the glyph outlines of a font (QPainterPath, flattened
// to polygons and filled by the GLU tessellator). Every list draws its glyph
// with the em square as unit (baseline at y 0, x to the right, y up, z 0 the
// face) and then advances by the glyph's width, as text lists do. The host
// windows build them in their BuildFontLists operations; they need a current
// context.
#pragma once

#include <array>
#include <vector>

#include <QFont>

#include "views/cncodepage.h"
#include "views/cnviewtypes.h"

// Chordal deviation of the outlines for a label font quality: 0 gives 0 (the
// finest, one design unit), 1 gives 0.01, anything else 1.0 (em units).
VIEWS_API double CNFontDeviation(int quality);

// How the offset arrays are filled, per glyph, in em units.
enum ECNGlyphOffsets : int
{
    // (1 - black-box width) / 2 and (1 - black-box height) / 2: a glyph
    // drawn at these offsets sits on a common baseline, its box centred.
    eOffsetsBox = 0,
    // The same minus the black box's origin: the box itself is centred in
    // the unit square, whatever its place against the baseline.
    eOffsetsOrigin = 1
};

// Fills the display lists base ... base + 255 with the glyphs of the 256
// bytes of codePage in font (bytes without a character get an empty list)
// and, when both arrays are given (256 entries each), their offsets.
// extrusion 0 gives flat glyphs facing +z; above 0 a solid of that depth
// behind the face, with side walls. False when base is 0 or the tessellator
// failed on some glyph (that glyph's list then stays empty).
// The triangles of one glyph list in em units (x, y, z per vertex, facing
// +z), kept beside the lists of flat glyphs so that a view can put many
// letters into one draw instead of one list call each.
struct CNGlyphMesh
{
    std::vector<float> m_vertices;
};
using CNGlyphMeshes = std::array<CNGlyphMesh, 256>;

// The meshes of the flat glyph lists at base in the current context's share
// group; null when there are none (lists of another kind or made
// elsewhere).
VIEWS_API const CNGlyphMeshes* CNFindGlyphMeshes(unsigned base);
// Deletes the 256 lists at base (context current) and forgets their meshes.
VIEWS_API void CNDeleteOutlineLists(unsigned base);

VIEWS_API bool CNBuildOutlineLists(unsigned base, const QFont& font, const CCNCodePage& codePage,
                                   double deviation, double extrusion, float* xOffsets,
                                   float* yOffsets, ECNGlyphOffsets offsets = eOffsetsBox);
