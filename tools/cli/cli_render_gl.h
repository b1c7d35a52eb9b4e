// The OpenGL views of crucinet-cli render: the views library draws into an
// offscreen framebuffer of a context on the display (an X server or Xvfb).
#pragma once

#include <string>

#include "crossword/crossword.h"

class CViewFrame;

namespace cli
{

struct CGLPicture
{
    bool m_cube = false; // the three-dimensional view, else the flat one
    int m_width = 1024;
    int m_height = 768;
    bool m_slice = false; // a slice was asked for
    ESlice m_sliceAxis = eSliceXY;
    int m_layer = 0; // 0-based
    int m_rotateX = 0;
    int m_rotateY = 0;
    bool m_check = false; // typed letters in their right or wrong colour
    std::string m_out;
};

// Whether the OpenGL views can be drawn here at all: false (the reason
// printed) without a display. Call before the QApplication exists; it sets
// the platform and the OpenGL defaults.
bool PrepareOpenGL();

// Draws the crossword into out (PNG); an exit status.
int RenderOpenGL(CCW& cw, CViewFrame& frame, const CGLPicture& picture);

} // namespace cli
