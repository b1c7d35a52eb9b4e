// What the three OpenGL views share: the camera and its matrices, picking
// rays, textures loaded from files, pictures of text, the digits of the
// small numbers, the light and a few drawing helpers. Everything that calls
// OpenGL here runs on the user-interface thread with the view's context
// current.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QFont>
#include <QMatrix4x4>
#include <QString>
#include <QVector3D>

#include "glapi.h"

namespace cngl
{

constexpr float kMinScale = 0.1f;
constexpr float kMaxScale = 10.0f;
// Largest side of a texture file taken; a bigger (or damaged) picture leaves
// the view untextured instead of allocating from its header.
constexpr int kMaxTextureSide = 4096;
// Largest side of a crossword box a view draws.
constexpr int kMaxBoxSide = 50;

// Where the camera looks from. Angles in degrees, translation in units of a
// tenth of the scene's radius, scale 1 shows the whole scene.
struct CCamera
{
    float m_rotX = 0.0f;
    float m_rotY = 0.0f;
    float m_rotZ = 0.0f;
    float m_transX = 0.0f;
    float m_transY = 0.0f;
    float m_scale = 1.0f;

    // Dragging moves the front of the scene with the pointer.
    void RotateX(int angle) { m_rotX = Wrap(m_rotX - static_cast<float>(angle)); }
    void RotateY(int angle) { m_rotY = Wrap(m_rotY - static_cast<float>(angle)); }
    void RotateZ(int angle) { m_rotZ = Wrap(m_rotZ + static_cast<float>(angle)); }
    void TranslateX(float d);
    void TranslateY(float d);
    // The scale grows by step (ScaleIn) or shrinks by it (ScaleOut, also
    // with a negative step), kept in [kMinScale, kMaxScale].
    void Scale(float step);

    static float Wrap(float angle);
};

// The matrices of the last frame, kept to turn a click into a ray.
struct CFrame
{
    QMatrix4x4 m_projection;
    QMatrix4x4 m_modelView;
    int m_width = 0;
    int m_height = 0;
    float m_distance = 1.0f; // eye to the scene's centre
    float m_radius = 1.0f;
    bool m_valid = false;

    // Sets up both matrices for a scene of radius around centre and loads
    // them into OpenGL.
    void Set(int width, int height, const CCamera& camera, QVector3D centre, float radius);
    void Load() const;
    // A ray through the device pixel (x, y), origin top left; false before
    // the first frame.
    bool Ray(int x, int y, QVector3D* origin, QVector3D* direction) const;
    // Size in device pixels of one unit at the scene's centre.
    float PixelsPerUnit() const;
};

// The camera of a view, its last frame and its size in device pixels.
struct CViewport
{
    CCamera m_camera;
    CFrame m_frame;
    int m_width = 0;
    int m_height = 0;
    bool m_ready = false; // InitGL ran in the current context

    // Sizes without area never reach the view.
    void Resize(int width, int height);
    bool CanDraw() const { return m_ready && m_width > 0 && m_height > 0; }
    // The depth test and smooth shading of a new context.
    void Init();
};

// A colour of the host's three bytes, red first.
struct CColour
{
    float r = 1.0f, g = 1.0f, b = 1.0f;

    static CColour FromBytes(const unsigned char* rgb);
    static CColour FromFloats(const float* rgb);
    void Apply(float alpha = 1.0f) const;
    CColour Scaled(float f) const;
    // Whether dark text reads on this colour.
    bool IsLight() const { return 0.299f * r + 0.587f * g + 0.114f * b >= 0.5f; }
};

// How textures are made: the transparent colour and the filtering.
struct CTextureOptions
{
    bool m_useKey = false;
    std::array<unsigned char, 3> m_key{}; // red first
    bool m_smooth = true;
    bool m_modulate = true; // tinted by the colour (else it replaces it)

