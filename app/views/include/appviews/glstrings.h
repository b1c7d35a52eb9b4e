// Numbered texts of the OpenGL windows and their options page (60600-60699).
#pragma once

#include "lang/stringids.h"

#define CN_GL_STRINGS(X)                                                                           \
    X(eStrGLCells, 60600) /* the texture rows of the options page */                               \
    X(eStrGLBoard, 60601)                                                                          \
    X(eStrGLBlocks, 60602)                                                                         \
    X(eStrGLFocus, 60603)                                                                          \
    X(eStrGLBackground, 60604)                                                                     \
    X(eStrGLPreviewBackground, 60605)                                                              \
    X(eStrGLPaper, 60606)                                                                          \
    X(eStrGLAcross, 60607) /* tile counts */                                                       \
    X(eStrGLDown, 60608)                                                                           \
    X(eStrGLFile, 60609)                                                                           \
    X(eStrGLNumberRange, 60610) /* message: a whole number from %d to %d */                        \
    X(eStrGLLineBreak, 60611)   /* message: a file name with a line break */                       \
    X(eStrGLChooseTexture, 60612)                                                                  \
    X(eStrGLTextures, 60613) /* group titles */                                                    \
    X(eStrGLLook, 60614)                                                                           \
    X(eStrGLRelief, 60615)                                                                         \
    X(eStrGLNoOpenGL, 60616) /* message: no OpenGL context */

enum EGLString : unsigned
{
    CN_GL_STRINGS(CN_TEXT_ENUMERATOR)
};