    bool operator==(const CTextureOptions& o) const
    {
        return m_useKey == o.m_useKey && m_key == o.m_key && m_smooth == o.m_smooth &&
               m_modulate == o.m_modulate;
    }
};

// A texture from a picture file; none when the file is missing, damaged,
// bigger than kMaxTextureSide or not a picture.
class CTexture
{
public:
    CTexture() = default;
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    bool Load(const QString& path, const CTextureOptions& options);
    void Free();   // needs the context current
    void Forget(); // the context is gone: drop the name only
    bool IsValid() const { return m_id != 0; }
    bool HasTransparency() const { return m_keyed; }
    // Binds it and enables texturing; false (texturing off) without one.
    bool Bind(const CTextureOptions& options) const;
    static void Unbind();

private:
    GLuint m_id = 0;
    bool m_keyed = false;
};

// A line of text drawn in an overlay: the picture is made with QPainter in
// any font, so every character of the user's language shows.
class CTextPicture
{
public:
    CTextPicture() = default;
    CTextPicture(const CTextPicture&) = delete;
    CTextPicture& operator=(const CTextPicture&) = delete;

    // Renews the texture when text or font changed.
    void Set(const QString& text, const QFont& font);
    void Free();
    void Forget();
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Draws at device pixel (x, y) from the top left in an overlay set up
    // by BeginOverlay.
    void Draw(float x, float y, const CColour& colour) const;

private:
    GLuint m_id = 0;
    QString m_text;
    QString m_fontKey;
    int m_width = 0;
    int m_height = 0;
};

// The ten digits of one font in one texture, for the small numbers of the
// cells.
class CDigits
{
public:
    CDigits() = default;
    CDigits(const CDigits&) = delete;
    CDigits& operator=(const CDigits&) = delete;

    void Make(const QFont& font);
    void Free();
    void Forget();
    bool IsValid() const { return m_id != 0; }
    // A number of height h (scene units) with its top left at topLeft, in
    // the plane spanned by right and up (unit vectors); the colour is the
    // current one. Textured quads only: call between BeginNumbers and
    // EndNumbers.
    void Draw(int number, QVector3D topLeft, QVector3D right, QVector3D up, float h) const;
    // Width of a number of that many digits at height h.
    float Width(int digits, float h) const { return static_cast<float>(digits) * h * m_aspect; }
    void BeginNumbers() const;
    static void EndNumbers();

private:
    GLuint m_id = 0;
    float m_aspect = 0.6f; // width of a digit per height
};

// The font of the label font file: a file found by the host (full path), or
// a name looked up among the system's fonts; without either a monospaced
// system font.
QFont LabelFileFont(const QString& file, int pixelSize);

// The light of a scene: directional from the viewer's upper left, turned by
// the light angles; intensity 0-1 for the diffuse part.
void SetLight(float intensity, float angleX = 0.0f, float angleY = 0.0f);
// Fog towards the clear colour for density 0 (none) to 0.2.
void SetFog(float density, const CColour& colour, float nearest, float farthest);

// An orthographic overlay in device pixels, origin top left; End restores.
void BeginOverlay(int width, int height);
void EndOverlay();
// A picture that covers the whole view, behind everything: the texture
// repeated tilesX x tilesY times (the colour alone without one).
void DrawBackdrop(const CTexture& texture, const CTextureOptions& options, int tilesX, int tilesY,
                  const CColour& colour);

// A box with its faces (x0..x1, y0..y1, z0..z1); faces is a mask of
// EFace bits; texture coordinates from the world position times texScale.
enum EFace : unsigned
{
    eFaceLeft = 1,   // -x
    eFaceRight = 2,  // +x
    eFaceBottom = 4, // -y
    eFaceTop = 8,    // +y
    eFaceBack = 16,  // -z
    eFaceFront = 32, // +z
    eFaceAll = 63
};
void Box(float x0, float y0, float z0, float x1, float y1, float z1, unsigned faces,
         float texScaleX, float texScaleY);

// A ray against an axis-aligned box: the distance of entry, false when the
// ray misses it.
bool RayBox(QVector3D origin, QVector3D direction, QVector3D low, QVector3D high, float* entry,
            float* exit);

} // namespace cngl
